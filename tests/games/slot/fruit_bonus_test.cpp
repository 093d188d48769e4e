// The fruit slot's free-spin bonus through the scene: what a count of scatters gives, the
// weights it switches, re-triggers, the bonus texts and its end, the intro that never lets
// go, a bonus left half-played, and the sounds and effects around the reels.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/wallet/balance_memory.h"
#include "games/slot/scene/bonus_anim.h"
#include "games/slot/scene/free_spins.h"
#include "platform/anim.h"
#include "tests/games/slot/fruit_fixture.h"

namespace casino::slot::testing {
namespace {

const std::vector<int>& table(const std::vector<int>& t) { return t; }

TEST_F(FruitSlot, ScatterCountGivesFreeSpinsAndSwitchesTheWeights) {
    struct Case {
        int scatters;
        int freeSpins;
    };
    const Case cases[] = {{2, 0}, {3, 15}, {4, 20}, {5, 25}, {6, 0}, {7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scatters);
        Slot::shared.FSCount = 0;
        BonusAnim::shared.bonusstarting = false;
        writeWeights(slot(), kBaseWeights);
        const float before = balance();
        spinAndSettle(withScatters(c.scatters));
        EXPECT_EQ(Slot::shared.FSCount, c.freeSpins);
        EXPECT_EQ(balance(), before - 1);  // the trigger spin itself was paid
        EXPECT_EQ(infoLines("SCATTERS - " + std::to_string(c.scatters)), 1);
        EXPECT_EQ(weights(), table(c.freeSpins ? kFreeSpinWeights : kBaseWeights));
        EXPECT_EQ(BonusAnim::shared.bonusstarting, c.freeSpins > 0);
        EXPECT_EQ(callbacks().ScatterHits, 0);
        if (c.freeSpins) {
            EXPECT_EQ(h().object("anim").get<platform::Animator>()->currentState(), "BonusAnim");
        }
        engine().log.clear();
        h().object("anim").get<platform::Animator>()->play("Idle");
    }
}

TEST_F(FruitSlot, ThreeOrMoreScattersDrawTheAdvertisementChanceSixIncluded) {
    slot().activeRNG = pRNGs::RngCrypto;  // the reels leave the shared generator to the ad draws
    struct Case {
        int scatters;
        std::initializer_list<double> draws;  ///< spin start (out of 1000), then after the count (out of 100)
        int shown;
    };
    const Case cases[] = {{6, {1000, 25}, 1}, {6, {1000, 26}, 0}, {2, {1000}, 0}, {3, {1000, 25}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scatters);
        Slot::shared.FSCount = 0;
        BonusAnim::shared.bonusstarting = false;
        h().ads().interstitialLoaded = true;
        h().ads().interstitialsShown = 0;
        h().rng(c.draws);
        spinAndSettle(withScatters(c.scatters));
        EXPECT_EQ(h().ads().interstitialsShown, c.shown);
        EXPECT_EQ(Slot::shared.FSCount, freeSpinsFor(c.scatters));
    }
}

TEST_F(FruitSlot, ARetriggerAddsToTheRunningBonusAndKeepsItsStartingFigure) {
    Slot::shared.FSCount = 7;  // the re-triggering spin is one of them: 6 are left while it turns
    writeWeights(slot(), kFreeSpinWeights);
    SlotCallbacks::shared.bonuswin = 1000;
    spinAndSettle(withScatters(4));
    EXPECT_EQ(Slot::shared.FSCount, 26);
    EXPECT_FALSE(SlotCallbacks::shared.firstbomus);
    EXPECT_EQ(balance(), 1000.0f);  // a free spin takes no bet
    h().wait(2.3);                  // the intro has reached its state step
    EXPECT_FALSE(BonusAnim::shared.bonusstarting);
    EXPECT_EQ(SlotCallbacks::shared.bonuswin, 1000.0f);
}

TEST_F(FruitSlot, FreeSpinsRunOnTheirOwnOnTheRicherWeightsAndTheEndRestoresTheBase) {
    std::vector<ResultGrid> freeGrids;
    bool onFreeWeights = false;
    Slot::OnSpinBegin.subscribe([&](SlotWinData*) { onFreeWeights = weights() == table(kFreeSpinWeights); });
    Slot::OnSpinDone.subscribe([&](int, int) {
        if (onFreeWeights) freeGrids.push_back(slot().getResultArray());
    });
    spinAndSettle(withScatters(3));
    ASSERT_EQ(Slot::shared.FSCount, 15);
    h().wait(0.1);
    EXPECT_EQ(h().textOf("fstext"), "15");
    EXPECT_EQ(h().textOf("anim/BonusIntro/fstext"), "15 Free Spins!");
    EXPECT_FALSE(h().object("spin").get<platform::Button>()->interactable);
    for (const char* b : {"minus1", "minus2", "minus3", "minus4"})
        EXPECT_FALSE(h().object(b).get<platform::Button>()->interactable) << b;

    h().wait(2.3);
    EXPECT_EQ(Slot::shared.FSCount, 15);  // nothing starts before the intro is over
    h().wait(0.2);
    EXPECT_EQ(Slot::shared.FSCount, 14);
    EXPECT_EQ(slot().state, SlotState::spinning);
    h().frames(1);
    EXPECT_EQ(h().textOf("FreeSpinsCaption"), "1 of 15");  // the spin it is on, of all the bonus gave

    const float before = balance();
    playOutBonus();
    EXPECT_GE(freeGrids.size(), 15u);
    for (const ResultGrid& g : freeGrids)
        for (const auto& reel : g)
            for (int sym : reel)
                EXPECT_TRUE(sym != kBell && sym != kBar && sym != kStar && sym != kGem && sym != kSeven) << sym;
    EXPECT_EQ(weights(), table(kBaseWeights));
    EXPECT_GE(infoLines("LAST SPIN BONUS!!!!!!!!!!!!!!!!!!"), 1);
    EXPECT_EQ(infoLines("BONUS ENDED!!!!!!!!!!!!!!!!!!!!"), 1);
    EXPECT_EQ(h().textOf("fstext"), "");
    EXPECT_EQ(h().textOf("FreeSpinsCaption"), "FREE SPINS");
    EXPECT_GE(balance(), before);  // free spins never take a bet
    EXPECT_EQ(h().object("anim").get<platform::Animator>()->currentState(), "BonusEnd");
    EXPECT_FALSE(h().object("spin").get<platform::Button>()->interactable);
    h().wait(3.1);
    EXPECT_TRUE(h().object("spin").get<platform::Button>()->interactable);  // the end's MaySpin
    EXPECT_FALSE(h().textOf("bonuswintext").empty());
    EXPECT_EQ(h().textOf("bonusXtext").substr(0, 1), "x");
    EXPECT_EQ(SlotCallbacks::shared.bonuswin, 0.0f);
}

TEST_F(FruitSlot, TheBonusPlaysTheMachinesFreeSpinTableAndGivesBackItsOwnWeights) {
    // Cherries and the wild only, and no scatter, so that the bonus cannot re-trigger.
    const std::vector<int> machineTable{0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 1, 0};
    slot().freeSpinFrequencies = machineTable;
    spinAndSettle(withScatters(3));
    ASSERT_EQ(Slot::shared.FSCount, 15);
    EXPECT_EQ(weights(), machineTable);
    playOutBonus();
    EXPECT_EQ(Slot::shared.FSCount, 0);
    EXPECT_EQ(weights(), table(kBaseWeights));
}

TEST_F(FruitSlot, TheLabelIsEmptyOnceTheLastFreeSpinHasStarted) {
    Slot::shared.FSCount = 2;
    writeWeights(slot(), kFreeSpinWeights);
    slot().spinWithResult(quiet());  // one free spin used, one left: the next is the last
    h().frames(1);
    EXPECT_EQ(h().textOf("fstext"), "1");
    for (int f = 0; f < 30 * 60 && Slot::shared.FSCount > 0; ++f) h().frames(1);
    // The continuation started the last one right after the first ended without a win.
    ASSERT_EQ(Slot::shared.FSCount, 0);
    EXPECT_TRUE(callbacks().islastspin);
    EXPECT_EQ(infoLines("LAST SPIN BONUS!!!!!!!!!!!!!!!!!!"), 1);
    h().frames(1);
    EXPECT_EQ(h().textOf("fstext"), "");
}

TEST_F(FruitSlot, DisplayBonusWinShowsTheWinAndItsMultipleOfTheTotalBet) {
    for (int i = 0; i < 9; ++i) credits().incLinesPlayed();  // 10 lines at 1
    ASSERT_EQ(credits().totalBet(), 10);
    SlotCallbacks::shared.bonuswin = 1000;
    BalanceMemory::shared.balance = 1450;
    h().object("anim").get<BonusAnim>()->DisplayBonusWin();
    EXPECT_EQ(h().textOf("bonuswintext"), "450");
    EXPECT_EQ(h().textOf("bonusXtext"), "x45.00");
    EXPECT_EQ(SlotCallbacks::shared.bonuswin, 0.0f);
    EXPECT_EQ(SlotCallbacks::shared.bonusx, 0.0f);
}

TEST_F(FruitSlot, AnIntroThatNeverReachesItsStateStepLeavesTheFreeSpinsToThePlayer) {
    spinAndSettle(withScatters(3));
    ASSERT_EQ(Slot::shared.FSCount, 15);
    h().object("anim").get<platform::Animator>()->play("Idle");  // the intro is cut short
    h().wait(5);
    EXPECT_TRUE(BonusAnim::shared.bonusstarting);
    EXPECT_EQ(Slot::shared.FSCount, 15);
    EXPECT_EQ(slot().state, SlotState::ready);
    EXPECT_TRUE(h().object("spin").get<platform::Button>()->interactable);  // the start routine's
    const float before = balance();
    h().tap("spin");
    EXPECT_EQ(Slot::shared.FSCount, 14);
    EXPECT_EQ(balance(), before);
    settle();
    h().wait(4);
    EXPECT_EQ(Slot::shared.FSCount, 14);  // still no automatic spin, and no freeze either
    h().tap("spin");
    EXPECT_EQ(Slot::shared.FSCount, 13);
}

TEST_F(FruitSlot, LeavingDuringFreeSpinsKeepsThemWithTheirWeights) {
    spinAndSettle(withScatters(3));
    h().wait(4);  // the first free spin is running
    const int left = Slot::shared.FSCount;
    ASSERT_GT(left, 0);
    h().tap("BackButton");
    h().frames(2);
    ASSERT_EQ(sceneName(), "Main");
    EXPECT_EQ(Slot::shared.FSCount, left);
    h().load("Slot");
    EXPECT_EQ(Slot::shared.FSCount, left);
    EXPECT_FALSE(BonusAnim::shared.bonusstarting);
    EXPECT_TRUE(SlotCallbacks::shared.firstbomus);
    EXPECT_EQ(weights(), table(kFreeSpinWeights));
    EXPECT_FALSE(h().object("minus1").get<platform::Button>()->interactable);
    const float before = balance();
    h().tap("spin");
    EXPECT_EQ(Slot::shared.FSCount, left - 1);
    EXPECT_EQ(balance(), before);
    playOutBonus();
    EXPECT_EQ(weights(), table(kBaseWeights));
}

TEST_F(FruitSlot, EveryReelKnocksWhenItLandsButASnapKnocksOnlyOnTheLast) {
    spinAndSettle(quiet());
    EXPECT_EQ(count(takeSounds(), "tap"), 5);
    slot().spinWithResult(quiet());
    h().frames(3);
    h().tap("spin");  // a second press snaps
    ASSERT_EQ(slot().state, SlotState::snapping);
    settle();
    EXPECT_EQ(count(takeSounds(), "tap"), 1);
}

TEST_F(FruitSlot, AnticipationLightsTheNextReelAndTheSpinsEndPutsItOut) {
    struct Case {
        int reel;
        const char* shown;
    };
    const Case cases[] = {{1, nullptr}, {2, "byter3"}, {3, "byter4"}, {4, "byter5"}, {5, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reel);
        Slot::OnAnticipationScatterBegin.raise(SlotScatterHitData(c.reel));
        for (const char* b : {"byter3", "byter4", "byter5"})
            EXPECT_EQ(h().active(b), c.shown && std::string_view(b) == c.shown) << b;
        for (const char* b : {"byter3", "byter4", "byter5"}) h().object(b).setActive(false);
    }
    // Through the reels: two scatters on reels 1 and 2 light reel 3 while the rest turn.
    ResultGrid g = quiet();
    g[0][1] = kScatter;
    g[1][1] = kScatter;
    slot().spinWithResult(g);
    bool lit = false;
    for (int f = 0; f < 30 * 60 && slot().state == SlotState::spinning; ++f) {
        h().frames(1);
        lit = lit || h().active("byter3");
    }
    EXPECT_TRUE(lit);
    EXPECT_FALSE(h().active("byter3"));
    EXPECT_FALSE(h().active("byter4"));
}

TEST_F(FruitSlot, AdvertisementChancesAtSceneStartAndSpinStart) {
    slot().activeRNG = pRNGs::RngCrypto;  // the reels leave the shared generator to the ad draws
    struct Case {
        double draw;
        int shown;
    };
    // The spin start shows one when the draw out of 1000 is at most 40.
    for (const Case& c : {Case{40, 1}, Case{41, 0}}) {
        SCOPED_TRACE(c.draw);
        h().ads().interstitialLoaded = true;
        h().ads().interstitialsShown = 0;
        h().rng({c.draw});
        slot().spinWithResult(quiet());
        EXPECT_EQ(h().ads().interstitialsShown, c.shown);
        h().ads().interstitialLoaded = false;
        settle();
    }
    // The scene start, out of 100: at most 30. The new scene's reels draw their first screen
    // from the shared generator before the listener starts, so every one of those draws
    // takes the same value too (a valid symbol draw as well).
    for (const Case& c : {Case{30, 1}, Case{31, 0}}) {
        SCOPED_TRACE(c.draw);
        h().ads().interstitialLoaded = true;
        h().ads().interstitialsShown = 0;
        for (int i = 0; i < 5 * 5 + 1; ++i) h().queue(c.draw);
        h().load("Slot");
        EXPECT_EQ(h().ads().interstitialsShown, c.shown);
    }
}

}  // namespace
}  // namespace casino::slot::testing
