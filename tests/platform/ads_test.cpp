// Advertising providers: the fake used by tests and the desktop's simulated overlay. Rewards
// are paid on the finished event, so its order against closed, and its absence when a video is
// cut short, are what matter.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads.h"

using platform::AdService;
using platform::AdType;
using platform::FakeAds;
using platform::SimulatedAds;

namespace {

// Puts callbacks of different kinds into one list, so a test compares their order as well as their
// number. The callbacks keep a pointer to this recorder, so it must stay alive and in place while
// ads can still report.
struct Recorder {
    std::vector<std::string> events;
    void attach(AdService& ads) {
        ads.listener.onRewardedVideoFinished = [this](const std::string& p) { events.push_back("finished:" + p); };
        ads.listener.onRewardedVideoClosed = [this](const std::string& p) { events.push_back("closed:" + p); };
        ads.listener.onInterstitialClosed = [this] { events.push_back("interstitial closed"); };
    }
};

using Events = std::vector<std::string>;

}  // namespace

TEST(FakeAds, FinishedVideoReportsFinishedThenClosed) {
    FakeAds ads;
    Recorder rec;
    rec.attach(ads);
    ads.showRewardedVideo("wheel");
    EXPECT_EQ(rec.events, (Events{"finished:wheel", "closed:wheel"}));
    EXPECT_EQ(ads.videosShown, 1);
}

TEST(FakeAds, VideoThatDoesNotFinishReportsOnlyClosed) {
    FakeAds ads;
    ads.videoFinishes = false;
    Recorder rec;
    rec.attach(ads);
    // The prefix is added even to an empty placement, so the expected entry is "closed:" with
    // nothing after it.
    ads.showRewardedVideo("");
    EXPECT_EQ(rec.events, (Events{"closed:"}));
}

TEST(FakeAds, ShowsAreCountedAndSafeWithoutListeners) {
    FakeAds ads;
    // No callback has been set here, so both kinds of show have to cope with an empty listener.
    ads.showInterstitial();
    ads.showInterstitial();
    ads.showRewardedVideo("x");
    EXPECT_EQ(ads.interstitialsShown, 2);
    EXPECT_EQ(ads.videosShown, 1);
    ads.interstitialLoaded = false;
    EXPECT_FALSE(ads.isLoaded(AdType::Interstitial));
    EXPECT_TRUE(ads.isLoaded(AdType::RewardedVideo));
}

TEST(SimulatedAds, InterstitialClosesOnlyAfterThreeSeconds) {
    SimulatedAds ads;
    Recorder rec;
    rec.attach(ads);
    ads.showInterstitial();
    EXPECT_EQ(ads.interstitialsShown, 1);
    EXPECT_EQ(ads.overlay(), SimulatedAds::Overlay::Interstitial);
    // 2.9 s falls just short of the limit and the later 0.1 s brings the total to 3 s, so closing
    // must be allowed on reaching the limit, not only past it.
    ads.tick(2.9);
    EXPECT_FALSE(ads.canClose());
    // An early close is ignored without an event; otherwise the list at the end would hold two
    // entries.
    ads.close();
    EXPECT_EQ(ads.overlay(), SimulatedAds::Overlay::Interstitial) << "the close button is not there yet";
    ads.tick(0.1);
    EXPECT_TRUE(ads.canClose());
    ads.close();
    EXPECT_EQ(ads.overlay(), SimulatedAds::Overlay::None);
    EXPECT_EQ(rec.events, (Events{"interstitial closed"}));
}

TEST(SimulatedAds, VideoPaysOnceWhenTheCountdownEnds) {
    SimulatedAds ads;
    Recorder rec;
    rec.attach(ads);
    ads.showRewardedVideo("bonus");
    EXPECT_EQ(ads.videosShown, 1);
    // 299 frames make about 4.98 s; the 300th reaches the 5 s at which the video ends by itself.
    for (int i = 0; i < 299; ++i) ads.tick(1.0 / 60);
    EXPECT_TRUE(rec.events.empty()) << "still counting down at 4.98 s";
    ads.tick(1.0 / 60);
    // Time that runs on after the end must not report or pay a second time.
    ads.tick(1.0);
    EXPECT_EQ(rec.events, (Events{"finished:bonus", "closed:bonus"}));
    EXPECT_EQ(ads.overlay(), SimulatedAds::Overlay::None);
}

