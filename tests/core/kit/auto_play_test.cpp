// Auto-play through the harness: the panel's fields and their refusals, each stop rule on the
// exact round it names, a touch that takes over, and a stake the game refuses. The dice's
// LESS stands for every game here: it settles at the tap from two queued draws (the roll and
// its confirmation), and its after-play chance is drawn before the next round starts, so a
// round's draws can be queued as a block.

#include "core/kit/auto_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/limits/limits.h"
#include "core/rounds/check.h"
#include "core/rounds/rounds.h"
#include "core/store_keys.h"
#include "core/wallet/balance_memory.h"
#include "support/casino_harness.h"

namespace casino::kit {
namespace {

/// A round of LESS at a chance of 50 and a bet of 10: a roll of 1 wins (+10), 100 loses.
enum Round : char { W = 'W', L = 'L' };

class AutoPlayTest : public testing::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        h().ads().interstitialLoaded = false;
        h().load("Nvuti");
        h().wait(1.1);  // the scene's own start-up chance is drawn a second in
        BalanceMemory::shared.balance = 100;
    }
    static float balance() { return BalanceMemory::shared.balance; }
    AutoPlay& autoPlay() { return *h().object(kAutoButton).get<AutoPlay>(); }

    /// Queues the draws of one LESS round: the roll, the confirmation of a hit, the ad chance.
    void queueRound(Round r) {
        if (r == W) h().rng({1, 50, 1000});
        else h().rng({100, 1000});
    }
    /// The player's own LESS round, which makes LESS the choice auto-play repeats.
    void playLessByHand(Round r) {
        queueRound(r);
        h().tap("Less");
        h().wait(0.5);
    }
    /// Opens the panel, types the fields given (empty: left as stored) and taps START.
    void startWith(const std::vector<std::string>& fields) {
        h().tap(kAutoButton);
        ASSERT_TRUE(h().active(kAutoPanel));
        for (size_t i = 0; i < fields.size(); ++i)
            if (!fields[i].empty()) h().text(kAutoFieldTable[i].name, fields[i]);
        h().tap(kAutoStart);
    }
    /// Queues `rounds` and lets them play out, with time to spare.
    void play(const std::string& rounds) {
        for (char r : rounds) queueRound(static_cast<Round>(r));
        h().wait(0.2 + 0.6 * static_cast<double>(rounds.size()));
    }
};

