// The themed slot "RidedEzar": levels from the bet, progressive jackpots that replace the pay
// of 5, 6 and 7 treasure symbols, its labels and buttons; the slot chooser; the panel
// registry and the small display companions.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/rounds/check.h"
#include "core/rounds/rounds.h"
#include "core/wallet/balance_memory.h"
#include "games/slot/core/slot.h"
#include "games/slot/core/slot_compute.h"
#include "games/slot/core/slot_credits.h"
#include "games/slot/scene/display_parts.h"
#include "games/slot/scene/gui_mgr.h"
#include "games/slot/scene/leveling.h"
#include "games/slot/scene/ridedezar_gui.h"
#include "games/slot/scene/scatters.h"
#include "games/slot/scene/slot_manager.h"
#include "support/casino_harness.h"

namespace casino::slot {
namespace {

// Symbol indexes of the themed machine.
constexpr int kAmphora = 0, kScorpion = 1, kSnake = 2, kBeetle = 3, kCamel = 4, kTreasure = 8;

// Starts each test in the themed scene with 1000 coins and no interstitial ready. The accessors
// look their object up on each call instead of keeping a reference, so they also work after a test
// has loaded another scene or restarted the process.
class Themed : public casino::testing::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        // Set before the scene loads, so the machine opens on this amount; expectations such as
        // 1000 - 9 count from it.
        BalanceMemory::shared.balance = 1000;
        h().ads().interstitialLoaded = false;
        h().load("RidedEzar");
    }
    Slot& slot() { return *h().object("RidedEzar").get<Slot>(); }
    SlotCredits& credits() { return *h().object("RidedEzar").get<SlotCredits>(); }
    Leveling& leveling() { return *h().object("leveling").get<Leveling>(); }
    Scatters& jackpots() { return *h().object("scatters").get<Scatters>(); }
    // Steps single frames until the reels have stopped and snapped. The cap of 1800 frames keeps a
    // stuck spin from hanging the run, but reaching it is silent, so tests that depend on the
    // outcome assert the state themselves. A win may still be counting up on return, which is why
    // callers wait another 0.5 s before they read the balance.
    void settle() {
        for (int f = 0; f < 30 * 60 && (slot().state == SlotState::spinning || slot().state == SlotState::snapping);
             ++f)
            h().frames(1);
    }
    /// No line pays: reels 1 and 2 share no symbol.
    static ResultGrid quiet() {
        // The outer index is the reel and the inner one the row. The grid holds no treasure, so
        // treasures(n) ends up with exactly n of them.
        return {{kAmphora, kScorpion, kSnake},
                {kBeetle, kCamel, kBeetle},
                {kAmphora, kSnake, kCamel},
                {kScorpion, kBeetle, kAmphora},
                {kSnake, kCamel, kScorpion}};
    }
    // Puts one treasure on each reel's middle row first, then goes on to the top row and last the
    // bottom one. For n = 7, i = 0 to 4 fill row 1 of all five reels, and i = 5 and 6 give row 0
    // of reels 0 and 1. The grid has 15 cells, so n must not exceed 15.
    static ResultGrid treasures(int n) {
        ResultGrid g = quiet();
        const int order[3] = {1, 0, 2};
        for (int i = 0; i < n; ++i) g[static_cast<size_t>(i % 5)][static_cast<size_t>(order[i / 5])] = kTreasure;
        return g;
    }
};

TEST_F(Themed, SceneHasBuildIndexTwoAndItsSlotObject) {
    EXPECT_EQ(engine().registry().nameOf(2), "RidedEzar");
    EXPECT_TRUE(engine().screen.landscape());
    EXPECT_EQ(h().textOf("scatter6"), "10,000");
    EXPECT_EQ(h().textOf("level"), "1");
}

