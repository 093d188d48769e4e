// Coin flip: the stake, the calls and the multiplier ladder, the take, and the guards
// between taps and the flip animation. The clip draw decides the landing: clip 1 turns the
// coin an odd number of times, clip 2 an even number.

#include <gtest/gtest.h>

#include <string>

#include "core/wallet/balance_memory.h"
#include "core/wallet/bet_tower.h"
#include "games/coinflip/coin_anim_controller.h"
#include "games/coinflip/play_button_chests.h"
#include "games/coinflip/th_buttons.h"
#include "support/casino_harness.h"

namespace casino::coinflip {
namespace {

constexpr double kFlip = 1.05;  ///< a flip clip and a frame to spare

class CoinFlip : public testing::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        BalanceMemory::shared.balance = 100;
        h().ads().interstitialLoaded = false;  // the scene-entry and after-play draws show nothing
        h().load("Chests");
        takeSounds();
    }
    float balance() const { return BalanceMemory::shared.balance; }
    bool running() const { return PlayButtonChests::shared.GameStart; }
    float multiplier() const { return CoinAnimController::shared.currentX; }

    /// Calls a side with a chosen clip; the coin shows heads at the start of every game's
    /// first flip, so from heads clip 1 lands tails and clip 2 lands heads.
    void call(const char* side, int clip) {
        h().rng({static_cast<double>(clip)});
        h().tap(side);
        h().wait(kFlip);
    }
    /// The clip that lands the coin on `side` from the face it shows now.
    int clipLanding(int side) const { return CoinAnimController::shared.CurrentSideCoin == side ? 2 : 1; }
    void callAndWin(const char* side) { call(side, clipLanding(std::string_view(side) == "TailsB" ? 1 : 2)); }
    void callAndLose(const char* side) { call(side, clipLanding(std::string_view(side) == "TailsB" ? 2 : 1)); }
};

TEST_F(CoinFlip, SceneOpensIdleWithTheCoinOnHeads) {
    EXPECT_FALSE(running());
    EXPECT_FALSE(CoinAnimController::shared.animplays);
    EXPECT_EQ(CoinAnimController::shared.CurrentSideCoin, 2);
    EXPECT_EQ(multiplier(), 0.0f);
    EXPECT_FALSE(h().active("ButtonSelect"));
    EXPECT_TRUE(h().active("PlayBig"));
    EXPECT_TRUE(h().active("take"));  // kept active so both start-up hooks ran
}

TEST_F(CoinFlip, QuickSecondTapOnPlayDoesNotTakeWhereTakeSlidIn) {
    const platform::Vec2 playAt = h().object("PlayBig").worldPosition();
    h().tap("PlayBig");
    ASSERT_TRUE(running());
    h().frames(14);  // a quarter second after the tap TAKE covers where PLAY was
    ASSERT_TRUE(h().object("take").worldRect().contains(playAt));
    h().tap("take");
    EXPECT_TRUE(running()) << "the second tap of a double tap took the game";
    EXPECT_EQ(balance(), 90.0f);
    h().wait(0.1);
    h().tap("take");
    EXPECT_FALSE(running());
}

TEST_F(CoinFlip, OneCorrectCallThenTakePaysNineFortyOnTopOfTheStake) {
    h().tap("PlayBig");
    EXPECT_EQ(balance(), 90.0f);
    EXPECT_TRUE(running());
    EXPECT_EQ(PlayButtonChests::shared.localChestBet, 10.0f);
    EXPECT_EQ(BalanceMemory::shared.effectval, 10.0f);
    EXPECT_TRUE(h().active("TextEffectLoose"));
    EXPECT_TRUE(h().active("ButtonSelect"));
    EXPECT_EQ(h().textOf("currentxtext"), "x0.00");
    EXPECT_EQ(h().textOf("nextxtext"), "x1.94");
    EXPECT_EQ(h().textOf("moneytext"), "0.00");
    EXPECT_FALSE(h().active("PaBText"));  // the hint to place a bet has done its work
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"play"});

    callAndWin("HeadsB");
    EXPECT_EQ(THButtons::shared.side, 2);
    EXPECT_EQ(multiplier(), 1.94f);
    EXPECT_EQ(h().textOf("currentxtext"), "x1.94");
    EXPECT_EQ(h().textOf("nextxtext"), "x3.88");
    EXPECT_EQ(h().textOf("moneytext"), "19.40");
    EXPECT_TRUE(h().active("ButtonSelect"));
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"flip", "win"}));

    h().tap("take");
    EXPECT_FALSE(running());
    EXPECT_FALSE(h().active("ButtonSelect"));
    EXPECT_FLOAT_EQ(balance(), 109.4f);
    EXPECT_FLOAT_EQ(BalanceMemory::shared.effectval, 19.4f);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"take"});
    EXPECT_EQ(h().textOf("moneytext"), "0.00");  // taken: no amount left to take
    EXPECT_EQ(h().textOf("PlayNotice"), "WIN +19.40") << "the amount the rising text shows";
    h().frames(1);
    EXPECT_TRUE(h().active("TextEffectWin"));
    EXPECT_EQ(h().textOf("TextEffectWin"), "+19.40");
}

