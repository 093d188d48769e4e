// Crash: the crash-point draw and its forced crashes, the single-precision climb and its
// lag behind the label, the cash-out window and pay, the explosion, and the guards around
// taps. The climb's draw takes a real r in [1, 2] (crash point 1 / (r - 1)) and then the
// forced-crash integer in [1, 100].

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/odds/odds.h"
#include "core/kit/auto_play.h"
#include "core/kit/kit.h"
#include "core/store_keys.h"
#include "core/wallet/balance_memory.h"
#include "games/crash/auto_cash_out.h"
#include "games/crash/crash_logic.h"
#include "games/crash/odds.h"
#include "games/crash/playe_button_crash.h"
#include "platform/locale.h"
#include "support/casino_harness.h"

namespace casino::crash {
namespace {

// Plays crash rounds through the loaded scene: taps go in through the harness, random draws are
// queued, and results are read from labels, sounds, the balance and the class-level state in
// CrashLogic::shared and PlayeButtonCrash::shared. A round starts with launch, which takes a stake
// of 10 and returns once the climb is drawn; climbTo and climbToEnd then step frames while play is
// true, so they have nothing to step through before it. The CrashRules tests need no scene: they
// check the rounding of the crash point and the computed return of the odds entry.
class Crash : public testing::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        BalanceMemory::shared.balance = 100;
        h().ads().interstitialLoaded = false;
        h().load("Crash");
        takeSounds();
    }
    CrashLogic::Shared& game() { return CrashLogic::shared; }
    float balance() const { return BalanceMemory::shared.balance; }

    /// Takes the stake and runs the start animation up to the draw of the climb.
    void launch(double r, double n) {
        h().tap("PlayBig");
        h().rng({r, n});
        // The wait is bounded at 120 frames, so a start that never comes fails the assertion below
        // instead of hanging. That ASSERT leaves launch alone; the calling test carries on.
        for (int i = 0; i < 120 && !game().play; ++i) h().frames(1);
        ASSERT_TRUE(game().play) << "the start animation never let the climb begin";
        // play turns true one frame before the climb is drawn. Without this frame x, myx and
        // visiblex would still be the last round's when launch returns.
        h().frames(1);  // the update that draws
    }
    /// Runs frames until the big label shows `text`; false if it never does while climbing.
    bool climbTo(const std::string& text) {
        for (int i = 0; i < 60 * 60 && game().play; ++i) {
            if (h().textOf("xtext") == text) return true;
            h().frames(1);
        }
        // The loop also ends when the climb stops, so the label left by that last frame is
        // compared once more.
        return h().textOf("xtext") == text;
    }
    void climbToEnd() {
        for (int i = 0; i < 60 * 60 && game().play; ++i) h().frames(1);
    }
};

TEST_F(Crash, SceneOpensIdleWithTheCommaLabelAndNoLastCrash) {
    EXPECT_EQ(h().textOf("xtext"), "x1,00");
    EXPECT_EQ(h().textOf("lastcrashtext"), "?");
    EXPECT_FALSE(game().play);
    EXPECT_FALSE(PlayeButtonCrash::shared.animstart);
    EXPECT_EQ(game().visiblex, 1.0f);
    EXPECT_EQ(game().x, 1.0f);
}