TEST_F(Themed, LevelGrowsWithTheSquareRootOfTheExperience) {
    struct Case {
        int xp, level;
        float percent;
    };
    // The thresholds 50, 200 and 450 are 50 times 1, 4 and 9, so each level takes a longer stretch
    // than the one before. The percentage is the part of the current stretch already covered: 125
    // lies 75 into the 150 between 50 and 200, which is 0.5. Values one below a threshold check
    // that the level doesn't rise early.
    const Case cases[] = {{0, 1, 0},      {49, 1, 0.98f},         {50, 2, 0},
                          {125, 2, 0.5f}, {199, 2, 149.0f / 150}, {200, 3, 0},
                          {450, 4, 0},    {799, 4, 349.0f / 350}};
    Leveling& l = leveling();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xp);
        l.currentXP = c.xp;
        // This call has to come before the next check, because it also refreshes percentToNext for
        // the experience just assigned.
        EXPECT_EQ(l.computeLevel(), c.level);
        EXPECT_NEAR(l.percentToNext, c.percent, 1e-6);
    }
    // Assigning the field only prepares the start value; the award that follows is what has to
    // move the meter and write the store.
    l.currentXP = 100;
    l.AwardXp(25);  // 125: level 2, the meter half full, the store has it
    EXPECT_EQ(l.GetLevel(), 2);
    EXPECT_FLOAT_EQ(h().object("leveling").localScale.x, 0.5f);
    EXPECT_EQ(h().prefs().getInt("CurrentXP", -1), 125);
    // A base of zero leaves no thresholds to measure against; the answer is then level 0, which is
    // below the level 1 of a player without experience.
    l.xpBase = 0;
    EXPECT_EQ(l.GetLevel(), 0);
}

TEST_F(Themed, EverySpinAwardsItsTotalBetAsExperienceFreeSpinsIncluded) {
    for (int i = 0; i < 8; ++i) credits().incLinesPlayed();  // 9 lines at 1
    ASSERT_EQ(credits().totalBet(), 9);
    // Experience is compared with this starting value, so the test doesn't depend on what the
    // store held.
    const int before = leveling().currentXP;
    slot().spinWithResult(quiet());
    EXPECT_EQ(leveling().currentXP, before + 9);
    settle();
    // One free spin is granted by hand. The spin that uses it must add another 9 experience, 18 in
    // all, yet take no stake.
    Slot::shared.FSCount = 1;
    slot().spinWithResult(quiet());
    EXPECT_EQ(leveling().currentXP, before + 18);
    // Only the first spin was paid for, and the quiet grid wins nothing, so a single stake of 9 is
    // missing.
    EXPECT_EQ(BalanceMemory::shared.balance, 1000 - 9.0f);
}