TEST_F(CoinFlip, TheMultiplierDoublesOnEachFurtherCorrectCall) {
    h().tap("PlayBig");
    const char* expected[] = {"x1.94", "x3.88", "x7.76", "x15.52", "x31.04"};
    const char* sides[] = {"TailsB", "HeadsB", "HeadsB", "TailsB", "TailsB"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        callAndWin(sides[i]);
        EXPECT_EQ(h().textOf("currentxtext"), expected[i]);
    }
    EXPECT_EQ(h().textOf("nextxtext"), "x62.08");
    EXPECT_EQ(h().textOf("moneytext"), "310.40");
}

TEST_F(CoinFlip, AWrongCallLosesEverythingAndLeavesTheMultipliersButNoAmountToTake) {
    h().tap("PlayBig");
    callAndWin("HeadsB");
    callAndWin("TailsB");
    takeSounds();
    callAndLose("TailsB");
    EXPECT_FALSE(running());
    EXPECT_EQ(multiplier(), 0.0f);
    EXPECT_FALSE(h().active("ButtonSelect"));
    EXPECT_EQ(balance(), 90.0f);
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"flip", "lose"}));
    EXPECT_EQ(h().textOf("currentxtext"), "x3.88");
    EXPECT_EQ(h().textOf("moneytext"), "0.00");
    EXPECT_EQ(h().textOf("PlayNotice"), "LOST \u221210.00");
    // Nothing to take after a loss.
    h().tap("take");
    EXPECT_EQ(balance(), 90.0f);
    EXPECT_FALSE(h().active("TextEffectWin"));
}

TEST_F(CoinFlip, TheLandedFaceIsTheStartFaceTurnedOncePerEvent) {
    h().tap("PlayBig");
    call("TailsB", 1);  // five turns from heads
    EXPECT_EQ(CoinAnimController::shared.CurrentSideCoin, 1);
    EXPECT_EQ(h().object("coinANim").get<platform::SpriteRenderer>()->sprite(), "coin_tails");
    EXPECT_EQ(multiplier(), 1.94f);
    call("TailsB", 2);  // four turns: stays tails
    EXPECT_EQ(CoinAnimController::shared.CurrentSideCoin, 1);
    EXPECT_EQ(multiplier(), 3.88f);
    call("TailsB", 1);  // five turns from tails
    EXPECT_EQ(CoinAnimController::shared.CurrentSideCoin, 2);
    EXPECT_EQ(h().object("coinANim").get<platform::SpriteRenderer>()->sprite(), "coin_heads");
    EXPECT_FALSE(running());
}

TEST_F(CoinFlip, TakeBeforeTheFirstFlipPaysZero) {
    h().tap("PlayBig");
    h().tap("take");
    EXPECT_EQ(balance(), 90.0f);
    EXPECT_EQ(BalanceMemory::shared.effectval, 0.0f);
    h().frames(1);
    EXPECT_EQ(h().textOf("TextEffectWin"), "+0.00");
}

