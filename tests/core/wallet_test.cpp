// The wallet: rounding to cents, the first-run grant and balance load, the balance label.

#include <gtest/gtest.h>

#include "core/wallet/balance_memory.h"
#include <string>
#include "core/store_keys.h"
#include "core/kit/kit.h"
#include "core/wallet/text_output.h"
#include "support/casino_harness.h"

namespace casino {
namespace {

using testing::CasinoTest;
using testing::PersistentDir;

// Follows a balance through its three homes: the shared memory, the preferences store and the
// label on screen. The lobby reads the store and rounds to cents, while a game scene keeps the
// value in memory and its label writes it back to the store, so amounts pass between scenes and
// restarts through the preferences. The rounding tests need no scene; the others load one and
// usually run a frame before they read the label or the store.
TEST(RoundToCents, HalfwayCasesGoToTheEvenCentOnTheSinglePrecisionProduct) {
    struct Case {
        float in, out;
    };
    const Case cases[] = {
        {0.125f, 0.12f}, {0.145f, 0.14f},   {2.675f, 2.68f},   {0.015f, 0.02f},    {0.025f, 0.02f},
        {0.135f, 0.14f}, {-0.125f, -0.12f}, {-2.675f, -2.68f}, {1009.4f, 1009.4f}, {0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(roundToCents(c.in), c.out);
    }
}

// If the scaled value became infinite, dividing it by 100 again would leave infinity in place of
// the balance, so the input must come back unchanged.
TEST(RoundToCents, ValuesTooLargeToScaleAreKept) {
    const float huge = 3e37f;  // times 100 overflows a float
    EXPECT_EQ(roundToCents(huge), huge);
}

class Wallet : public CasinoTest {};

TEST_F(Wallet, FirstLaunchGrantsOneThousandOnceAndSecondLaunchOnlyLoads) {
    // Declared before the restarts and kept through both, so the second launch finds the
    // preferences the first one wrote.
    PersistentDir dir;
    restartOn(dir);
    h().load("Main");
    EXPECT_EQ(BalanceMemory::shared.balance, 1000.0f);
    EXPECT_EQ(BalanceMemory::shared.isfirstruns, 1);
    EXPECT_EQ(h().textOf("balancetext"), "1000.00");
    EXPECT_EQ(h().prefs().getInt("Runed"), 1);
    EXPECT_TRUE(h().prefs().hasKey("Tapped"));
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(h().prefs().getInt("Tapped", -1), 0);

    // Spend some in a game, come back: the store follows the balance and no grant repeats.
    BalanceMemory::shared.balance = 640.5f;
    h().frames(1);
    restartOn(dir);
    // Memory starts at zero after the restart, so the 640.5 seen after loading can only have come
    // from the store.
    EXPECT_EQ(BalanceMemory::shared.balance, 0.0f);
    h().load("Main");
    EXPECT_EQ(BalanceMemory::shared.balance, 640.5f);
    EXPECT_EQ(h().textOf("balancetext"), "640.50");
}

TEST_F(Wallet, LobbyReloadsTheStoredBalanceAndRoundsItToCentsEveryFrame) {
    // Marks the first run as done; otherwise the grant would replace the stored balance this test
    // is about.
    h().prefs().setInt("Runed", 1);
    // 2.675 is slightly less in single precision, but its product with 100 rounds to 267.5, and
    // the tie goes to the even 268, hence 2.68.
    h().prefs().setFloat("Balance", 2.675f);
    h().load("Main");
    EXPECT_EQ(BalanceMemory::shared.balance, 2.68f);
    // Rounding a rounded value must not move it, or the balance would drift by itself from frame
    // to frame.
    h().frames(5);
    EXPECT_EQ(BalanceMemory::shared.balance, 2.68f);
    EXPECT_EQ(h().textOf("balancetext"), "2.68");
    EXPECT_EQ(h().prefs().getFloat("Balance"), 2.68f);
}

TEST_F(Wallet, GameScenesDoNotRoundButTheirLabelSavesTheBalance) {
    // Set before the load and expected unchanged after it: a game scene takes the balance from
    // memory, with all its decimals.
    BalanceMemory::shared.balance = 12.345f;
    h().load("Chests");
    EXPECT_EQ(BalanceMemory::shared.balance, 12.345f);
    EXPECT_EQ(h().prefs().getFloat("Balance"), 12.345f);
    BalanceMemory::shared.balance = 77;
    h().frames(1);
    EXPECT_EQ(h().textOf("balancetext"), "77.00");
    EXPECT_EQ(h().prefs().getFloat("Balance"), 77.0f);
    EXPECT_EQ(engine().screen.targetFrameRate, 300);
}

TEST_F(Wallet, AWinCreditedInTheFrameAGameIsLeftReachesTheLobby) {
    h().prefs().setInt("Runed", 1);
    BalanceMemory::shared.balance = 100;
    h().load("Chests");
    // What a routine or a late update does: credit after the label stored the balance, in
    // the frame at whose end the scene goes.
    BalanceMemory::shared.balance += 50;
    // No frame runs after the credit, so the store would still hold 100 if leaving the scene did
    // not save the balance once more.
    h().load("Main");
    EXPECT_EQ(BalanceMemory::shared.balance, 150.0f) << "the lobby reads the balance back from the store";
}

TEST_F(Wallet, SignInResultIsOnlyLogged) {
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        engine().signIn.succeeds = ok;
        engine().log.clear();
        h().load("Main");
        h().frames(1);
        EXPECT_TRUE(engine().log.contains(ok ? "Autorized GP" : "Not Autorized GP"));
        // "Autorized GP" is also the tail of the failure line, so on success the longer text must
        // be shown to be absent.
        if (ok) {
            EXPECT_FALSE(engine().log.contains("Not Autorized GP"));
        }
    }
}

TEST_F(Wallet, FloatingTextShowsTheAmountInTheDeviceCultureAndHidesAtItsEnd) {
    BalanceMemory::shared.balance = 100;
    h().load("Chests");
    // The amount is set before the text is activated, because the text picks it up when it is
    // shown.
    BalanceMemory::shared.effectval = 12.5f;
    h().object("TextEffectWin").setActive(true);
    h().frames(1);
    EXPECT_EQ(h().textOf("TextEffectWin"), "+12.50");
    EXPECT_TRUE(h().active("TextEffectWin"));
    h().wait(1.0);
    EXPECT_FALSE(h().active("TextEffectWin"));

    // Shown again: the animation replays and picks up the new amount.
    BalanceMemory::shared.effectval = 3;
    // The culture changes while the scene is running, and the next showing already uses the
    // decimal comma.
    engine().locale().setDeviceCulture("de-DE");
    h().object("TextEffectWin").setActive(true);
    h().frames(1);
    EXPECT_EQ(h().textOf("TextEffectWin"), "+3,00");
    // The loss text reads the same shared amount of 3 as the win text; only the sign differs.
    h().object("TextEffectLoose").setActive(true);
    h().frames(1);
    EXPECT_EQ(h().textOf("TextEffectLoose"), "\u22123,00");  // a loss carries the minus sign
    // A win shown while the stake's loss text still floats takes its place, not a place over it.
    h().object("TextEffectWin").setActive(true);
    h().frames(1);
    EXPECT_TRUE(h().active("TextEffectWin"));
    EXPECT_FALSE(h().active("TextEffectLoose"));
}

TEST_F(Wallet, AGiftOfCoinsShowsItsAmountThenCountsTheBalanceUpToIt) {
    BalanceMemory::shared.balance = 100;
    h().load("Chests");
    const platform::Color own = h().object("balancetext").get<platform::Text>()->color();
    BalanceMemory::shared.balance += 500;
    // Called after the balance has been raised: the label shows the gain first and then counts
    // from 100 to 600, while the balance itself is already final.
    TextOutput::countUp(500);
    h().frames(1);
    EXPECT_EQ(h().textOf("balancetext"), "+500.00");
    EXPECT_EQ(h().object("balancetext").get<platform::Text>()->color(), kit::kWin);
    EXPECT_EQ(h().prefs().getFloat(keys::kBalance, 0), 600.0f);  // stored at once
    // Halfway through the count an even pace would give about 350. The wide bounds only require a
    // value clearly between start and end, which leaves room for easing and frame steps.
    h().wait(TextOutput::kGainSeconds + TextOutput::kCountSeconds / 2);
    const float halfway = std::stof(h().textOf("balancetext"));
    EXPECT_GT(halfway, 150.0f);
    EXPECT_LT(halfway, 550.0f);
    // Half the count was left, so a full count's time is well past the end, where the label must
    // show the exact balance in its own colour again.
    h().wait(TextOutput::kCountSeconds);
    EXPECT_EQ(h().textOf("balancetext"), "600.00");
    EXPECT_EQ(h().object("balancetext").get<platform::Text>()->color(), own);
}

}  // namespace
}  // namespace casino