TEST_F(Themed, FreeSpinsWonOnTheFruitSlotPlayHereAtTheBetTheyWereWonAt) {
    // The player's own choice here: every line at the greatest bet.
    credits().betMaxPerLine();
    while (credits().linesPlayed < static_cast<int>(slot().lines.size())) credits().incLinesPlayed();
    const int ownBet = credits().totalBet();
    // If the player's own bet were 1 as well, the checks below couldn't tell it from the bet
    // carried over with the free spins.
    ASSERT_GT(ownBet, 1);
    // 15 free spins won on the fruit slot at one line of 1 (three scatters on the middle row).
    h().load("Slot");
    Slot& fruit = *h().object("Slot").get<Slot>();
    SlotCredits& fruitCredits = *h().object("Slot").get<SlotCredits>();
    while (fruitCredits.linesPlayed != 1) fruitCredits.decLinesPlayed();
    while (fruitCredits.betPerLine != 1) fruitCredits.decBetPerLine();
    constexpr int kFruitScatter = 12;
    // Reels 0 to 2 get the scatter in their middle row in the next step; the other cells only fill
    // the grid.
    ResultGrid trigger = {{0, 1, 3}, {6, 8, 9}, {4, 7, 2}, {0, 6, 4}, {1, 8, 7}};
    for (int r = 0; r < 3; ++r) trigger[static_cast<size_t>(r)][1] = kFruitScatter;
    fruit.spinWithResult(trigger);
    // The free spins are credited some time after the spin starts, so frames run until the counter
    // moves, with the same cap of 1800 frames as in settle().
    for (int f = 0; f < 30 * 60 && Slot::shared.FSCount == 0; ++f) h().frames(1);
    ASSERT_EQ(Slot::shared.FSCount, 15);

    h().load("RidedEzar");
    // Read after the fruit slot's spin has been paid for, so that its stake and any win there stay
    // out of the comparison.
    const float before = BalanceMemory::shared.balance;
    EXPECT_EQ(credits().totalBet(), 1);
    EXPECT_EQ(h().textOf("lines"), "1");
    // The lines and the bet stay where the free spins were won while they run.
    credits().incBetPerLine();
    // Raising the bet has to be ignored in each of its forms, the jump to the maximum as well as
    // the single steps.
    credits().betMaxPerLine();
    credits().incLinesPlayed();
    EXPECT_EQ(credits().totalBet(), 1);
    // Three treasures pay 5 for each unit of the bet per line: 5, not 5 x the machine's own bet.
    slot().spinWithResult(treasures(3));
    settle();
    EXPECT_EQ(Slot::shared.FSCount, 14);
    // The win is added by a count-up after the reels stop, so the balance is right only after this
    // wait.
    h().wait(0.5);
    EXPECT_EQ(BalanceMemory::shared.balance, before + 5);
    // The store keeps the player's choice, which comes back when the last free spin is done.
    EXPECT_EQ(h().prefs().getInt("RidedEzar_linesPlayed", 0), static_cast<int>(slot().lines.size()));
    // Skips ahead to the last free spin instead of playing the remaining 14.
    Slot::shared.FSCount = 1;
    slot().spinWithResult(quiet());
    settle();
    EXPECT_EQ(Slot::shared.FSCount, 0);
    EXPECT_EQ(credits().totalBet(), ownBet);
    // The last free spin took no stake and won nothing, so the balance is unchanged even though
    // the larger bet is back.
    EXPECT_EQ(BalanceMemory::shared.balance, before + 5);
}

TEST_F(Themed, AWinStillCountingIsPaidAndStoredWhenTheMachineCloses) {
    // Three treasures pay 5 at one line of 1; the count-up runs when the machine goes.
    struct Case {
        const char* how;
        bool endProcess;
    };
    for (const Case c : {Case{"another scene", false}, Case{"the end of the process", true}}) {
        SCOPED_TRACE(c.how);
        // Each case gets a directory of its own, so the balance stored by the first can't satisfy
        // the check of the second. It is declared before the restart because the store has to
        // outlive the process that is ended below.
        casino::testing::PersistentDir dir;
        restartOn(dir);
        h().prefs().setInt("Runed", 1);
        // Both cases start from 1000: the stake of 1 leaves 999, and the pay of 5 must bring the
        // store to 1004.
        BalanceMemory::shared.balance = 1000;
        h().load("RidedEzar");
        slot().spinWithResult(treasures(3));
        settle();
        // Confirms that the machine closes in the middle of the count-up; without that the case
        // would prove nothing.
        ASSERT_EQ(slot().state, SlotState::playingwins);
        ASSERT_EQ(BalanceMemory::shared.balance, 999.0f);  // the win still counts up
        if (c.endProcess) {
            // Restarting on the same directory ends the running process and opens its store again,
            // so the check at the end reads what was really written and not a value left in
            // memory.
            restartOn(dir);
        } else {
            h().load("Main");
            EXPECT_EQ(BalanceMemory::shared.balance, 1004.0f);
        }
        EXPECT_EQ(h().prefs().getFloat("Balance", 0), 1004.0f);
    }
}