TEST_F(CoinFlip, TapsDuringAFlipAreIgnored) {
    h().tap("PlayBig");
    h().rng({2});
    h().tap("HeadsB");
    EXPECT_TRUE(CoinAnimController::shared.animplays);
    h().wait(0.3);
    // The side buttons are hidden during the flip; a tap that still reaches one is refused.
    const uint64_t draws = engine().random.draws();
    h().object("TailsB").get<THButtons>()->onTap();
    EXPECT_EQ(THButtons::shared.side, 2);
    EXPECT_EQ(engine().random.draws(), draws);
    h().tap("take");
    EXPECT_TRUE(running());
    EXPECT_EQ(balance(), 90.0f);
    h().wait(kFlip);
    EXPECT_EQ(multiplier(), 1.94f);
    EXPECT_FALSE(CoinAnimController::shared.animplays);
}

TEST_F(CoinFlip, SideButtonsDoNothingWithoutAGame) {
    h().object("TailsB").get<THButtons>()->onTap();
    EXPECT_FALSE(CoinAnimController::shared.animplays);
    EXPECT_TRUE(takeSounds().empty());
}

TEST_F(CoinFlip, StakeMayBeTheWholeBalanceButNotOneCentMore) {
    struct Case {
        const char* bet;
        float balance;
        bool starts;
    };
    const Case cases[] = {{"10.00", 10, true}, {"10.01", 10, false}, {"10.00", 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bet);
        BalanceMemory::shared.balance = c.balance;
        h().load("Chests");
        h().text("InpField", c.bet);
        h().frames(1);
        takeSounds();
        h().tap("PlayBig");
        EXPECT_EQ(running(), c.starts);
        EXPECT_EQ(balance(), c.starts ? 0.0f : c.balance);
        EXPECT_EQ(h().active("ButtonSelect"), c.starts);
        EXPECT_EQ(h().active("TextEffectLoose"), c.starts);
        EXPECT_EQ(takeSounds(), std::vector<std::string>{"play"});  // the sound plays either way
    }
}

TEST_F(CoinFlip, UiAnimatorSwapsPlayAndTakeWhileAGameRuns) {
    const float playY = h().object("PlayBig").localPosition.y;
    const float takeY = h().object("take").localPosition.y;
    EXPECT_LT(takeY, playY);
    h().tap("PlayBig");
    h().wait(0.4);
    EXPECT_EQ(h().object("PlayBig").localPosition.y, takeY);
    EXPECT_EQ(h().object("take").localPosition.y, playY);
    h().tap("take");
    h().wait(0.4);
    EXPECT_EQ(h().object("PlayBig").localPosition.y, playY);
    EXPECT_EQ(h().object("take").localPosition.y, takeY);
}

TEST_F(CoinFlip, EachJudgedFlipAndEachTakeStartsTheAfterPlayChance) {
    h().ads().interstitialLoaded = true;
    h().tap("PlayBig");
    h().rng({2, 3});  // clip, then the coin's chance 1 s after landing
    h().tap("HeadsB");
    h().wait(kFlip + 0.9);
    EXPECT_EQ(h().ads().interstitialsShown, 0);
    h().wait(0.2);
    EXPECT_EQ(h().ads().interstitialsShown, 1);

    h().rng({4});  // the take's own chance misses
    h().tap("take");
    h().wait(1.1);
    EXPECT_EQ(h().ads().interstitialsShown, 1);
    EXPECT_EQ(engine().random.queued(), 0u);
}

TEST_F(CoinFlip, DumpShowsTheRoundStateAndTheWallet) {
    h().tap("PlayBig");
    const auto j = h().dump();
    EXPECT_EQ(j["state"]["PlayButtonChests.GameStart"], true);
    EXPECT_EQ(j["state"]["PlayButtonChests.localChestBet"], 10);
    EXPECT_EQ(j["state"]["CoinAnimController.CurrentSideCoin"], 2);
    EXPECT_TRUE(j["state"].contains("THButtons.side"));
    EXPECT_EQ(j["wallet"]["balance"], 90);
    EXPECT_EQ(j["wallet"]["bet"], 10);
    EXPECT_EQ(j["wallet"]["effectval"], 10);
    EXPECT_TRUE(j["wallet"].contains("lvl"));
    EXPECT_TRUE(j["wallet"].contains("scrlpos"));
}

}  // namespace
}  // namespace casino::coinflip
