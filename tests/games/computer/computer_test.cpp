// Computer game: the two rolls, the multipliers of less and more (their labels a frame
// behind), the settlement of each choice, and the guards around play and the choices.
// A roll is eight draws of which the last stands; each test queues all eight before the
// tap that starts the roll (the roll begins in the same frame).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/wallet/balance_memory.h"
#include "core/wallet/bet_tower.h"
#include "games/computer/comp_logic.h"
#include "games/computer/container_anim.h"
#include "games/computer/odds.h"
#include "games/computer/play_button_comp.h"
#include "support/casino_harness.h"

namespace casino::computer {
namespace {

constexpr double kRoll = 0.4;  ///< eight draws two frames apart at 60 fps, the settlement and frames to spare

class Computer : public testing::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        BalanceMemory::shared.balance = 100;
        h().ads().interstitialLoaded = false;
        h().load("Computer");
        takeSounds();
    }
    float balance() const { return BalanceMemory::shared.balance; }
    /// Queues a roll that lands on `n` (seven other numbers shown first).
    void queueRoll(int n) {
        for (int i = 1; i <= 7; ++i) h().queue(static_cast<double>(i * 11));
        h().queue(n);
    }
    void play(int first) {
        queueRoll(first);
        h().tap("PlayBig");
        h().wait(kRoll);
    }
    void choose(const char* button, int second) {
        queueRoll(second);
        h().tap(button);
        h().wait(kRoll);
    }
};

TEST_F(Computer, MultipliersOfLessAndMoreFollowTheFirstNumber) {
    struct Case {
        int first;
        const char* less;
        const char* more;
    };
    const Case cases[] = {
        {50, "x2.00", "x2.00"}, {1, "x100.00", "x1.01"}, {99, "x1.01", "x100.00"}, {30, "x3.33", "x1.43"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        play(c.first);
        EXPECT_EQ(CompLogic::shared.randn1, c.first);
        EXPECT_EQ(h().textOf("rand1text"), std::to_string(c.first));
        EXPECT_EQ(h().textOf("rand2text"), "?");
        EXPECT_EQ(h().textOf("xlesstext"), c.less);
        EXPECT_EQ(h().textOf("xmoretext"), c.more);
        EXPECT_TRUE(CompLogic::shared.isstart);
    }
}

TEST_F(Computer, LabelsShowTheMultipliersOfThePreviousFrame) {
    play(50);
    CompLogic::shared.randn1 = 20;
    h().frames(1);
    EXPECT_EQ(h().textOf("rand1text"), "20");
    EXPECT_EQ(h().textOf("xlesstext"), "x2.00");
    h().frames(1);
    EXPECT_EQ(h().textOf("xlesstext"), "x5.00");
    EXPECT_EQ(h().textOf("xmoretext"), "x1.25");
}

TEST_F(Computer, EachChoicePaysWhenItsLineHolds) {
    struct Case {
        const char* button;
        int first, second;
        float win;
    };
    const Case cases[] = {
        {"More", 50, 73, 20},
        {"LessB", 50, 73, 0},
        {"LessB", 50, 20, 20},
        {"More", 50, 50, 0},
        {"Eq", 30, 30, 1000},
        {"Eq", 30, 31, 0},
        {"Even", 10, 42, 20},
        {"OddB", 10, 42, 0},
        {"OddB", 10, 43, 20},
        {"Even", 10, 43, 0},
        {"LessB", 1, 1, 0},
        {"More", 99, 99, 0},
        {"More", 1, 50, 10 * (100.0f / 99.0f)},
        {"LessB", 99, 98, 10 * (100.0f / 99.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.first) + " then " + std::to_string(c.second));
        BalanceMemory::shared.balance = 100;
        h().load("Computer");
        play(c.first);
        EXPECT_EQ(balance(), 90.0f);
        takeSounds();
        choose(c.button, c.second);
        EXPECT_EQ(h().textOf("rand2text"), std::to_string(c.second));
        EXPECT_FALSE(CompLogic::shared.may);
        EXPECT_FLOAT_EQ(balance(), 90.0f + c.win);
        EXPECT_EQ(h().active("TextEffectWin"), c.win > 0);
        // The line says the numbers, the choice and what it came to.
        const std::string notice = h().textOf("PlayNotice");
        EXPECT_EQ(notice.rfind(std::to_string(c.first) + " then " + std::to_string(c.second) + "  ", 0), 0u) << notice;
        EXPECT_NE(notice.find(c.win > 0 ? "  WIN +" : "  LOST \u221210.00"), std::string::npos) << notice;
        const auto sounds = takeSounds();
        EXPECT_EQ(count(sounds, "win"), c.win > 0 ? 1 : 0);
        EXPECT_EQ(count(sounds, "tap"), 1);
        // Settled once: more frames pay nothing more.
        h().wait(0.5);
        EXPECT_FLOAT_EQ(balance(), 90.0f + c.win);
    }
}

TEST_F(Computer, AChoiceBeforePlayChangesNothingButRunsTheAfterPlayChance) {
    h().ads().interstitialLoaded = true;
    h().tap("More");
    EXPECT_FALSE(CompLogic::shared.gen2);
    EXPECT_TRUE(CompLogic::shared.q);
    EXPECT_EQ(CompLogic::shared.butt, 0);
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"tap", "spin"}));
    h().rng({2});  // 2 in 100 comes up
    h().wait(1.05);
    EXPECT_EQ(h().ads().interstitialsShown, 1);
    EXPECT_EQ(balance(), 100.0f);
    EXPECT_EQ(h().textOf("rand2text"), "?");
}

