// The interstitial rules: chances drawn on their closed intervals, the ad-free hour, the
// after-play routine and the scene-entry chance.

#include <gtest/gtest.h>

#include <string>

#include "core/ads/interstitial.h"
#include "core/wallet/balance_memory.h"
#include "support/casino_harness.h"

namespace casino {
namespace {

class Interstitial : public testing::CasinoTest {
protected:
    /// Starts the ad-free hour as the ad-free button does, `wallAgo` seconds ago by the device
    /// clock and `realAgo` seconds ago by the real time since start-up.
    void startAdFreeHour(double wallAgo, double realAgo) {
        const platform::Ticks at =
            engine().clock.utcNow() -
            static_cast<platform::Ticks>(wallAgo * static_cast<double>(platform::kTicksPerSecond));
        h().prefs().setString(kAdFreeClickKey, std::to_string(platform::toBinary(at, platform::DateKind::Utc)));
        h().prefs().setFloat(kAdFreeRealtimeKey, static_cast<float>(engine().time.realtimeSinceStartup - realAgo));
    }
    int shown() { return h().ads().interstitialsShown; }
    /// An object in the current scene to own routines.
    platform::Component& owner() { return engine().scene()->create("AdOwner").add<platform::Component>(); }
};

TEST_F(Interstitial, ChancesDrawTheirClosedIntervals) {
    struct Case {
        AdChance chance;
        double drawn;
        bool passes;
    };
    const Case cases[] = {
        {kSceneEntryChance, 30, true},
        {kSceneEntryChance, 31, false},
        {kSceneEntryChance, 100, false},  // the top of [1, 100] can be drawn
        {interad::kNvuti.chance, 3, true},
        {interad::kNvuti.chance, 1000, false},
        {interad::dicePlay(200).chance, 200, true},
        {interad::kLuckyCards.chance, 2.0, true},
        {interad::kLuckyCards.chance, 2.01, false},
        {interad::kLuckyCards.chance, 101.0, false},  // a real draw includes its upper bound
        {interad::kSevens.chance, 3.0, true},
        {interad::kWheel.chance, 4, true},
        {interad::kWheel.chance, 5, false},
    };
    h().load("Main");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn);
        h().rng({c.drawn});
        EXPECT_EQ(c.chance.roll(), c.passes);
        EXPECT_FALSE(engine().random.takeError().has_value());
    }
}

TEST_F(Interstitial, AdFreeHourNeedsBothKeysAndBothClocksWithinTheHour) {
    h().load("Main");
    h().frames(1);
    EXPECT_FALSE(adFreeHourActive());

    struct Case {
        const char* what;
        double wallAgo, realAgo;
        bool active;
    };
    const Case cases[] = {
        {"ten minutes ago", 600, 600, true},
        {"wall clock past the hour", 3600, 600, false},
        {"real time past the hour", 600, 3601, false},
        // After a restart the stored real time lies ahead of the new real time since start-up.
        {"restart within the hour", 600, -5000, true},
        {"restart after the hour", 3601, -5000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startAdFreeHour(c.wallAgo, c.realAgo);
        EXPECT_EQ(adFreeHourActive(), c.active);
    }

    startAdFreeHour(600, 600);
    h().prefs().deleteKey(kAdFreeRealtimeKey);
    EXPECT_FALSE(adFreeHourActive());
    startAdFreeHour(600, 600);
    h().prefs().deleteKey(kAdFreeClickKey);
    EXPECT_FALSE(adFreeHourActive());
    startAdFreeHour(600, 600);
    h().prefs().setString(kAdFreeClickKey, "not a date");
    EXPECT_FALSE(adFreeHourActive());
}

TEST_F(Interstitial, AdFreeHourEndsWhenTheDeviceClockPassesIt) {
    h().load("Main");
    startAdFreeHour(0, 0);
    EXPECT_TRUE(adFreeHourActive());
    engine().clock.move(3599);
    EXPECT_TRUE(adFreeHourActive());
    engine().clock.move(2);
    EXPECT_FALSE(adFreeHourActive());
}

TEST_F(Interstitial, InterAdShowsAfterItsWaitWhenTheChanceHitsAndAnAdIsLoaded) {
    h().load("Main");
    h().rng({3});
    owner().startRoutine(InterAd(interad::kCoinFlip));
    h().wait(0.9);
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(engine().random.queued(), 1u);  // nothing drawn before the wait ends
    h().wait(0.2);
    EXPECT_EQ(shown(), 1);
}

TEST_F(Interstitial, InterAdShowsNothingWhenTheChanceMissesNoAdIsLoadedOrTheHourIsBought) {
    struct Case {
        const char* what;
        double drawn;
        bool loaded;
        bool adFree;
    };
    const Case cases[] = {
        {"chance misses", 4, true, false},
        {"nothing loaded", 1, false, false},
        {"ad-free hour", 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h().load("Main");
        h().ads().interstitialLoaded = c.loaded;
        if (c.adFree) startAdFreeHour(600, 600);
        else {
            h().prefs().deleteKey(kAdFreeClickKey);
            h().prefs().deleteKey(kAdFreeRealtimeKey);
        }
        h().rng({c.drawn});
        owner().startRoutine(InterAd(interad::kSevens));
        h().wait(0.6);
        EXPECT_EQ(shown(), 0);
        EXPECT_EQ(engine().random.queued(), 0u);  // the chance is drawn in every case
    }
}

TEST_F(Interstitial, SceneEntryDrawsOncePerComponentAndShowsWithoutWaiting) {
    BalanceMemory::shared.balance = 100;
    // Coin flip holds the play-and-take component twice: two draws, each on its own.
    h().rng({30, 31});
    h().load("Chests");
    EXPECT_EQ(shown(), 1);
    h().rng({31, 31});
    h().load("Chests");
    EXPECT_EQ(shown(), 1);
    h().rng({1, 1});
    startAdFreeHour(600, 600);
    h().load("Chests");
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(engine().random.queued(), 0u);
}

}  // namespace
}  // namespace casino
