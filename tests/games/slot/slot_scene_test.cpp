// The test machine in a scene, through the harness: spins with prescribed results, the state
// machine and its events, re-entrant listeners, the money flow, the win show with its boxes,
// the pay lines, and the configuration errors the running machine reports.
//
// Sections: fixture, spins and states, money, re-entrant listeners, win show, lines,
// configuration errors.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/wallet/balance_memory.h"
#include "games/slot/core/slot.h"
#include "games/slot/core/slot_builder.h"
#include "games/slot/core/slot_compute.h"
#include "games/slot/core/slot_credits.h"
#include "games/slot/core/slot_lines.h"
#include "games/slot/core/slot_reel.h"
#include "games/slot/core/slot_wins.h"
#include "platform/ui.h"
#include "support/casino_harness.h"
#include "test_machine.h"

namespace casino::slot {
namespace {

using testing::kCherry;
using testing::kLemon;
using testing::kStar;
using testing::kWild;

// Short names keep the grids readable. A ResultGrid lists reels first, each top-down, so {C, S, L}
// is one reel with the cherry on the top row.
constexpr int C = kCherry, L = kLemon, W = kWild, S = kStar;

/// Cherries across the middle line: 3 matches, pays 10 per unit of bet per line.
const ResultGrid kMiddleCherries = {{L, C, L}, {L, C, L}, {L, C, L}};
const ResultGrid kNothing = {{L, L, L}, {W, W, W}, {L, L, L}};

// ---------------------------------------------------------------- fixture

class SlotScene : public casino::testing::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        BalanceMemory::shared.balance = 100;
        // The builder reads machine_ when the scene is loaded, not when it is registered, so
        // open() can swap in a patched machine before each load.
        engine().registry().add("SlotTest", 900, [this](platform::Scene& s) { buildSlot(s, machine_); });
    }
    /// Opens the scene with the test machine, `patch` merged into its file first.
    void open(std::string_view patch = "{}") {
        machine_ = testing::testMachine(patch);
        h().load("SlotTest");
        // Start-up messages are taken here, yet logged() still finds them, which the tests of
        // configuration and restored settings rely on.
        engine().log.takeNew();
    }
    Slot& slot() { return *h().object("Slot").get<Slot>(); }
    SlotCredits& credits() { return *h().object("Slot").get<SlotCredits>(); }
    SlotWins& wins() { return *h().object("Slot").get<SlotWins>(); }
    SlotCompute& compute() { return *h().object("Slot").get<SlotCompute>(); }
    float balance() const { return BalanceMemory::shared.balance; }

    /// Frames until the reels rest (at most 5 s of simulated time).
    void settle() {
        // A frame is 1/60 s, so 300 frames are the 5 s limit. Both moving states are waited out,
        // whether the spin then ends in ready or playingwins.
        for (int i = 0; i < 300 && (slot().state == SlotState::spinning || slot().state == SlotState::snapping); ++i)
            h().frames(1);
        // A failed ASSERT leaves only settle(), not the test that called it, so later checks still
        // run and may fail as well.
        ASSERT_NE(slot().state, SlotState::spinning);
        ASSERT_NE(slot().state, SlotState::snapping);
    }
    void spinWith(const ResultGrid& g) {
        slot().spinWithResult(g);
        settle();
    }
    bool logged(std::string_view needle) { return engine().log.contains(needle); }

    /// Records events as short lines, in order.
    std::vector<std::string> events;
    // Called after open() so that start-up leaves nothing in the list. Handlers append as the
    // events are raised, so comparing lists checks the order too.
    void record() {
        Slot::OnSlotStateChangeFrom.subscribe(
            [this](SlotState s) { events.push_back("from " + std::string(to_string(s))); });
        Slot::OnSlotStateChangeTo.subscribe(
            [this](SlotState s) { events.push_back("to " + std::string(to_string(s))); });
        Slot::OnSpinBegin.subscribe(
            [this](SlotWinData* w) { events.push_back(w ? "begin (showing a win)" : "begin"); });
        Slot::OnSpinInsufficentCredits.subscribe([this] { events.push_back("insufficient"); });
        Slot::OnSpinSnap.subscribe([this] { events.push_back("snap"); });
        Slot::OnReelLand.subscribe([this](int r) { events.push_back("land " + std::to_string(r)); });
        // Reads the state at the moment of the event, which shows that OnSpinDone is raised before
        // the machine leaves spinning.
        Slot::OnSpinDone.subscribe([this](int won, int bet) {
            events.push_back("done " + std::to_string(won) + "/" + std::to_string(bet) + " in " +
                             std::string(to_string(slot().state)));
        });
        Slot::OnSpinDoneNoWins.subscribe([this] { events.push_back("no wins"); });
        Slot::OnBeginCreditWinCountOff.subscribe([this](int a) { events.push_back("count " + std::to_string(a)); });
        Slot::OnAllWinsComputed.subscribe([this](const SlotWinSpin& s, int x) {
            events.push_back("all " + std::to_string(s.totalWonAdjusted) + " x" + std::to_string(x));
        });
    }
    std::vector<std::string> take() {
        std::vector<std::string> e;
        e.swap(events);
        return e;
    }