TEST_F(Computer, ARefusedBetDoesNothingSilently) {
    struct Case {
        const char* bet;
        float balance;
    };
    const Case cases[] = {{"0", 100}, {"10.01", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bet);
        BalanceMemory::shared.balance = c.balance;
        h().load("Computer");
        h().text("InpField", c.bet);
        h().frames(1);
        if (std::string_view(c.bet) == "0") BetTower::shared.betTower = 0;
        takeSounds();
        const uint64_t draws = engine().random.draws();
        h().tap("PlayBig");
        h().wait(kRoll);
        EXPECT_FALSE(CompLogic::shared.isstart);
        EXPECT_EQ(balance(), c.balance);
        EXPECT_TRUE(takeSounds().empty());
        EXPECT_EQ(engine().random.draws(), draws);
    }
}

TEST_F(Computer, PlayDuringTheSecondRollWaitsForTheSettlement) {
    play(50);
    queueRoll(73);
    h().tap("More");
    h().frames(2);
    h().text("InpField", "20");
    h().frames(1);
    h().tap("PlayBig");  // refused: the old choice is still rolling
    EXPECT_EQ(balance(), 90.0f);
    EXPECT_EQ(h().textOf("PlayNotice"), "Wait for the round to end");
    h().wait(kRoll);
    EXPECT_FLOAT_EQ(balance(), 110.0f);  // 10 staked on more at x2, paid once
    EXPECT_FALSE(CompLogic::shared.isstart);
    // Settled: a new game starts with the new stake.
    play(40);
    EXPECT_FLOAT_EQ(balance(), 90.0f);
    EXPECT_EQ(PlayButtonComp::shared.localcompBet, 20.0f);
}

TEST_F(Computer, LeavingDuringTheSecondRollForfeitsTheGameAndFreesThePlayButton) {
    play(50);
    queueRoll(73);
    h().tap("More");
    h().frames(2);
    h().load("Computer");
    h().wait(kRoll);
    EXPECT_EQ(balance(), 90.0f);              // the cut roll never settles
    EXPECT_EQ(h().textOf("rand1text"), "1");  // the new visit shows no number of the old game
    play(40);
    EXPECT_EQ(balance(), 80.0f);
    EXPECT_TRUE(CompLogic::shared.isstart);
}