TEST_F(Crash, LowOrForcedDrawsCrashAtTheFirstStepWithoutACashOut) {
    struct Case {
        const char* what;
        double r, n;
    };
    // A forced draw of 3 overrides the point of 1 / 0.25 = 4.00, r = 2 gives 1 / 1 = 1.00, and r =
    // 1 divides by zero. All three must end up with the same x of 1.01.
    const Case cases[] = {
        {"forced 3 in 100", 1.25, 3},  // would have been 4.00
        {"r = 2 gives 1.00", 2.0, 50},
        {"r = 1 gives minus infinity", 1.0, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h().load("Crash");
        BalanceMemory::shared.balance = 100;
        launch(c.r, c.n);
        EXPECT_EQ(game().x, 1.01f);
        EXPECT_EQ(h().textOf("xtext"), "x1.00");
        // The step wait starts at 0.07 s, so after 0.05 s the label still reads x1.00 and the tap
        // meets a running climb.
        h().wait(0.05);  // within the first wait
        h().tap("take");
        EXPECT_TRUE(game().play) << "no cash-out below x1.02";
        climbToEnd();
        EXPECT_EQ(h().textOf("xtext"), "x1.01");
        EXPECT_EQ(h().textOf("lastcrashtext"), "x1.01");
        EXPECT_FALSE(PlayeButtonCrash::shared.animstart);
        EXPECT_EQ(balance(), 90.0f);
        // The crash reads as a loss until the next round: red, and said in words.
        EXPECT_EQ(h().textOf("PlayNotice"), "CRASHED AT x1.01");
        EXPECT_EQ(h().object("xtext").get<platform::Text>()->color(), kit::kLose);
        h().wait(1.5);
        EXPECT_EQ(h().textOf("PlayNotice"), "CRASHED AT x1.01");
    }
}

TEST_F(Crash, CrashPointTwoShowsAndExplodesAtTwoOhOne) {
    launch(1.5, 50);
    EXPECT_EQ(game().myx, 2.0f);
    EXPECT_EQ(game().x, 2.0f);
    // The label rounds the accumulated value to two decimals, so it reads x2.00 while the value is
    // still under 2. The crash check compares the value, hence one more step and a crash shown at
    // x2.01.
    EXPECT_TRUE(climbTo("x2.00"));
    EXPECT_TRUE(game().play) << "the accumulated 1.999999 is still below the crash point";
    // Drops the sounds of the start and the climb, so the list checked below holds just those of
    // the crash, in order.
    takeSounds();
    climbToEnd();
    EXPECT_EQ(h().textOf("xtext"), "x2.01");
    EXPECT_EQ(h().textOf("lastcrashtext"), "x2.01");
    EXPECT_EQ(h().object("Linespr").get<platform::SpriteRenderer>()->sprite(), "");
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"lose", "tap"}));
    ASSERT_NE(h().tryObject("explcrashCopy"), nullptr);
    h().wait(1);
    EXPECT_EQ(h().tryObject("explcrashCopy"), nullptr) << "the explosion removes itself";
    EXPECT_EQ(balance(), 90.0f);
}

TEST_F(Crash, CashOutAtOneFiftyPaysTenTimesTheAccumulatedValue) {
    launch(1.25, 50);  // crash point 4.00
    ASSERT_TRUE(climbTo("x1.50"));
    // Read before the tap, because the pay follows this value and not the label: about 1.4999995
    // behind x1.50, so 10 times it is 14.999995 and not 15.
    const float at = game().visiblex;
    EXPECT_LT(at, 1.5f);
    takeSounds();
    h().tap("take");
    EXPECT_FALSE(game().play);
    EXPECT_EQ(BalanceMemory::shared.effectval, 10.0f * at);
    EXPECT_NEAR(BalanceMemory::shared.effectval, 14.999995f, 1e-6f);
    EXPECT_EQ(balance(), 90.0f + 10.0f * at);
    // A cash-out reveals where the rocket would have crashed. The last-crash label, checked
    // further down, stays at "?" because this round did not end in a crash.
    EXPECT_EQ(h().textOf("crashtext"), "x4.00");
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"win"});
    // The step already waiting when play went false still moves the label once, to x1.51. The pay
    // was fixed at the tap and does not follow it.
    h().wait(0.2);
    EXPECT_EQ(h().textOf("xtext"), "x1.51") << "the waiting step still lands";
    EXPECT_EQ(h().textOf("lastcrashtext"), "?");
    h().tap("take");
    EXPECT_EQ(balance(), 90.0f + 10.0f * at) << "a second cash-out pays nothing";

    // The line about the last cash-out no longer applies once the next rocket launches.
    h().wait(5);
    launch(1.25, 50);
    h().frames(1);
    EXPECT_EQ(h().textOf("crashtext"), "-");
}