    SlotMachine machine_;
};

// ---------------------------------------------------------------- spins and states

TEST_F(SlotScene, StartUpBuildsReelsPoolsAndDefaults) {
    open(R"({"betsPerLine": []})");
    EXPECT_EQ(slot().state, SlotState::ready);
    ASSERT_EQ(slot().reels.size(), 3u);
    EXPECT_TRUE(h().tryObject("Slot/Reel3"));
    ASSERT_EQ(slot().betsPerLine.size(), 1u);  // an empty list gets one step {1, true}
    EXPECT_EQ(slot().betsPerLine[0].value, 1);
    EXPECT_TRUE(slot().betsPerLine[0].canBet);
    EXPECT_EQ(slot().displayLineBoxes, 3);
    EXPECT_EQ(slot().frozenPositions, ResultGrid(5, std::vector<int>(4, -1)));
    // Each pool list holds reels x rows instances minus those on the reels.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(static_cast<int>(slot().pool[static_cast<size_t>(i)].size()),
                  15 - slot().getSymbolCountCurrentlyTotal(i))
            << i;
}

TEST_F(SlotScene, APrescribedSpinLandsItsGridAndPaysAfterTheCountUp) {
    open();
    record();
    slot().spinWithResult(kMiddleCherries);
    EXPECT_EQ(balance(), 99);
    // settle() stops on the frame in which the state becomes playingwins, before the count-up has
    // run out, so the win can still be seen in the queue.
    settle();
    EXPECT_EQ(slot().getResultArray(), kMiddleCherries);
    // OnReelLand counts reels from 1. The done event comes before the state change, and the
    // count-up begins before OnAllWinsComputed, so listeners to these see different stages of the
    // same spin end.
    EXPECT_EQ(take(), (std::vector<std::string>{"begin", "from ready", "to spinning", "land 1", "land 2", "land 3",
                                                "done 10/1 in spinning", "from spinning", "to playingwins", "count 10",
                                                "all 10 x10"}));
    ASSERT_EQ(compute().lineResultData.size(), 1u);
    const SlotWinData& w = *compute().lineResultData[0];
    EXPECT_EQ(w.readout, "3 CHERRIES ON LINE 1 PAYS 10");
    EXPECT_EQ(w.symbols.size(), 3u);
    EXPECT_EQ(credits().queue, 10);
    EXPECT_EQ(balance(), 99);  // the win lands when the count-up ends
    // Ten credits count up in 0.3 s, so 0.35 s is just past the end: 99 + 10.
    h().wait(0.35);
    EXPECT_EQ(balance(), 109);
    EXPECT_EQ(credits().queue, 0);
    EXPECT_EQ(credits().totalIn, 1);
    EXPECT_EQ(credits().totalOut, 10);
}

TEST_F(SlotScene, SpinRequestsByState) {
    open();
    record();
    slot().spin();
    EXPECT_EQ(slot().state, SlotState::spinning);
    take();
    slot().spin();  // a second request snaps
    EXPECT_EQ(slot().state, SlotState::snapping);
    EXPECT_EQ(take(), (std::vector<std::string>{"snap", "from spinning", "to snapping"}));
    const float before = balance();
    slot().spin();  // ignored while snapping
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(balance(), before);
    settle();
    take();

    spinWith(kMiddleCherries);
    ASSERT_EQ(slot().state, SlotState::playingwins);
    h().frames(1);  // the show starts with the next frame
    take();
    // The request first ends the show, passing through ready, and only then begins. OnSpinBegin
    // gets a win pointer here, unlike on a spin started with no win on show.
    slot().spin();  // from the win show straight into the next spin
    const auto e = take();
    ASSERT_GE(e.size(), 5u);
    EXPECT_EQ((std::vector<std::string>(e.begin(), e.begin() + 5)),
              (std::vector<std::string>{"from playingwins", "to ready", "begin (showing a win)", "from ready",
                                        "to spinning"}));
}