TEST_F(Themed, FiveSixOrSevenTreasuresPayTheProgressiveJackpotAndResetIt) {
    struct Case {
        int count;
        int jackpot;  ///< index of the jackpot that pays
        int value;
    };
    jackpots().setEnabled(false);  // no creeping while the reels turn: the pay is known in advance
    // Each count maps to the next jackpot: 5 treasures to index 0, 6 to index 1 and 7 to index 2.
    // The values are planted, so a pay that matches can only have come from the jackpot.
    for (const Case& c : {Case{5, 0, 1037}, Case{6, 1, 12345}, Case{7, 2, 100200}}) {
        SCOPED_TRACE(c.count);
        jackpots().scatters[static_cast<size_t>(c.jackpot)] = c.value;
        const float before = BalanceMemory::shared.balance;
        slot().spinWithResult(treasures(c.count));
        settle();
        ASSERT_EQ(slot().state, SlotState::playingwins);
        const auto& wins = h().object("RidedEzar").get<SlotCompute>()->lineResultData;
        // Five treasures also fill the whole middle row, yet they must be reported as one win and
        // not a second time as a line.
        ASSERT_EQ(wins.size(), 1u);
        EXPECT_EQ(wins[0]->paid, c.value);
        EXPECT_EQ(wins[0]->readout, std::to_string(c.count) + " Jackpot pays " + std::to_string(c.value));
        // By now the jackpot has been paid out, so it must be back at its own reset value, not at
        // zero.
        EXPECT_EQ(jackpots().GetScatter(c.jackpot), jackpots().scatterResets[static_cast<size_t>(c.jackpot)]);
        h().wait(0.5);
        // One line at 1 costs 1, so from 1000 coins the first case ends at 1000 - 1 + 1037 = 2036.
        EXPECT_EQ(BalanceMemory::shared.balance, before - 1 + static_cast<float>(c.value));
    }
    // Three or four pay their table value and leave the jackpots alone.
    jackpots().scatters[0] = 1500;
    slot().spinWithResult(treasures(3));
    settle();
    EXPECT_EQ(jackpots().GetScatter(0), 1500);
    EXPECT_EQ(h().object("RidedEzar").get<SlotCompute>()->lineResultData.at(0)->paid, 5);
}

TEST_F(Themed, JackpotsCreepUpByChanceAndAreKept) {
    const int before = jackpots().GetScatter(2);
    // Counts the draws of the reels' generator up to here, to show at the end that the ticker took
    // none from it.
    const uint64_t shared = engine().random.draws();
    // Two values make up one tick: the first is the roll, the second the index of the jackpot to
    // raise.
    h().queue(Scatters::kTickerGenerator, 9951);  // above 9950: one more in the third jackpot
    h().queue(Scatters::kTickerGenerator, 2);
    h().frames(1);
    EXPECT_EQ(jackpots().GetScatter(2), before + 1);
    // The store names a jackpot by its number of treasures, so index 2 is kept under 7 and index 0
    // under 5.
    EXPECT_EQ(h().prefs().getInt("Scatter7", 0), before + 1);
    // The roll has to be above 9950, so the bound itself raises nothing.
    h().queue(Scatters::kTickerGenerator, 9950);
    h().frames(1);
    EXPECT_EQ(jackpots().GetScatter(2), before + 1);
    // The ticker keeps drawing on its own generator; the reels' generator waits for a spin.
    h().frames(60);
    EXPECT_EQ(engine().random.draws(), shared);
    // A new scene reads them back from the store.
    h().prefs().setInt("Scatter5", 4321);
    h().load("RidedEzar");
    EXPECT_EQ(jackpots().GetScatter(0), 4321);
    EXPECT_EQ(h().textOf("scatter5"), "4,321");
}