TEST_F(Crash, ACashOutBeforeTheNextClimbIsDrawnPaysNothing) {
    // The climb begins in the frame after the start animation: in between, the last round's
    // multiplier still stands, and a cash-out then paid the new stake at it.
    launch(1.25, 50);
    ASSERT_TRUE(climbTo("x1.50"));
    h().tap("take");
    const float after = balance();
    h().wait(1);
    // Repeats launch by hand but stops one frame earlier, at the moment when play is true and
    // visiblex still holds about 1.50 from the last round.
    h().tap("PlayBig");
    h().rng({1.25, 50});
    for (int i = 0; i < 120 && !game().play; ++i) h().frames(1);
    ASSERT_TRUE(game().play);
    // crashgo is still set while the draw is pending. If the draw came in the starting frame, the
    // tap below would miss the gap this test is about.
    ASSERT_TRUE(game().crashgo) << "the climb was drawn in the frame that started it";
    h().tap("take");
    // The new stake of 10 is gone and nothing came back; paying at the old multiplier would have
    // added about 15.
    EXPECT_EQ(balance(), after - 10);
    EXPECT_TRUE(game().play);
    h().frames(1);
    EXPECT_EQ(game().visiblex, 1.0f);
}

TEST_F(Crash, EarliestCashOutIsOneOhTwo) {
    launch(1.25, 50);
    ASSERT_TRUE(climbTo("x1.01"));
    h().tap("take");
    EXPECT_TRUE(game().play);
    ASSERT_TRUE(climbTo("x1.02"));
    h().tap("take");
    EXPECT_FALSE(game().play);
    // 90 left after the stake plus 10 × 1.02 is 100.2; the tolerance covers the lag of the
    // accumulated value.
    EXPECT_NEAR(balance(), 100.2f, 1e-4f);
}

TEST_F(Crash, StepWaitShrinksSixtyTimesAndStopsAtFour) {
    // A crash point of 10.00 lies well above 5, so the loop below ends by its own limit and also
    // sees that no speed-up follows after 4.
    launch(1.1, 50);  // crash point 10.00
    int speedUps = 0;
    float sec = game().sec;
    float lastSpeedUpAt = 0;
    for (int i = 0; i < 60 * 20 && game().play && game().visiblex < 5; ++i) {
        h().frames(1);
        if (game().sec != sec) {
            ++speedUps;
            sec = game().sec;
            lastSpeedUpAt = game().visiblex;
        }
    }
    EXPECT_EQ(speedUps, 60);
    EXPECT_NEAR(lastSpeedUpAt, 4.0f, 1e-4f);
    // Each speed-up multiplies the wait by 0.96, so sixty of them bring 0.07 s down to about 0.006
    // s. From 1.00 to 4.00 that is one for every 0.05 on average.
    EXPECT_NEAR(game().sec, 0.07 * std::pow(0.96, 60), 1e-6);
}

TEST_F(Crash, PlayRefusesBadBetsAndASecondStakeDuringAGame) {
    BalanceMemory::shared.balance = 5;
    h().tap("PlayBig");
    EXPECT_FALSE(PlayeButtonCrash::shared.animstart);
    EXPECT_TRUE(takeSounds().empty()) << "a refused start is silent";
    BalanceMemory::shared.balance = 100;
    launch(1.25, 50);
    EXPECT_EQ(balance(), 90.0f);
    // Calls the handler directly, so the check reaches the refusal inside onTap whether or not the
    // button would accept a touch at this point.
    h().object("PlayBig").get<PlayeButtonCrash>()->onTap();
    EXPECT_EQ(balance(), 90.0f);
    EXPECT_EQ(h().textOf("PlayNotice"), "Wait for the round to end");
    EXPECT_EQ(PlayeButtonCrash::shared.crashbet, 10.0f);
}