TEST_F(SlotScene, ASnapEndsEveryReelWithinAFewSteps) {
    open(R"({"spinTimeIncPerReel": 2.0})");  // reels of 1, 3 and 5 seconds
    slot().spinWithResult(kMiddleCherries);
    h().frames(2);
    // Left alone, the last reel would turn for 5 s; stopping within 0.5 s can only come from the
    // snap, and the prescribed grid must survive it.
    slot().snap();
    h().wait(0.5);
    EXPECT_EQ(slot().state, SlotState::playingwins);
    EXPECT_EQ(slot().getResultArray(), kMiddleCherries);
}

TEST_F(SlotScene, FreeSpinsNeedNoMoneyAndARefusedSpinLeavesTheCounter) {
    BalanceMemory::shared.balance = 0;
    open();
    record();
    // Used up by the spin itself: the counter falls from 1 to 0 and no bet is taken, so a balance
    // of 0 is enough.
    Slot::shared.FSCount = 1;
    slot().spinWithResult(kNothing);
    EXPECT_EQ(Slot::shared.FSCount, 0);
    EXPECT_EQ(slot().state, SlotState::spinning);
    settle();
    take();
    // With no free spin and no money the request is refused before any state change, and the
    // counter stays at 0 instead of falling to -1.
    slot().spin();
    EXPECT_EQ(take(), std::vector<std::string>{"insufficient"});
    EXPECT_EQ(slot().state, SlotState::ready);
    EXPECT_EQ(Slot::shared.FSCount, 0);
}

TEST_F(SlotScene, AWinAdjustedToZeroEndsTheSpinWithoutAWin) {
    open();
    record();
    // Listeners get the win by reference and may lower paid. The computed total keeps 10, but the
    // adjusted total is 0, and that one decides between playingwins and ready.
    Slot::OnLineWinComputed.subscribe([](SlotWinData& w) { w.paid = 0; });
    spinWith(kMiddleCherries);
    EXPECT_EQ(slot().state, SlotState::ready);
    const auto e = take();
    EXPECT_EQ(e.back(), "all 0 x0");
    EXPECT_EQ(e[e.size() - 2], "no wins");
    EXPECT_EQ(compute().lineResultData.size(), 1u);  // the record stays
    EXPECT_EQ(compute().slotWinSpin.totalWon, 10);
    EXPECT_EQ(balance(), 99);
}

TEST_F(SlotScene, PrescribedResultsAreCheckedAndLateResultsLand) {
    open();
    // 9 is no symbol of this machine. The check comes before the bet is taken, so the balance
    // stays at 100.
    slot().spinWithResult({{L, C, 9}, {L, C, L}, {L, C, L}});
    EXPECT_EQ(slot().state, SlotState::ready);
    EXPECT_EQ(balance(), 100);
    EXPECT_TRUE(logged("spinWithResult"));

    slot().supplyResultToSpin(kNothing);
    EXPECT_TRUE(logged("Call spinWaitForResult first"));

    slot().spinWaitForResult();
    h().wait(2.0);
    EXPECT_EQ(slot().state, SlotState::spinning);  // keeps turning until the result arrives
    slot().supplyResultToSpin(kMiddleCherries);
    settle();
    EXPECT_EQ(slot().getResultArray(), kMiddleCherries);
}

TEST_F(SlotScene, ScattersAreCountedAsReelsStopAndTheSecondOneAnticipatesTheLastReel) {
    open();
    std::vector<int> landed, hits, anticipatedAfter, lands;
    // Reports each scatter as its reel stops: the count is 1 after the first reel and 2 after the
    // second; the third has none, so nothing follows.
    Slot::OnScatterSymbolLanded.subscribe([&](platform::GameObject* o, int count) {
        EXPECT_EQ(o->name(), "Scatter(Clone)");
        landed.push_back(count);
    });
    Slot::OnScatterSymbolHit.subscribe([&](const SlotScatterHitData& h) {
        EXPECT_EQ(h.setName, "Stars");
        hits.push_back(h.hits);
    });
    // Raised once, when the second star is down: two stars can still become the three that pay on
    // the last reel.
    Slot::OnAnticipationScatterBegin.subscribe(
        [&](const SlotScatterHitData& h) { anticipatedAfter.push_back(h.reel); });
    slot().spinWithResult({{S, L, L}, {L, S, L}, {L, L, L}});
    settle();
    EXPECT_EQ(landed, (std::vector<int>{1, 2}));  // the landing reel's own scatter included
    EXPECT_EQ(hits, (std::vector<int>{1, 2}));    // the running count
    EXPECT_EQ(anticipatedAfter, std::vector<int>{2});
    for (const auto& set : slot().symbolSets)
        if (set.typeofSet == SetsType::scatter) {
            EXPECT_EQ(set.scatterCount, 2);
        }
    EXPECT_EQ(slot().state, SlotState::ready);  // two stars pay nothing
}