// How many frames a spin lasts decides how often the ticker draws: a round that kept those
// draws would record a different list at another pace, and one with a queued tick could no
// longer be checked.
TEST_F(Themed, TheTickerDrawsNothingIntoARoundsRecord) {
    const int before = jackpots().GetScatter(0);
    // This roll passes and the next value picks jackpot 0, so a tick is sure to happen while the
    // round is being started.
    h().queue(Scatters::kTickerGenerator, 9999);
    h().queue(Scatters::kTickerGenerator, 0);
    h().tap("SpinButton");
    // Taken straight after the tap, before more frames can raise the jackpot again by chance.
    const int ticked = jackpots().GetScatter(0);
    settle();
    // Gives the round time to finish, since its record is looked up in the history next.
    h().wait(3);
    const platform::History& history = engine().history();
    ASSERT_GT(history.recentCount(), 0u);
    // The newest record has the highest index.
    const platform::PlayRecord& play = history.recent(history.recentCount() - 1);
    EXPECT_EQ(play.scene, "RidedEzar");
    EXPECT_TRUE(play.checkable) << "a queued tick made the round uncheckable";
    std::vector<platform::Random::Draw> draws;
    // Only the text before the last bar is parsed as the list of draws.
    ASSERT_TRUE(rounds::parseDraws(std::string_view(play.draws).substr(0, play.draws.rfind('|')), draws));
    ASSERT_FALSE(draws.empty());
    int ticks = 0;
    // A draw counts as a tick if it came from another generator than number 0, or if its range is
    // 1 to 10000, the range of the ticker's roll. The second test would catch a tick that had
    // strayed onto the reels' generator.
    for (const platform::Random::Draw& d : draws) ticks += d.generator != 0 || (d.lo == 1 && d.hi == 10000);
    EXPECT_EQ(ticks, 0) << "of " << draws.size() << " draws in the round";
    EXPECT_EQ(rounds::checkPlay(play, rounds::secretFor(play.serverHash)).result, rounds::CheckResult::matches);
    // Shows that the ticker really used the queued values; without it, a round in which no tick
    // happened would also pass with a count of zero.
    EXPECT_EQ(ticked, before + 1) << "the queued tick was not the ticker's";
}

TEST_F(Themed, LabelsAndButtonsFollowTheSlotsState) {
    slot().spinWithResult(quiet());
    // Labels and buttons catch up with the slot's state on the next frame, so one is run after
    // each change before anything is read.
    h().frames(1);
    EXPECT_EQ(h().textOf("won"), "GOOD LUCK!");
    EXPECT_EQ(h().textOf("winReadout"), "");
    for (const char* b : {"BetButton", "MaxBetButton"})
        EXPECT_FALSE(h().object(b).get<platform::Button>()->interactable) << b;
    // The spin button is left out of the disabled ones above because it turns into the stop button
    // while the reels run.
    EXPECT_EQ(h().object("SpinButton").get<platform::SpriteRenderer>()->sprite(), "slot_stop");
    settle();
    h().frames(1);
    EXPECT_EQ(h().textOf("won"), "");
    for (const char* b : {"BetButton", "MaxBetButton", "SpinButton"})
        EXPECT_TRUE(h().object(b).get<platform::Button>()->interactable) << b;
    h().tap("MaxBetButton");
    EXPECT_EQ(credits().betPerLine, 25);
    EXPECT_EQ(h().textOf("bet"), "25");
    // One line at 25 costs 25, so 10 coins can't cover the next spin.
    BalanceMemory::shared.balance = 10;  // less than the bet: the spin button goes off
    h().frames(1);
    EXPECT_FALSE(h().object("SpinButton").get<platform::Button>()->interactable);
}

TEST_F(Themed, JackpotLabelsAreGroupedCoinsWithoutDecimalsOrACurrencySign) {
    struct Case {
        int v;
        const char* text;
    };
    // The cases sit on both sides of the first separator, 999 and 1,000, and go on to two
    // separators and a negative amount, where the sign stays in front of the groups.
    for (const Case& c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{100000, "100,000"},
                          Case{1234567, "1,234,567"}, Case{-1500, "-1,500"}})
        EXPECT_EQ(RidedEzarGUI::coins(c.v), c.text);
    EXPECT_EQ(h().object("scatter5Coin").get<platform::SpriteRenderer>()->sprite(), "emoji:🪙");
}

