#pragma once
// The advertising service. Games only ask whether an interstitial is loaded and show one;
// the bonus screens show rewarded videos and pay on the finished event. Every call is safe
// at any time, also before anything was cached.

#include <functional>
#include <string>

namespace platform {

enum class AdType { Interstitial, RewardedVideo, Banner };

/// Events a provider reports back, always on the main loop.
struct AdListener {
    std::function<void(const std::string& placement)> onRewardedVideoFinished;
    std::function<void(const std::string& placement)> onRewardedVideoClosed;
    std::function<void()> onInterstitialClosed;
    // The rest of a provider's rewarded-video events; the game only logs them.
    std::function<void()> onInitialized;                              ///< `initialize` finished
    std::function<void(bool available)> onRewardedVideoAvailability;  ///< loaded (true) or failed to load
    std::function<void(const std::string& placement)> onRewardedVideoShown;
};

/// What a provider says a finished rewarded video earns (set in its dashboard; the game logs it).
struct AdReward {
    double amount = 1;
    std::string currency = "Coins";
};

class AdService {
public:
    virtual ~AdService() = default;
    /// Starts the provider with the application key (a setting) and the ad types wanted.
    virtual void initialize(const std::string& appKey, bool interstitial, bool rewarded) = 0;
    virtual void cache(AdType type) = 0;
    virtual bool isLoaded(AdType type) const = 0;
    virtual void showInterstitial() = 0;
    virtual void showRewardedVideo(const std::string& placement) = 0;
    virtual void showBanner(bool top) = 0;
    virtual void hideBanner() = 0;

    /// An interstitial or a rewarded video covers the screen; it takes the back key.
    virtual bool overlayOnScreen() const { return false; }
    /// The back key while an overlay is up: the interstitial closes, the video closes early
    /// (closed only, no reward), as the close button does.
    virtual void closeByBackKey() {}

    AdListener listener;
    AdReward reward;

    // Counters every provider keeps (for `dump` and tests).
    int interstitialsShown = 0;
    int videosShown = 0;
};

/// A scriptable fake: an interstitial is loaded or not; shows are counted; a rewarded video
/// finishes at once unless `videoFinishes` is false. With `holdVideos` an advertisement stays
/// on screen until the test ends it (`finishVideo`, `closeAd`), as the player would.
class FakeAds final : public AdService {
public:
    void initialize(const std::string&, bool, bool) override;
    void cache(AdType type) override {
        if (type == AdType::RewardedVideo) ++videoCaches;
    }
    bool isLoaded(AdType type) const override {
        return type == AdType::Interstitial ? interstitialLoaded : videoLoaded;
    }
    void showInterstitial() override;
    void showRewardedVideo(const std::string& placement) override;
    void showBanner(bool) override { bannerShown = true; }
    void hideBanner() override { bannerShown = false; }

    bool initialized = false;
    std::string appKey;              ///< the key `initialize` was given (tests check it arrived; never shown)
    bool interstitialLoaded = true;  ///< default: an interstitial is always ready
    bool videoLoaded = true;
    bool videoFinishes = true;
    bool bannerShown = false;
    bool holdVideos = false;
    int initializations = 0;  ///< how often `initialize` was called
    int videoCaches = 0;      ///< how often a rewarded video was asked to be cached

    /// The held video ends watched to the end: finished, then closed. False when none shows.
    bool finishVideo();
    /// The held video is closed early (closed only, no reward), or the held interstitial
    /// closes. False when nothing shows.
    bool closeAd();
    bool videoOnScreen() const { return video_on_screen_; }
    bool overlayOnScreen() const override { return video_on_screen_ || interstitial_on_screen_; }
    void closeByBackKey() override { closeAd(); }

private:
    bool video_on_screen_ = false;
    bool interstitial_on_screen_ = false;
    std::string placement_;
};

/// The desktop's simulated provider: house advertisements drawn by the window front end as
/// an overlay. The overlay state lives here; the front end draws it and reports taps.
class SimulatedAds final : public AdService {
public:
    enum class Overlay { None, Interstitial, Video };

    void initialize(const std::string&, bool, bool) override;
    /// The rewarded video takes `kCachingDelay` to load after a cache request (or after the
    /// last one was shown); interstitials ship with the game and are always ready.
    void cache(AdType type) override;
    bool isLoaded(AdType type) const override { return type != AdType::RewardedVideo || video_ready_; }
    static constexpr double kCachingDelay = 1.5;
    void showInterstitial() override;
    void showRewardedVideo(const std::string& placement) override;
    void showBanner(bool) override { banner_ = true; }
    void hideBanner() override { banner_ = false; }

    /// Advances the overlay's clock (real seconds).
    void tick(double dt);
    /// The player closed the overlay (the close button). A video closed before its end pays nothing.
    void close();

    Overlay overlay() const { return overlay_; }
    double overlayAge() const { return age_; }
    /// The interstitial's close button appears after this many seconds.
    static constexpr double kInterstitialCloseAfter = 3.0;
    /// Length of the simulated rewarded video.
    static constexpr double kVideoLength = 5.0;
    bool canClose() const;
    bool bannerShown() const { return banner_; }
    bool overlayOnScreen() const override { return overlay_ != Overlay::None; }
    /// Closes at once, also an interstitial whose close button has not appeared yet: the
    /// phone's back key is the player's way out of anything on top.
    void closeByBackKey() override;

private:
    Overlay overlay_ = Overlay::None;
    double age_ = 0;
    std::string placement_;
    bool banner_ = false;
    bool video_ready_ = false;
    double caching_left_ = -1;  ///< seconds until the video is ready; negative = not caching
};

}  // namespace platform