// ---------------------------------------------------------------- money

TEST_F(SlotScene, BetsAndCountUps) {
    open();
    struct Case {
        int amount;
        float seconds;
    };
    // The cases fit 0.05 s per credit with a ceiling of 0.3 s: 3 x 0.05 = 0.15, and 6 already
    // reaches the ceiling, so 40 takes no longer.
    for (const Case c : {Case{1, 0.05f}, Case{3, 0.15f}, Case{6, 0.3f}, Case{40, 0.3f}}) {
        SCOPED_TRACE(c.amount);
        EXPECT_FLOAT_EQ(SlotCredits::winCountDuration(c.amount), c.seconds);
    }
    // These fit amount / 2000 with a floor of 2 s: 5000 gives 2.5 and 6000 gives 3, while 1000
    // would give 0.5 and is raised to 2.
    for (const Case c : {Case{1000, 2.0f}, Case{5000, 2.5f}, Case{6000, 3.0f}, Case{10, 2.0f}}) {
        SCOPED_TRACE(c.amount);
        EXPECT_FLOAT_EQ(SlotCredits::bonusCountDuration(c.amount), c.seconds);
    }

    // A pending win counts towards the credits, and a bet first lands it in the balance.
    BalanceMemory::shared.balance = 0;
    credits().linesPlayed = 1;
    credits().betPerLine = 10;
    // The bet of 1 line x 10 equals the pending win. With nothing in the balance it can be placed
    // only by landing the queue first, which ends at 0 + 10 - 10 = 0, so the second bet fails.
    credits().awardWin(10);
    EXPECT_TRUE(credits().canPlaceBet());
    EXPECT_TRUE(credits().placeBet());
    EXPECT_EQ(balance(), 0);
    EXPECT_EQ(credits().queue, 0);
    EXPECT_FALSE(credits().placeBet());
}

TEST_F(SlotScene, BetAndLineSteppingWrapAndSkipStepsThatCannotBeChosen) {
    open(R"({"betsPerLine": [{"value": 1}, {"value": 2, "canBet": false}, {"value": 5}]})");
    // From 1 the step 2 is skipped for 5, the next step wraps to 1, and stepping down from there
    // wraps to 5.
    credits().incBetPerLine();
    EXPECT_EQ(credits().betPerLine, 5);
    credits().incBetPerLine();
    EXPECT_EQ(credits().betPerLine, 1);
    credits().decBetPerLine();
    EXPECT_EQ(credits().betPerLine, 5);

    // Lines run from 1 to 3 and wrap both ways: up from 3 gives 1, down from 1 gives 3. The
    // objects count from 0, so the third line is Line2.
    credits().linesPlayed = 3;
    credits().incLinesPlayed();
    EXPECT_EQ(credits().linesPlayed, 1);
    credits().decLinesPlayed();
    EXPECT_EQ(credits().linesPlayed, 3);
    EXPECT_TRUE(h().active("Slot/Lines/Line2"));

    // Saved under the slot object's name.
    EXPECT_EQ(h().prefs().getInt("Slot_betPerLineIndex", -1), 2);
    EXPECT_EQ(h().prefs().getInt("Slot_betPerLine", -1), 5);
    EXPECT_EQ(h().prefs().getInt("Slot_linesPlayed", -1), 3);
    EXPECT_EQ(h().prefs().getInt("Slot_betsPerLine1", -1), 0);

    slot().spin();
    credits().incLinesPlayed();  // while spinning: only saved
    EXPECT_EQ(credits().linesPlayed, 3);
}

TEST_F(SlotScene, SettingsComeBackFromTheStore) {
    // Written before open(), because settings are read back at start-up. The stored balance of 55
    // replaces the 100 from SetUp().
    h().prefs().setInt("Slot_betPerLineIndex", 1);
    h().prefs().setInt("Slot_linesPlayed", 9);
    h().prefs().setInt("Slot_betsPerLine2", 0);
    h().prefs().setFloat("Balance", 55);
    open();
    EXPECT_EQ(credits().betPerLine, 2);
    EXPECT_EQ(credits().linesPlayed, 3);  // no more than the lines there are
    EXPECT_FALSE(slot().betsPerLine[2].canBet);
    EXPECT_EQ(balance(), 55);
    EXPECT_TRUE(logged("restoring slot settings"));
}