TEST(SimulatedAds, VideoClosedEarlyPaysNothing) {
    SimulatedAds ads;
    Recorder rec;
    rec.attach(ads);
    ads.showRewardedVideo("bonus");
    ads.tick(2.0);
    // A video can be closed at 2 s, with no wait like the interstitial's. The 10 s that follow
    // would pass its end, so they show that closing also stopped the countdown.
    ads.close();
    ads.tick(10.0);
    EXPECT_EQ(rec.events, (Events{"closed:bonus"}));
}

TEST(SimulatedAds, ListenerMayShowTheNextAdFromTheClosedEvent) {
    SimulatedAds ads;
    // This calls back into the service in the middle of its own event. The video's overlay has to
    // be cleared before the event is raised, or clearing it afterwards would wipe out the
    // interstitial just shown.
    ads.listener.onRewardedVideoClosed = [&](const std::string&) { ads.showInterstitial(); };
    ads.showRewardedVideo("p");
    ads.tick(5.0);
    EXPECT_EQ(ads.overlay(), SimulatedAds::Overlay::Interstitial);
    EXPECT_EQ(ads.interstitialsShown, 1);
}

TEST(FakeAds, HeldVideoWaitsForTheTestToFinishOrCloseIt) {
    FakeAds ads;
    ads.holdVideos = true;
    Recorder rec;
    rec.attach(ads);
    ads.showRewardedVideo("Rewarded");
    EXPECT_TRUE(ads.videoOnScreen());
    // The second request is dropped, not queued: the count stays at 1 and "second" never appears
    // among the events.
    ads.showRewardedVideo("second");
    EXPECT_EQ(ads.videosShown, 1) << "one advertisement at a time";
    EXPECT_TRUE(rec.events.empty());
    EXPECT_TRUE(ads.finishVideo());
    // Finishing the first video freed the screen, so this one is accepted. Closing it without
    // finishing gives the closed event alone.
    ads.showRewardedVideo("");
    EXPECT_TRUE(ads.closeAd());
    EXPECT_FALSE(ads.closeAd()) << "nothing left on screen";
    EXPECT_FALSE(ads.finishVideo());
    ads.showInterstitial();
    EXPECT_TRUE(ads.closeAd());
    EXPECT_EQ(rec.events, (Events{"finished:Rewarded", "closed:Rewarded", "closed:", "interstitial closed"}));
}

TEST(SimulatedAds, RewardedVideoIsLoadedOnlyAfterTheCachingDelay) {
    SimulatedAds ads;
    bool loaded = false;
    ads.listener.onRewardedVideoAvailability = [&](bool ok) { loaded = ok; };
    EXPECT_FALSE(ads.isLoaded(AdType::RewardedVideo));
    EXPECT_TRUE(ads.isLoaded(AdType::Interstitial));
    ads.cache(AdType::RewardedVideo);
    // The two ticks stop 0.1 s before the delay and 0.1 s after it, so rounding cannot decide the
    // result.
    ads.tick(SimulatedAds::kCachingDelay - 0.1);
    EXPECT_FALSE(ads.isLoaded(AdType::RewardedVideo));
    ads.tick(0.2);
    EXPECT_TRUE(ads.isLoaded(AdType::RewardedVideo));
    EXPECT_TRUE(loaded);
    ads.showRewardedVideo("Rewarded");
    EXPECT_FALSE(ads.isLoaded(AdType::RewardedVideo)) << "the next one loads while this one plays";
    // No second cache call is made: showing a video starts loading the next, and one video's
    // length is enough time for it.
    ads.tick(SimulatedAds::kVideoLength);
    EXPECT_TRUE(ads.isLoaded(AdType::RewardedVideo));
}
