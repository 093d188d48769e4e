// "GetMoney": coins for rewarded videos, the counters of the two- and three-video rewards,
// the ad-free hour bought with four videos, and what the interstitials make of it.

#include <gtest/gtest.h>

#include "bonus_fixture.h"
#include "core/ads/interstitial.h"
#include "core/wallet/balance_memory.h"
#include "services/clock/time_checker.h"
#include "services/rewards/ads_mm.h"

namespace casino {
namespace {

// Drives the scene that pays for rewarded videos and checks the results from outside. SetUp opens
// the scene; a test taps a button, ends the provider's video by finishing or closing it, runs one
// frame and then reads the balance, the labels, the stored keys and AdsMM::shared. The counters
// live in that shared object, not in the scene, so they carry over when a test loads another
// scene. Payouts are compared with a balance taken before the first tap, so the starting amount
// does not matter.
class RewardsTest : public testing::BonusTest {
protected:
    void SetUp() override {
        BonusTest::SetUp();
        open();
    }
    void open() {
        h().load("GetMoney");
        h().wait(1.1);  // the indicator's first look at the provider
    }
    float balance() const { return BalanceMemory::shared.balance; }
    // The order is fixed: the tap starts the video, finishVideo() needs one running, and the frame
    // lets the scene act on the result before anything is read. A failed ASSERT leaves only this
    // helper, so the calling test goes on with its next line.
    void watch(std::string_view button) {
        h().tap(button);
        ASSERT_TRUE(h().ads().finishVideo()) << "no video started from " << button;
        h().frames(1);
    }
};

TEST_F(RewardsTest, ButtonsWaitForALoadedVideoAndTheIndicatorLetsThemGo) {
    // Set before open(), so that this opening starts with no video at hand.
    h().ads().videoLoaded = false;
    open();
    EXPECT_TRUE(h().active("indics"));
    for (const char* b : {"but50", "but150", "but250"}) EXPECT_FALSE(interactable(b)) << b;
    h().tap("but50");
    EXPECT_EQ(h().ads().videosShown, 0);

    h().ads().videoLoaded = true;
    // The indicator notices the loaded video within this wait, shorter than the one open() needs;
    // the scene is not opened again.
    h().wait(0.6);
    EXPECT_FALSE(h().active("indics"));
    for (const char* b : {"but50", "but150", "but250"}) EXPECT_TRUE(interactable(b)) << b;
    // One line for the opening in SetUp and one for the opening above.
    EXPECT_EQ(said("Initialization Finished"), 2);
    EXPECT_GE(h().ads().videoCaches, 2) << "every opening asks the provider to cache a video";
}

TEST_F(RewardsTest, TwoVideosFromTheTwoVideoButtonPay1500Once) {
    const float before = balance();
    watch("but150");
    // The first video only moves the counter to 1; the whole 1500 comes with the second, which
    // also puts the counter back to 0.
    EXPECT_EQ(balance(), before);
    EXPECT_EQ(h().textOf("text150"), "1");
    watch("but150");
    EXPECT_EQ(balance() - before, 1500.0f);
    EXPECT_EQ(h().textOf("text150"), "0");
    EXPECT_EQ(prefs().getFloat("Balance"), balance()) << "the reward writes the balance itself";
    // The line is logged for each of the two videos, also for the first, which paid nothing, so
    // its text is not the amount credited.
    EXPECT_EQ(said("Reward: 1 Coins"), 2);
    EXPECT_EQ(AdsMM::shared.numberAd, 2);
}

TEST_F(RewardsTest, SingleVideoAfterAThreeVideoOnePays500AndLeavesTheCountAlone) {
    const float before = balance();
    watch("but250");
    EXPECT_EQ(AdsMM::shared.count250, 1);
    watch("but50");
    EXPECT_EQ(balance() - before, 500.0f);
    EXPECT_EQ(AdsMM::shared.count250, 1);
    watch("but250");
    watch("but250");
    // 500 for the single video plus 2500 for the third but250 one. Had the single video been
    // counted too, the sum would be the same, but the last video would have begun a new set and
    // the label would read 1.
    EXPECT_EQ(balance() - before, 3000.0f);
    EXPECT_EQ(h().textOf("text250"), "0");
}

TEST_F(RewardsTest, VideoClosedEarlyPaysAndCountsNothing) {
    const float before = balance();
    // watch() would finish the video and earn its reward, so the tap and the early close are done
    // by hand here.
    h().tap("but150");
    ASSERT_TRUE(h().ads().closeAd());
    h().frames(1);
    EXPECT_EQ(balance(), before);
    EXPECT_EQ(AdsMM::shared.count150, 0);
    EXPECT_EQ(said("Video closed"), 1);
}

TEST_F(RewardsTest, FourVideosGrantTheHourAndNoGameShowsAnInterstitialDuringIt) {
    for (int i = 1; i <= 3; ++i) {
        watch("butRADS");
        EXPECT_EQ(h().textOf("textRADS"), std::to_string(i));
    }
    // Three videos leave the hour locked; only the fourth grants it, clears the counter and stores
    // the two times.
    EXPECT_FALSE(adFreeHourActive());
    watch("butRADS");
    EXPECT_EQ(AdsMM::shared.countRADS, 0);
    EXPECT_EQ(h().textOf("textRADS"), "0");
    EXPECT_TRUE(prefs().hasKey("LastClickTimeRADS"));
    EXPECT_TRUE(prefs().hasKey("LastRealTimeSinceStartupRADS"));
    EXPECT_TRUE(adFreeHourActive());
    h().wait(2.0);
    // An hour less the two seconds waited is 3598 seconds, or 59 minutes and 58 seconds.
    EXPECT_EQ(h().textOf("countdownText"), "00:59:58");
    // The two labels trade places through their alpha: the countdown is opaque and the first text
    // fully transparent while the hour runs.
    EXPECT_EQ(h().object("countdownText").get<platform::Text>()->color().a, 1.0f);
    EXPECT_EQ(h().object("firsttext").get<platform::Text>()->color().a, 0.0f);

    // A game's scene-entry chance comes up, and the hour keeps the interstitial away.
    h().ads().interstitialLoaded = true;
    h().rng({1, 1});  // both play buttons draw the chance
    h().load("Chests");
    EXPECT_EQ(h().ads().interstitialsShown, 0);
    // Together with the two seconds already waited, this puts the clock past the 3600 seconds of
    // the hour.
    engine().clock.move(3600);
    EXPECT_FALSE(adFreeHourActive());
    // Only the first draw repeats the 1 that takes the chance, which fits the single interstitial
    // expected below.
    h().rng({1, 100});
    h().load("Chests");
    EXPECT_EQ(h().ads().interstitialsShown, 1);
}

TEST_F(RewardsTest, HourSurvivesARestartUntilAnHourOfWallClockPassed) {
    testing::PersistentDir dir;
    // SetUp began on a throwaway store; this moves the test to one in a folder that the second
    // restart can open again. A new harness has no scene yet, hence the open() after it.
    restartOn(dir);
    open();
    for (int i = 0; i < 4; ++i) watch("butRADS");
    ASSERT_TRUE(adFreeHourActive());

    restartOn(dir);  // the runtime's real time starts again near 0
    engine().clock.move(600);
    EXPECT_TRUE(adFreeHourActive());
    open();
    // Only the hour part is compared: about 50 minutes are left, and the exact seconds depend on
    // how the new process's clock lines up with the old one.
    EXPECT_EQ(h().textOf("countdownText").substr(0, 3), "00:");
    // 600 and 3010 seconds make 3610, ten more than the hour.
    engine().clock.move(3010);  // past the hour (the new process's clock starts a little behind)
    EXPECT_FALSE(adFreeHourActive());
}

TEST_F(RewardsTest, UntrustedClockRefusesTheHourButKeepsTheVideosCounted) {
    for (int i = 0; i < 3; ++i) watch("butRADS");
    // Not watch(), because the clock must turn bad between the tap and the end of the video.
    h().tap("butRADS");
    TimeChecker::shared.isTimeModified = true;  // found out while the fourth video plays
    ASSERT_TRUE(h().ads().finishVideo());
    h().frames(1);
    // The count stays at 4 instead of going back to 0 as it does on a grant, so the videos already
    // watched are not lost.
    EXPECT_EQ(AdsMM::shared.countRADS, 4);
    EXPECT_EQ(h().textOf("countdownText"), "loading...");
    EXPECT_EQ(warnings("Системное время изменено. Отключение рекламы невозможно."), 1);
    EXPECT_FALSE(prefs().hasKey("LastClickTimeRADS"));

    // Trusted again: the next tap grants the hour without another video.
    TimeChecker::shared.isTimeModified = false;
    // An unchanged number after the tap shows that the kept count of 4 was spent and no fifth
    // video was asked for.
    const int videos = h().ads().videosShown;
    h().tap("butRADS");
    EXPECT_EQ(h().ads().videosShown, videos);
    EXPECT_TRUE(adFreeHourActive());
}

TEST_F(RewardsTest, CountersShowOnlyWhenEnteredThroughTheLobbysStore) {
    watch("but150");
    // The way back goes through the lobby's own buttons rather than a direct load; the one video
    // counted before the trip must still show on the label.
    h().load("Main");
    h().tap("BankIcon");
    h().tap("Store");
    h().wait(0.5);
    ASSERT_EQ(sceneName(), "GetMoney");
    EXPECT_EQ(BalanceMemory::shared.lvl, 7);
    EXPECT_EQ(h().textOf("text150"), "1");
}

TEST_F(RewardsTest, AdvertisingKeyReachesTheProviderButNeverTheLogOrTheDump) {
    const std::string key = engine().setting("ads_app_key");
    // Stops the test unless the whole key is there, since the searches below are only worth
    // something with it.
    ASSERT_EQ(key.size(), 48u);
    EXPECT_EQ(h().ads().appKey, key);
    EXPECT_EQ(h().dump().dump().find(key), std::string::npos);
    for (const auto& l : engine().log.lines()) EXPECT_EQ(l.text.find(key), std::string::npos) << l.text;
}

}  // namespace
}  // namespace casino