TEST_F(SlotScene, WithoutPersistenceADefaultBetIndexPastTheStepsIsReported) {
    open(R"({"credits": {"persistant": false, "betPerLineDefaultIndex": 7}})");
    EXPECT_EQ(credits().betPerLine, 1);
    EXPECT_TRUE(logged("Your machine default bet per line index is greater than the actual bets per line"));
}

TEST_F(SlotScene, ChangingLinesDuringTheShowClearsItButChangingTheBetLeavesTheBoxes) {
    open();
    credits().linesPlayed = 2;
    spinWith(kMiddleCherries);
    h().frames(2);
    ASSERT_FALSE(wins().winboxes.empty());
    // Both steppers end the show and return to ready; only the change of lines also removes the
    // boxes.
    credits().incBetPerLine();
    EXPECT_EQ(slot().state, SlotState::ready);
    EXPECT_FALSE(wins().winboxes.empty());  // frozen on screen until the next spin

    spinWith(kMiddleCherries);
    h().frames(2);
    ASSERT_FALSE(wins().winboxes.empty());
    credits().incLinesPlayed();
    EXPECT_EQ(slot().state, SlotState::ready);
    EXPECT_TRUE(wins().winboxes.empty());
    EXPECT_EQ(wins().currentWin, nullptr);
}

// ---------------------------------------------------------------- re-entrant listeners

TEST_F(SlotScene, ListenersMaySpinFromInsideTheEndOfASpinAndTheWinCycle) {
    open();
    // The counter goes from 4 to 3 with the first spin, then to 2 and 1 from the no-wins listener,
    // the last of these being the cherries. Their win is shown once, and the cycle listener spends
    // the final free spin. That makes four begins, three spins without a win and one cycle.
    Slot::shared.FSCount = 4;
    int noWins = 0, cycles = 0, begins = 0;
    Slot::OnSpinBegin.subscribe([&](SlotWinData*) { ++begins; });
    Slot::OnSpinDoneNoWins.subscribe([&] {
        ++noWins;
        // Reads the counter before the new spin lowers it, so 2 selects the third of the four
        // spins.
        if (Slot::shared.FSCount > 0) slot().spinWithResult(Slot::shared.FSCount == 2 ? kMiddleCherries : kNothing);
    });
    Slot::OnWinDisplayedCycle.subscribe([&](int) {
        ++cycles;
        if (Slot::shared.FSCount > 0) slot().spinWithResult(kNothing);
    });
    slot().spinWithResult(kNothing);
    // Runs until the free spins are used up and the machine rests; the limit of 480 frames, 8 s,
    // stops a machine that never does.
    for (int i = 0; i < 8 * 60 && (Slot::shared.FSCount > 0 || slot().state != SlotState::ready); ++i) h().frames(1);
    EXPECT_EQ(Slot::shared.FSCount, 0);
    EXPECT_EQ(begins, 4);
    EXPECT_EQ(cycles, 1);  // the winning spin showed its win once, then the next spin began
    EXPECT_EQ(noWins, 3);
    EXPECT_EQ(slot().state, SlotState::ready);
    EXPECT_EQ(balance(), 100 + 10);
    // The ending spin's last reel did not count its scatters into the new spin.
    for (const auto& s : slot().symbolSets) EXPECT_EQ(s.scatterCount, 0);
}

// ---------------------------------------------------------------- win show