TEST_F(Crash, LeavingMidClimbForfeitsTheStakeAndTheNextVisitStartsIdle) {
    launch(1.25, 50);
    h().wait(0.5);
    h().back();
    h().frames(2);
    EXPECT_EQ(sceneName(), "Main");
    // play and animstart are class-level and outlive the scene, so the next load has to reset them
    // or the visit would open in the middle of a round.
    h().load("Crash");
    EXPECT_FALSE(game().play);
    EXPECT_FALSE(PlayeButtonCrash::shared.animstart);
    EXPECT_EQ(h().textOf("xtext"), "x1,00");
}

TEST_F(Crash, DumpShowsTheClimbByItsFieldNames) {
    launch(1.5, 50);
    const auto j = h().dump();
    EXPECT_EQ(j["state"]["CrashLogic.play"], true);
    EXPECT_EQ(j["state"]["CrashLogic.x"], 2.0);
    EXPECT_EQ(j["state"]["PlayeButtonCrash.crashbet"], 10.0);
    for (const char* f : {"crashgo", "myx", "visiblex", "sec", "nextsec"})
        EXPECT_TRUE(j["state"].contains(std::string("CrashLogic.") + f)) << f;
}

// ---------------------------------------------------------------- rules

TEST(CrashRules, CrashPointRoundsAsTheCultureTextRoundTrips) {
    platform::Locale en("en-US"), de("de-DE");
    // Mostly values at or beside a half cent, such as 1.125, a tie that a float holds exactly, and
    // 1.005, which it can only approximate. 8388608 is 2^23, where floats have no fraction left.
    std::vector<float> values = {1.01f,  1.005f,  1.015f,    2.675f,     1.125f,     1.0078125f, 2.0f,
                                 9.995f, 99.995f, 1234.565f, 8388608.0f, 4.0000005f, 1.994999f};
    odds::FastRng rng(3);
    for (int i = 0; i < 3000; ++i) {
        const float r = rng.range(1.0f, 2.0f);
        // r = 1 is skipped because it would divide by zero. The fixed seed keeps the 3000 draws
        // the same on each run.
        if (r > 1.0f) values.push_back(1.0f / (r - 1.0f));
    }
    for (float v : values) {
        SCOPED_TRACE(v);
        // The expected value is the text with two decimals read back as a number. The German round
        // trip must give the same number, so the crash point cannot depend on the device's
        // culture.
        const float want = *en.parse(en.format00(v));
        EXPECT_EQ(crash::roundCrashPoint(v), want);
        EXPECT_EQ(*de.parse(de.format00(v)), want);
    }
}

TEST(CrashRules, OddsEntryPaysTheLaggingMultiplierAndMatchesItsExactReturn) {
    const odds::Game g = crash::oddsGame();
    odds::RunConfig c;
    c.rounds = 200'000;
    c.threads = 2;
    c.seed = 9;
    const odds::Result r = odds::run(g, odds::resolveOptions(g, {{"cashout", "2.00"}}), c);
    // The exact return is built from three parts: 0.97 for rounds not forced to crash, 1 / 1.995
    // for the chance of a point that rounds to 2.00 or more, and a pay of 1.999999. Together that
    // is about 0.9724.
    ASSERT_TRUE(r.exact);
    // 0.97 * 1.999999 / 1.995: a crash point of 2.00 still lets the lagging x2.00 pass.
    EXPECT_NEAR(*r.exact, 0.97 * 1.999999 / 1.995, 1e-5);
    EXPECT_TRUE(r.exactInside()) << r.ciLow << " .. " << r.ciHigh;
    EXPECT_THROW(g.makeRound(odds::resolveOptions(g, {{"cashout", "1.01"}})), std::invalid_argument);
}