TEST_F(Computer, AGameLeftAtAnyMomentOfItsSecondRollIsNeverPaidOnTheNextVisit) {
    // Leaving in the very frame the second roll ends used to leave its settlement pending,
    // and the next visit paid it with the old stake, no new one taken.
    for (int k = 0; k < 24; ++k) {
        SCOPED_TRACE("back after " + std::to_string(k) + " frames");
        h_.reset();
        h_ = std::make_unique<testing::Harness>(testing::gameOptions());
        h().prefs().setInt("Runed", 1);  // the lobby the back key leads to grants nothing
        BalanceMemory::shared.balance = 100;
        h().ads().interstitialLoaded = false;
        h().load("Computer");
        play(50);
        queueRoll(73);
        h().tap("More");
        h().frames(k);
        h().back();
        const float left = balance();
        EXPECT_TRUE(left == 90.0f || left == 110.0f) << left;  // forfeited, or settled once
        h().load("Computer");
        h().wait(kRoll);
        EXPECT_EQ(balance(), left);
    }
}

TEST_F(Computer, PlayWhileAChoiceIsAwaitedReplacesTheGame) {
    play(50);
    play(30);
    EXPECT_EQ(balance(), 80.0f);
    EXPECT_EQ(CompLogic::shared.randn1, 30);
    choose("Eq", 30);
    EXPECT_FLOAT_EQ(balance(), 1080.0f);
    h().wait(0.5);
    EXPECT_FLOAT_EQ(balance(), 1080.0f);
}

TEST_F(Computer, TheContainerOpensForTheChoiceAndClosesAfterIt) {
    auto* anim = h().object("ContainerAnim").get<platform::Animator>();
    EXPECT_FALSE(anim->getBool("GameStart"));
    EXPECT_TRUE(h().active("Hint"));
    play(50);
    EXPECT_TRUE(anim->getBool("GameStart"));
    EXPECT_FALSE(h().active("Hint"));
    EXPECT_EQ(h().object("Choices").localPosition.x, 0.0f);
    queueRoll(10);
    h().tap("Even");
    h().wait(0.2);
    EXPECT_TRUE(anim->getBool("GameStart"));
    h().wait(0.2);
    EXPECT_FALSE(anim->getBool("GameStart"));
    EXPECT_FALSE(ContainerAnim::shared.animback);
}

TEST_F(Computer, DumpShowsTheClassLevelFields) {
    play(50);
    const auto j = h().dump();
    EXPECT_EQ(j["state"]["CompLogic.randn1"], 50);
    EXPECT_EQ(j["state"]["CompLogic.isstart"], true);
    EXPECT_EQ(j["state"]["CompLogic.q"], true);
    EXPECT_EQ(j["state"]["PlayButtonComp.localcompBet"], 10);
    for (const char* k : {"CompLogic.randn2", "CompLogic.butt", "CompLogic.gen1", "CompLogic.gen2", "CompLogic.may",
                          "ContainerAnim.animback"})
        EXPECT_TRUE(j["state"].contains(k)) << k;
}

TEST(ComputerOdds, ExactReturnsOfTheFiveChoices) {
    const odds::Game g = computer::oddsGame();
    // Less and more mirror each other: 1 - 100 * H(99) / 99^2 with H the harmonic number.
    double harmonic = 0;
    for (int i = 1; i <= 99; ++i) harmonic += 1.0 / i;
    const double moreOrLess = (9900 - 100 * harmonic) / 9801;
    struct Case {
        const char* choice;
        double exact;
    };
    const Case cases[] = {
        {"more", moreOrLess}, {"less", moreOrLess}, {"eq", 100.0 / 99}, {"odd", 100.0 / 99}, {"even", 98.0 / 99}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        const odds::Options o = odds::resolveOptions(g, {{"choice", c.choice}});
        EXPECT_NEAR(*g.exact(o), c.exact, 1e-5);
        odds::RunConfig rc;
        rc.rounds = 100'000;
        rc.threads = 2;
        EXPECT_TRUE(odds::run(g, o, rc).exactInside());
    }
    EXPECT_THROW(g.makeRound(odds::resolveOptions(g, {{"choice", "most"}})), std::invalid_argument);
}

}  // namespace
}  // namespace casino::computer