TEST_F(AutoPlayTest, EachRuleStopsOnTheRoundItNames) {
    struct Case {
        const char* what;
        std::vector<std::string> fields;  // rounds, loss, win, floor, big win
        std::string rounds;               // the outcomes queued, more than the rule lets play
        int played;
        AutoStop why;
    };
    const Case cases[] = {
        {"after N rounds", {"3", "1000"}, "LWLWW", 3, AutoStop::Rounds},
        {"the loss reaches L", {"10", "20"}, "WLLLW", 4, AutoStop::LossLimit},
        {"the win reaches W", {"10", "100", "20"}, "WLWWL", 4, AutoStop::WinLimit},
        {"the balance falls below F (80 is not below 80)", {"10", "100", "", "80"}, "LLLW", 3, AutoStop::BalanceFloor},
        {"one win exceeds X", {"10", "100", "", "", "9"}, "LLWL", 3, AutoStop::BigWin},
        {"a win of exactly X does not stop", {"4", "100", "", "", "10"}, "WWLLW", 4, AutoStop::Rounds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();  // a fresh scene, store and balance for every case
        SetUp();
        playLessByHand(L);
        BalanceMemory::shared.balance = 100;
        startWith(c.fields);
        ASSERT_TRUE(autoPlay().running()) << h().textOf(kAutoMessage);
        play(c.rounds);
        EXPECT_FALSE(autoPlay().running());
        EXPECT_EQ(autoPlay().played(), c.played);
        EXPECT_EQ(autoPlay().stopped(), c.why);
        // Nothing played past the stop: the balance is the played rounds' sum.
        int net = 0;
        for (int i = 0; i < c.played; ++i) net += c.rounds[static_cast<size_t>(i)] == W ? 10 : -10;
        EXPECT_FLOAT_EQ(balance(), 100.0f + static_cast<float>(net));
        EXPECT_EQ(h().textOf(kAutoButtonCaption), "AUTO");
    }
}

TEST_F(AutoPlayTest, ButtonReadsStopAndCountsDownWhileRunning) {
    playLessByHand(L);
    startWith({"5", "1000"});
    EXPECT_EQ(h().textOf(kAutoButtonCaption), "STOP");
    EXPECT_EQ(h().textOf(kAutoLeft), "5 LEFT");
    play("LL");
    EXPECT_EQ(h().textOf(kAutoLeft), "3 LEFT");
    EXPECT_FALSE(h().active(kAutoPanel));
}

TEST_F(AutoPlayTest, AnyTouchStopsAtOnceAndTheStopButtonDoesNotReopenThePanel) {
    for (const char* touched : {"InpField", kAutoButton.data()}) {
        SCOPED_TRACE(touched);
        TearDown();
        SetUp();
        playLessByHand(L);
        startWith({"10", "1000"});
        play("LL");
        ASSERT_EQ(autoPlay().played(), 2);
        h().tap(touched);
        EXPECT_FALSE(autoPlay().running());
        EXPECT_EQ(autoPlay().stopped(), AutoStop::Touch);
        EXPECT_FALSE(h().active(kAutoPanel));
        const float after = balance();
        h().wait(3);
        EXPECT_EQ(autoPlay().played(), 2);
        EXPECT_EQ(balance(), after);
    }
}

TEST_F(AutoPlayTest, NothingPlaysUnderAnAdvertisement) {
    playLessByHand(L);
    h().ads().holdVideos = true;
    startWith({"10", "1000"});
    play("L");
    ASSERT_EQ(autoPlay().played(), 1);
    h().ads().interstitialLoaded = true;
    h().ads().showInterstitial();
    ASSERT_TRUE(h().ads().overlayOnScreen());
    const float before = balance();
    h().wait(3);
    EXPECT_EQ(autoPlay().played(), 1);
    EXPECT_EQ(balance(), before);
    EXPECT_TRUE(autoPlay().running());
    h().ads().closeAd();
    play("W");
    EXPECT_EQ(autoPlay().played(), 2);
}

TEST_F(AutoPlayTest, RefusedStakeStopsItWithTheGamesOwnReason) {
    playLessByHand(L);
    BalanceMemory::shared.balance = 25;
    startWith({"10", "1000"});
    play("LL");
    h().frames(40);
    EXPECT_FALSE(autoPlay().running());
    EXPECT_EQ(autoPlay().stopped(), AutoStop::Refused);
    EXPECT_EQ(autoPlay().played(), 2);
    EXPECT_FLOAT_EQ(balance(), 5);
    // The game's own reason stays on the notice line.
    EXPECT_NE(h().textOf("PlayNotice").find("balance"), std::string::npos) << h().textOf("PlayNotice");
}

TEST_F(AutoPlayTest, PlayersLimitsAndADueRealityCheckStopIt) {
    for (bool reality : {false, true}) {
        SCOPED_TRACE(reality ? "reality check due" : "daily loss limit reached");
        TearDown();
        SetUp();
        atLocalNoon();  // the day's losses must stay on one day
        if (reality) h().prefs().setString(keys::kRealityCheckMinutes, "15");
        else h().prefs().setString(keys::kDailyLossLimit, "30");
        playLessByHand(L);  // the day's loss: 10
        startWith({"10", "1000"});
        play("LL");  // 30: the limit is reached, and the next stake is refused
        if (reality) limits::State::shared.lastRealityCheck -= 16 * 60;
        h().wait(1.5);
        EXPECT_FALSE(autoPlay().running());
        EXPECT_EQ(autoPlay().stopped(), AutoStop::Refused);
        EXPECT_EQ(autoPlay().played(), 2);
        EXPECT_TRUE(h().active(reality ? limits::kRealityPanel : limits::kRefusalPanel));
    }
}

TEST_F(AutoPlayTest, StartNeedsRoundsAndALossLimit) {
    for (const std::vector<std::string>& fields : std::vector<std::vector<std::string>>{{}, {"10"}, {"", "50"}}) {
        TearDown();
        SetUp();
        startWith(fields);
        EXPECT_FALSE(autoPlay().running());
        EXPECT_TRUE(h().active(kAutoPanel));
        EXPECT_EQ(h().textOf(kAutoMessage), kAutoNeedRules);
    }
}

TEST_F(AutoPlayTest, OutOfRangeFieldIsRefusedAndTheStoredValueKept) {
    startWith({"10", "50"});
    ASSERT_TRUE(autoPlay().running());
    h().tap("InpField");  // stop
    h().tap(kAutoButton);
    EXPECT_EQ(h().textOf("AutoRounds"), "10");
    struct Bad {
        int field;
        const char* text;
    };
    const Bad bads[] = {{0, "0"}, {0, "10001"}, {0, "3.5"}, {0, "-2"}, {1, "abc"}, {1, "10000001"}, {3, " 0 "}};
    for (const Bad& b : bads) {
        SCOPED_TRACE(b.text);
        h().text(kAutoFieldTable[b.field].name, b.text);
        EXPECT_NE(h().textOf(kAutoMessage).find("whole number"), std::string::npos);
    }
    EXPECT_EQ(h().prefs().getString(keys::kAutoRounds), "10");
    EXPECT_EQ(h().prefs().getString(keys::kAutoLoss), "50");
    EXPECT_FALSE(h().prefs().hasKey(keys::kAutoFloor));
    // A field still showing a refused text blocks START, even with good stored values.
    h().tap(kAutoStart);
    EXPECT_FALSE(autoPlay().running());
    EXPECT_EQ(h().textOf(kAutoMessage), kAutoFixField);
    // Emptying an optional field turns its rule off; the edges of the range are taken.
    h().text("AutoFloor", "");
    h().text("AutoRounds", "10000");
    h().text("AutoLoss", "10000000");
    EXPECT_EQ(h().textOf(kAutoMessage), "");
    EXPECT_EQ(storedAutoRules().rounds, 10000);
    EXPECT_EQ(storedAutoRules().loss, 10'000'000);
}

TEST_F(AutoPlayTest, DamagedStoredRuleReadsAsOffWithOneLogLine) {
    h().prefs().setString(keys::kAutoRounds, "many");
    EXPECT_EQ(storedAutoRules().rounds, 0);
    EXPECT_EQ(storedAutoRules().rounds, 0);
    int lines = 0;
    for (const auto& l : engine().log.lines()) lines += l.text.find("AutoRounds") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(AutoPlayTest, RoundsPlayedAutomaticallyMatchTheSameRoundsTapped) {
    // The same seed and outcomes by hand and by auto-play: the same balance and history.
    auto run = [&](bool automatic) {
        TearDown();
        SetUp();
        playLessByHand(W);
        if (automatic) {
            startWith({"4", "1000"});
            play("WLLW");
        } else {
            for (Round r : {W, L, L, W}) playLessByHand(r);
        }
        const auto& history = engine().history();
        std::vector<std::string> out{std::to_string(balance())};
        for (size_t i = 0; i < history.recentCount(); ++i)
            out.push_back(std::to_string(history.recent(i).stake) + "/" + std::to_string(history.recent(i).win));
        return out;
    };
    EXPECT_EQ(run(true), run(false));
}

}  // namespace
}  // namespace casino::kit