TEST_F(Crash, AutoCashOutTakesTheRoundInTheFrameTheLabelShowsTheTarget) {
    struct Case {
        const char* target;
        double r;  // crash point 1 / (r - 1)
        float balanceAfter;
    };
    const Case cases[] = {
        {"2", 1.25, 110},        // crash point 4.00: out at x2.00, 20 back on 10
        {"1.5", 1.25, 105},      // one decimal
        {"3.99", 1.25, 129.9f},  // the last step before the crash
        {"4.01", 1.25, 90},      // the rocket goes at 4.00, first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // Runs the fixture's own cycle by hand, so each case starts with a fresh scene and
        // balance. The order keeps calls paired with the SetUp before the test and the TearDown
        // after it.
        TearDown();
        SetUp();
        h().text(kAutoCashOutField, c.target);
        launch(c.r, 50);
        climbToEnd();
        EXPECT_FALSE(game().play);
        EXPECT_NEAR(balance(), c.balanceAfter, 1e-3);
    }
}

TEST_F(Crash, AutoCashOutFieldRefusesBadTargetsAndKeepsTheStoredOne) {
    h().text(kAutoCashOutField, "2.50");
    EXPECT_EQ(h().prefs().getString(keys::kCrashAutoCashOut), "2.50");
    // Covers targets below 1.02 or above 1000, more than two decimals, a missing digit on either
    // side of the point, an exponent, a sign and a decimal comma.
    for (const char* bad : {"1", "1.01", "1000.01", "2.555", "abc", "-3", "2.", ".5", "1e3", "2,5"}) {
        SCOPED_TRACE(bad);
        h().text(kAutoCashOutField, bad);
        EXPECT_EQ(h().prefs().getString(keys::kCrashAutoCashOut), "2.50");
        EXPECT_NE(h().textOf(kAutoCashOutCaption).find("1.02"), std::string::npos);
        // The target is held in hundredths as a whole number: 2.50 is 250, and the upper limit of
        // 1000 is 100000.
        EXPECT_EQ(h().object(kAutoCashOutField).get<AutoCashOut>()->target(), 250);
    }
    h().text(kAutoCashOutField, "1000");
    EXPECT_EQ(h().object(kAutoCashOutField).get<AutoCashOut>()->target(), 100000);
    // Kept across a visit: the scene opens with the stored target in the field.
    h().load("Crash");
    EXPECT_EQ(h().textOf(kAutoCashOutField), "1000.00");
    h().text(kAutoCashOutField, "");
    EXPECT_FALSE(h().prefs().hasKey(keys::kCrashAutoCashOut));
}

TEST_F(Crash, AutoPlayLaunchesEachRoundAndTheTargetCashesItOut) {
    h().text(kAutoCashOutField, "2");
    h().tap(kit::kAutoButton);
    h().text("AutoRounds", "2");
    h().text("AutoLoss", "100");
    h().tap(kit::kAutoStart);
    for (int round = 0; round < 2; ++round) {
        // Nothing is tapped here: auto play has to start the round itself.
        for (int i = 0; i < 120 && !PlayeButtonCrash::shared.animstart; ++i) h().frames(1);
        ASSERT_TRUE(PlayeButtonCrash::shared.animstart);
        // The last cash-out's after-play chance comes a second after it, before this draw.
        if (round > 0) h().rng({100});
        // Queued once the start animation runs and before the climb draws. Crash point 4.00 lies
        // above the target of 2, so each round wins.
        h().rng({1.25, 50});
        for (int i = 0; i < 60 * 60 && PlayeButtonCrash::shared.animstart; ++i) h().frames(1);
    }
    h().wait(2);
    auto* ap = h().object(kit::kAutoButton).get<kit::AutoPlay>();
    EXPECT_FALSE(ap->running());
    EXPECT_EQ(ap->played(), 2);
    EXPECT_EQ(ap->stopped(), kit::AutoStop::Rounds);
    // Each round takes 10 and returns about 20, so the balance goes from 100 to 110 and then to
    // 120.
    EXPECT_NEAR(balance(), 120, 1e-3);
}

}  // namespace
}  // namespace casino::crash
