#include "platform/ads.h"

namespace platform {

void FakeAds::initialize(const std::string& key, bool, bool) {
    initialized = true;
    appKey = key;
    ++initializations;
    if (listener.onInitialized) listener.onInitialized();
}

void FakeAds::showInterstitial() {
    ++interstitialsShown;
    if (holdVideos) {
        interstitial_on_screen_ = true;
        return;
    }
    if (listener.onInterstitialClosed) listener.onInterstitialClosed();
}

void FakeAds::showRewardedVideo(const std::string& placement) {
    // A provider shows one advertisement at a time.
    if (video_on_screen_) return;
    ++videosShown;
    if (listener.onRewardedVideoShown) listener.onRewardedVideoShown(placement);
    if (holdVideos) {
        video_on_screen_ = true;
        placement_ = placement;
        return;
    }
    // With `videoFinishes` false the video counts as abandoned: closed arrives without finished.
    if (videoFinishes && listener.onRewardedVideoFinished) listener.onRewardedVideoFinished(placement);
    if (listener.onRewardedVideoClosed) listener.onRewardedVideoClosed(placement);
}

bool FakeAds::finishVideo() {
    if (!video_on_screen_) return false;
    video_on_screen_ = false;
    // Taken out of the member before the callbacks, since a listener may show another video from
    // inside them and so store a new placement.
    const std::string placement = std::move(placement_);
    placement_.clear();
    if (listener.onRewardedVideoFinished) listener.onRewardedVideoFinished(placement);
    if (listener.onRewardedVideoClosed) listener.onRewardedVideoClosed(placement);
    return true;
}

bool FakeAds::closeAd() {
    // One call ends one ad. A held interstitial can be up together with a held video; the video
    // then goes first and the interstitial needs a second call.
    if (video_on_screen_) {
        video_on_screen_ = false;
        const std::string placement = std::move(placement_);
        placement_.clear();
        if (listener.onRewardedVideoClosed) listener.onRewardedVideoClosed(placement);
        return true;
    }
    if (interstitial_on_screen_) {
        interstitial_on_screen_ = false;
        if (listener.onInterstitialClosed) listener.onInterstitialClosed();
        return true;
    }
    return false;
}

void SimulatedAds::initialize(const std::string&, bool, bool) {
    if (listener.onInitialized) listener.onInitialized();
}

void SimulatedAds::cache(AdType type) {
    // A countdown of zero or more means a load is running, so repeated requests neither restart it
    // nor reload a video that is ready.
    if (type != AdType::RewardedVideo || video_ready_ || caching_left_ >= 0) return;
    caching_left_ = kCachingDelay;
}

void SimulatedAds::showInterstitial() {
    // A show while an overlay is up would stack two ads over each other; the first one wins.
    if (overlay_ != Overlay::None) return;
    ++interstitialsShown;
    overlay_ = Overlay::Interstitial;
    age_ = 0;
}

void SimulatedAds::showRewardedVideo(const std::string& placement) {
    if (overlay_ != Overlay::None) return;
    ++videosShown;
    overlay_ = Overlay::Video;
    age_ = 0;
    placement_ = placement;
    // The next video loads in the background while this one plays.
    video_ready_ = false;
    caching_left_ = kCachingDelay;
    if (listener.onRewardedVideoShown) listener.onRewardedVideoShown(placement);
}

bool SimulatedAds::canClose() const {
    switch (overlay_) {
        case Overlay::None:
            return false;
        case Overlay::Interstitial:
            return age_ >= kInterstitialCloseAfter;
        case Overlay::Video:
            return true;  // closing early forfeits the reward
    }
    return false;
}

void SimulatedAds::tick(double dt) {
    if (caching_left_ >= 0) {
        caching_left_ -= dt;
        // Going below zero both ends the load and marks the countdown idle, so availability is
        // reported once per load. A countdown landing exactly on zero waits for the next tick.
        if (caching_left_ < 0) {
            video_ready_ = true;
            if (listener.onRewardedVideoAvailability) listener.onRewardedVideoAvailability(true);
        }
    }
    if (overlay_ == Overlay::None) return;
    age_ += dt;
    // An interstitial has no end of its own and stays until it is closed.
    if (overlay_ == Overlay::Video && age_ >= kVideoLength) {
        // Clear the overlay before the callbacks so that a listener may show the next ad.
        overlay_ = Overlay::None;
        const std::string placement = std::move(placement_);
        placement_.clear();
        if (listener.onRewardedVideoFinished) listener.onRewardedVideoFinished(placement);
        if (listener.onRewardedVideoClosed) listener.onRewardedVideoClosed(placement);
    }
}

void SimulatedAds::close() {
    if (!canClose()) return;
    closeByBackKey();
}

// Skips the `canClose` test, so an interstitial closes here even before `kInterstitialCloseAfter`.
void SimulatedAds::closeByBackKey() {
    if (overlay_ == Overlay::None) return;
    const Overlay was = overlay_;
    overlay_ = Overlay::None;
    age_ = 0;
    if (was == Overlay::Interstitial) {
        if (listener.onInterstitialClosed) listener.onInterstitialClosed();
    } else {
        const std::string placement = std::move(placement_);
        placement_.clear();
        if (listener.onRewardedVideoClosed) listener.onRewardedVideoClosed(placement);
    }
}

}  // namespace platform