// Opens the chooser with 500 coins both in memory and in the store, so the two copies agree before
// the scene loads.
class Chooser : public casino::testing::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        h().ads().interstitialLoaded = false;
        BalanceMemory::shared.balance = 500;  // as the lobby left it
        h().prefs().setFloat("Balance", 500);
        h().load("SlotChooser");
    }
    SlotManager& manager() { return *h().object("SlotManager").get<SlotManager>(); }
};

TEST_F(Chooser, EveryMachineLoadsOnTheChoosersMoneyAndExitPutsItAway) {
    EXPECT_EQ(manager().credits, 500.0f);
    EXPECT_EQ(&SlotManager::instance(), &manager());
    for (const char* caption : {"3-Reel 2D Slot", "5-Reel 2D Slot", "3-Reel Retro 2D Slot", "5-Reel Retro 2D Slot",
                                "Rivuvu Rezuzo", "3D Example"}) {
        SCOPED_TRACE(caption);
        h().tap(caption);
        // The machine is looked at one frame after the tap, when the chooser has had its turn to
        // build it and hide its own rows.
        h().frames(1);
        ASSERT_NE(manager().slot, nullptr);
        EXPECT_TRUE(manager().slot->built());
        EXPECT_FALSE(h().active("title"));
        EXPECT_FALSE(h().active("ChooserRows"));
        EXPECT_EQ(BalanceMemory::shared.balance, 500.0f);
        h().tap("Spin");
        h().wait(4);
        // Overwrites whatever the random spin left, so the amount to be put away on exit is known.
        BalanceMemory::shared.balance = 480;
        h().tap("Exit Slot");
        h().frames(1);
        EXPECT_EQ(manager().slot, nullptr);
        EXPECT_EQ(manager().credits, 480.0f);
        EXPECT_EQ(h().prefs().getFloat("Balance", 0), 480.0f);
        EXPECT_TRUE(h().active("title"));
        // All three copies of the money go back to 500, or the next machine would open on 480 and
        // fail the check above.
        manager().credits = 500;
        BalanceMemory::shared.balance = 500;
        h().prefs().setFloat("Balance", 500);
    }
    // Unlike the captions in the loop, this one leaves the chooser for a scene of its own.
    h().tap("Rided Ezar Slot!");
    h().frames(2);
    EXPECT_EQ(sceneName(), "RidedEzar");
    EXPECT_FALSE(SlotManager::shared.s_Instance);  // the old scene's chooser is forgotten
}

TEST_F(Chooser, MachineShowsTheBetASpinStakesAndWhatItWon) {
    h().tap("3D Example");
    h().frames(1);
    EXPECT_EQ(h().textOf("Readout"), "BET 1    WIN 0");
    auto* credits = manager().slot->gameObject().get<SlotCredits>();
    ASSERT_NE(credits, nullptr);
    // Written straight to the field, past the bet buttons, so the readout can only be right if it
    // reads the machine again.
    credits->betPerLine = 5;  // the figures follow the machine
    h().frames(1);
    EXPECT_EQ(h().textOf("Readout"), "BET 5    WIN 0");
    h().tap("Spin");
    h().wait(4);
    // The result of this spin isn't fixed, so the expected text is put together from the machine's
    // own figures.
    EXPECT_EQ(h().textOf("Readout"), fmt::format("BET {}    WIN {}", credits->totalBet(), credits->lastWin));
}

TEST_F(Chooser, MachineButtonsAreAFingerHigh) {
    for (const auto& row : SlotManager::rows())
        for (const SlotManager::Choice& c : row) {
            SCOPED_TRACE(c.caption);
            // The factor 100 brings the object's height to the scale of the limit, so 0.44 is the
            // smallest size that passes.
            EXPECT_GE(h().object(c.caption).size.y * 100, 44.0f);
        }
}