namespace casino::kit {
namespace {

// Mines, tower and cannon: PLAY, the picks (drawn from auto-play's own generator, queued
// here apart from the bombs' draws on the shared one), then TAKE; a bomb ends it first.
class AutoPicks : public testing::CasinoTest {};

TEST_F(AutoPicks, EachGamePicksThenTakesOrStopsOnABomb) {
    struct Case {
        const char* what;
        const char* scene;
        const char* picks;
        std::vector<double> bombs;  // the shared generator: where the bombs go
        std::vector<double> cells;  // auto-play's picks: the index among the closed cells
        bool won;
    };
    const Case cases[] = {
        {"mines: three crystals, then take", "Mines", "3", {21, 22, 23, 24, 25}, {0, 0, 0}, true},
        {"mines: the second pick is a bomb", "Mines", "3", {21, 22, 23, 24, 25}, {0, 19}, false},
        {"tower: two rows, then take", "Tower", "2", {4, 5, 4, 5, 4, 5}, {0, 0}, true},
        {"tower: the first row's bomb", "Tower", "2", {4, 5}, {3}, false},
        {"cannon: one safe shot, then take", "Cannon", "1", {3, 4}, {0}, true},
        {"cannon: the shot hits a bomb", "Cannon", "1", {1, 2}, {0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        h().ads().interstitialLoaded = false;
        h().load(c.scene);
        h().wait(1.1);  // past the scene's own start-up draws
        BalanceMemory::shared.balance = 100;
        h().tap(kAutoButton);
        h().text("AutoRounds", "1");
        h().text("AutoLoss", "100");
        h().text("AutoPicks", c.picks);
        h().tap(kAutoStart);
        ASSERT_TRUE(h().object(kAutoButton).get<AutoPlay>()->running()) << h().textOf(kAutoMessage);
        for (double v : c.bombs) h().queue(v);
        for (double v : c.cells) h().queue(kAutoPickGenerator, v);
        h().wait(4);
        const AutoPlay& ap = *h().object(kAutoButton).get<AutoPlay>();
        EXPECT_FALSE(ap.running());
        EXPECT_EQ(ap.played(), 1);
        EXPECT_EQ(ap.stopped(), AutoStop::Rounds);
        const auto& history = engine().history();
        ASSERT_EQ(history.recentCount(), 1u);
        EXPECT_EQ(history.recent(0).win > history.recent(0).stake, c.won) << history.recent(0).outcome;
        EXPECT_EQ(engine().random.queued(), 0u) << "the round drew fewer bombs than queued";
    }
}

// The picks stand in for the player's: a round keyed by the house's secret must not decide
// them (nor record them as its draws), and each session picks afresh.
TEST_F(AutoPicks, PicksTakeAFreshSeedAndStayOutOfTheRound) {
    auto picksFrom = [this](uint64_t seed) {
        engine().generators.erase(std::string(kAutoPickGenerator));
        engine().clockSeed = [seed] { return seed; };
        std::vector<int> v;
        for (int i = 0; i < 8; ++i) v.push_back(autoPick(1000));
        return v;
    };
    EXPECT_EQ(picksFrom(1), picksFrom(1)) << "the seed replays the picks";
    EXPECT_NE(picksFrom(1), picksFrom(2)) << "every session picks the same";

    h().ads().interstitialLoaded = false;
    h().load("Mines");
    h().wait(1.1);
    BalanceMemory::shared.balance = 100;
    h().tap(kAutoButton);
    h().text("AutoRounds", "1");
    h().text("AutoLoss", "100");
    h().text("AutoPicks", "3");
    h().tap(kAutoStart);
    for (double v : {0, 0, 0}) h().queue(kAutoPickGenerator, v);
    h().wait(4);
    const auto& history = engine().history();
    ASSERT_EQ(history.recentCount(), 1u);
    const platform::PlayRecord& play = history.recent(0);
    EXPECT_TRUE(play.checkable) << "the queued picks made the house's round uncheckable";
    std::vector<platform::Random::Draw> draws;
    ASSERT_TRUE(rounds::parseDraws(std::string_view(play.draws).substr(0, play.draws.rfind('|')), draws));
    const uint32_t picks = rounds::generatorNumber(kAutoPickGenerator);
    EXPECT_EQ(std::count_if(draws.begin(), draws.end(), [picks](const auto& d) { return d.generator == picks; }), 0);
    EXPECT_EQ(rounds::checkPlay(play, rounds::secretFor(play.serverHash)).result, rounds::CheckResult::matches);
}

TEST_F(AutoPicks, StartNeedsThePicksInAGameOfPicks) {
    h().load("Mines");
    h().tap(kAutoButton);
    h().text("AutoRounds", "5");
    h().text("AutoLoss", "100");
    h().tap(kAutoStart);
    EXPECT_FALSE(h().object(kAutoButton).get<AutoPlay>()->running());
    EXPECT_EQ(h().textOf(kAutoMessage), kAutoNeedPicks);
    h().text("AutoPicks", "23");  // 22 crystals at most
    EXPECT_NE(h().textOf(kAutoMessage).find("from 1 to 22"), std::string::npos);
}

}  // namespace
}  // namespace casino::kit

namespace casino::kit {
namespace {

class AutoEveryGame : public testing::CasinoTest {};

// Every game's step on the seeded draws: each round stakes once and settles before the next
// starts, nothing stalls, and the session's net is what the history says the rounds did.
TEST_F(AutoEveryGame, PlaysTheRoundsAskedForOneStakeEach) {
    struct Case {
        const char* scene;
        const char* picks;  // games of picks
    };
    const Case cases[] = {{"Chests", nullptr},   {"Nvuti", nullptr},    {"SevenDice", nullptr},  {"Sevens", nullptr},
                          {"Wheel", nullptr},    {"Crash", nullptr},    {"Mines", "2"},          {"Tower", "2"},
                          {"Cannon", "1"},       {"Computer", nullptr}, {"LuckyCards", nullptr}, {"Slot", nullptr},
                          {"RidedEzar", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        TearDown();
        SetUp();
        h().ads().interstitialLoaded = false;
        h().load(c.scene);
        BalanceMemory::shared.balance = 1000;
        if (std::string_view(c.scene) == "Crash") h().text("AutoCashOut", "1.2");
        h().tap(kAutoButton);
        h().text("AutoRounds", "3");
        h().text("AutoLoss", "500");
        if (c.picks) h().text("AutoPicks", c.picks);
        h().tap(kAutoStart);
        const AutoPlay& ap = *h().object(kAutoButton).get<AutoPlay>();
        ASSERT_TRUE(ap.running()) << h().textOf(kAutoMessage);
        for (int i = 0; i < 60 * 180 && ap.running(); ++i) h().frames(1);
        EXPECT_EQ(ap.stopped(), AutoStop::Rounds);
        EXPECT_EQ(ap.played(), 3);
        h().wait(2);  // anything still owed settles
        const auto& history = engine().history();
        int paid = 0;
        double net = 0;
        for (size_t i = 0; i < history.recentCount(); ++i) {
            paid += history.recent(i).stake > 0;
            net += history.recent(i).win - history.recent(i).stake;
        }
        EXPECT_EQ(paid, 3);
        EXPECT_NEAR(ap.net(), net, 1e-3);
        EXPECT_NEAR(BalanceMemory::shared.balance, 1000 + net, 1e-3);
    }
}

}  // namespace
}  // namespace casino::kit