TEST_F(SlotScene, OneWinIsShownPausedAndShownAgainWithCycleCounts) {
    open();
    std::vector<bool> firsts;
    std::vector<int> cycles;
    Slot::OnLineWinDisplayed.subscribe([&](SlotWinData&, bool first) { firsts.push_back(first); });
    Slot::OnWinDisplayedCycle.subscribe([&](int n) { cycles.push_back(n); });
    int pauses = 0;
    Slot::OnBeginDelayBetweenLineWinDisplayed.subscribe([&](SlotWinData&) { ++pauses; });
    spinWith(kMiddleCherries);
    h().frames(1);
    EXPECT_EQ(wins().playingstate, PlayingWinsState::playing);
    EXPECT_EQ(wins().winboxes.size(), 3u);  // cherries and lemons carry a win box; 3 matches on 3 reels
    EXPECT_TRUE(wins().lineboxes.empty());
    // One round is about 2 s shown plus 0.25 s of pause. The waits reach 1.9 s (still shown), 2.1
    // s (pausing) and 2.4 s (first cycle counted).
    h().wait(1.9);
    EXPECT_EQ(pauses, 0);
    h().wait(0.2);  // about 2 seconds shown
    EXPECT_EQ(pauses, 1);
    EXPECT_TRUE(wins().winboxes.empty());
    h().wait(0.3);  // about 0.25 s of pause
    EXPECT_EQ(cycles, std::vector<int>{1});
    // Two more rounds end at about 4.5 s and 6.75 s, both before the 7 s reached here, so the
    // count stands at 3.
    h().wait(2.3 * 2);
    EXPECT_EQ(cycles, (std::vector<int>{1, 2, 3}));
    ASSERT_GE(firsts.size(), 3u);
    EXPECT_TRUE(firsts[0]);
    EXPECT_FALSE(firsts[1]);
    EXPECT_FALSE(firsts[2]);
}

TEST_F(SlotScene, BoxesFollowTheKindOfWin) {
    open();
    credits().linesPlayed = 2;
    // Two cherries on the top line (pays 2) and three stars (scatter, pays 5).
    spinWith({{C, S, L}, {C, S, L}, {L, S, L}});
    h().frames(1);
    ASSERT_EQ(compute().lineResultData.size(), 2u);
    ASSERT_EQ(wins().currentWin, compute().lineResultData[0].get());
    // The two matched cherries get win boxes; the lemon that completes the line gets a line box
    // instead.
    EXPECT_EQ(wins().winboxes.size(), 2u);
    EXPECT_EQ(wins().lineboxes.size(), 1u);  // the third cell of the line
    h().wait(2.4);
    ASSERT_EQ(wins().currentWin, compute().lineResultData[1].get());
    EXPECT_EQ(wins().currentWin->readout, "3 STARS SCATTER PAYS 5");
    EXPECT_TRUE(wins().winboxes.empty());  // the scatter symbol has no win box
    EXPECT_TRUE(wins().lineboxes.empty());
}

// ---------------------------------------------------------------- lines

TEST_F(SlotScene, EachPayLineIsTwoPolylinesOrFourWithAnOutline) {
    // A stroke width of 0 leaves out the outline and halves the children from 4 to 2.
    for (const char* patch : {R"({"lines_style": {"strokeWidth": 0}})", "{}"}) {
        SCOPED_TRACE(patch);
        open(patch);
        const size_t expected = std::string_view(patch) == "{}" ? 4u : 2u;
        EXPECT_EQ(h().object("Slot/Lines/Line0").children().size(), expected);
        EXPECT_FALSE(h().active("Slot/Lines/Line0"));
        auto& lines = *h().object("Slot").get<SlotLines>();
        // Valid lines are 0 to 2; an index on either side must not light the first line.
        lines.ShowOneLine(-1);
        lines.ShowOneLine(3);
        EXPECT_FALSE(h().active("Slot/Lines/Line0"));
        lines.ShowOneLine(1);
        EXPECT_TRUE(h().active("Slot/Lines/Line1"));
        h().load("Main");
    }
}

// ---------------------------------------------------------------- configuration errors

TEST_F(SlotScene, ConfigurationErrorsAreLoggedUnlessDebugModeIsOff) {
    for (bool debug : {true, false}) {
        SCOPED_TRACE(debug);
        open(debug ? R"({"lines": []})" : R"({"lines": [], "debugMode": false})");
        spinWith(kMiddleCherries);
        EXPECT_EQ(slot().state, SlotState::ready);  // the spin pays nothing either way
        EXPECT_EQ(logged("ERROR: You must define at least 1 payline in Payline Setup"), debug);
        // logged() searches the whole log, so the message of the first round would otherwise still
        // be found in the second, where it must be absent.
        engine().log.clear();
        h().load("Main");
    }
}

TEST_F(SlotScene, AMachineWithoutSymbolsReportsItAndNeverSpins) {
    open(R"({"symbols": [], "sets": []})");
    EXPECT_TRUE(logged("ERROR: You must specify at least one reel symbol in Symbol Setup."));
    // Refused without a bet: the state and the balance of 100 stay as they were.
    slot().spin();
    EXPECT_EQ(slot().state, SlotState::ready);
    EXPECT_EQ(balance(), 100);
}

}  // namespace
}  // namespace casino::slot