TEST(GuiRegistry, IndexesChildrenAndReportsWhatIsMissing) {
    casino::testing::Harness h(casino::testing::gameOptions());
    // A small scene built just for this test: A and B are panels below the root, and Label sits
    // one level deeper, inside A.
    h.engine().registry().add("Panels", 99, [](platform::Scene& s) {
        platform::GameObject& root = s.create("Root");
        root.add<GUIMgr>();
        platform::GameObject& a = s.create("A", &root);
        s.create("Label", &a).add<platform::Text>("hi");
        s.create("B", &root).add<platform::Button>();
    });
    h.load("Panels");
    GUIMgr* g = GUIMgr::ins();
    ASSERT_NE(g, nullptr);
    // Only the root's direct children, A and B, are indexed at the start; Label is reached by
    // addChildren, under its parent's key.
    EXPECT_TRUE(h.engine().log.contains("GUI indexed 2 items."));
    // The first call adds A/Label and the second finds the key taken, which is logged while the
    // entry stays usable.
    g->addChildren(*g->getUI("A"), "A");
    g->addChildren(*g->getUI("A"), "A");
    EXPECT_TRUE(h.engine().log.contains("key exists: A/Label"));
    ASSERT_NE(g->getText("A/Label"), nullptr);
    EXPECT_EQ(g->getText("A/Label")->text(), "hi");
    // An unknown key gives null and a log entry, so callers have to check the result.
    EXPECT_EQ(g->getButton("Nope"), nullptr);
    EXPECT_TRUE(h.engine().log.contains("key not found = Nope"));
    g->deactivatePanel("B");
    EXPECT_FALSE(g->getButton("B")->interactable);
    // Activating a panel must bring it in front of its sibling.
    g->activatePanel("A", 1);
    EXPECT_GT(g->getUI("A")->sortingOrder, g->getUI("B")->sortingOrder);
}

TEST(DisplayParts, ParticleShareTakesTurnsAndResetAnimationSpritePutsItBack) {
    casino::testing::Harness h(casino::testing::gameOptions());
    h.engine().registry().add("Parts", 99, [](platform::Scene& s) {
        platform::GameObject& root = s.create("Root");
        // Two emitters and two spots are paired by index; on each frame the next pair has its turn
        // and emits three particles.
        auto& share = root.add<ParticleShare>();
        share.emitAmount = 3;
        for (int i = 0; i < 2; ++i) {
            platform::GameObject& t = s.create("Spot" + std::to_string(i));
            t.localPosition = {static_cast<float>(i), 1};
            share.emitTransforms.push_back(&t);
            share.emitters.push_back(&s.create("Emitter" + std::to_string(i)).add<ParticleEmitter>());
        }
        platform::GameObject& spr = s.create("Sprite");
        spr.add<platform::SpriteRenderer>("slot_seven");
        spr.add<ResetAnimationSprite>();
    });
    h.load("Parts");  // one frame: emitter 0 emitted at spot 0
    h.frames(1);      // emitter 1 at spot 1
    EXPECT_EQ(h.object("Emitter0").get<ParticleEmitter>()->emitted, 3);
    EXPECT_EQ(h.object("Emitter1").get<ParticleEmitter>()->emitted, 3);
    EXPECT_EQ(h.object("Emitter1").worldPosition().x, 1.0f);
    // Switching the object off also clears the counts of its emitters.
    h.object("Root").setActive(false);
    EXPECT_EQ(h.object("Emitter0").get<ParticleEmitter>()->emitted, 0);
    // Changes the sprite first, so that switching the object off has something to undo; it must
    // return to the one the renderer was created with.
    h.object("Sprite").get<platform::SpriteRenderer>()->setSprite("slot_bar");
    h.object("Sprite").setActive(false);
    EXPECT_EQ(h.object("Sprite").get<platform::SpriteRenderer>()->sprite(), "slot_seven");
}

}  // namespace
}  // namespace casino::slot
