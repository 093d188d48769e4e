// The money path every game shares: a stake is taken whole or not at all, a win is credited
// before its play is recorded, and a play settled in one step moves the balance by the net.

#include "core/wallet/stake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/history/recorder.h"
#include "core/wallet/balance_memory.h"
#include "platform/history.h"
#include "support/casino_harness.h"

namespace casino {
namespace {

// Checks the stake functions against three witnesses: the shared wallet, the visibility of the win
// and loss texts, and the play history. A usual round calls takeStake, which deducts the bet and
// opens a play, and then payWin or settleLoss, which closes it; settleAtOnce does both in one
// call. A play still open is recorded as lost by settleLeftPlay. Tests start from a balance of 10
// with both texts hidden.
class Stake : public testing::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        h().load("Chests");
        platform::Scene& s = *h().engine().scene();
        lose = &s.create("StakeLoseText");
        win = &s.create("StakeWinText");
        lose->setActive(false);
        win->setActive(false);
        // Set after the scene has loaded, so nothing done during loading can alter the starting
        // amounts.
        wallet().balance = 10;
        wallet().effectval = 0;
        // Plays are counted from this point, so records made earlier do not matter.
        plays0 = history().count();
    }
    BalanceMemory::Shared& wallet() { return BalanceMemory::shared; }
    platform::History& history() { return h().engine().history(); }
    // The newest record sits at the end of the recent list. At least one must exist, which is why
    // callers first assert on plays().
    const platform::PlayRecord& last() { return history().recent(history().recentCount() - 1); }
    uint64_t plays() { return history().count() - plays0; }

    platform::GameObject* lose = nullptr;
    platform::GameObject* win = nullptr;
    uint64_t plays0 = 0;
};

TEST_F(Stake, ABetItCannotCoverIsRefusedAndChangesNothing) {
    // Zero and negative bets, one cent more than the balance, and the values that slip past naive
    // checks: every ordered comparison with NaN is false, so a test for "bet greater than balance"
    // alone would accept it.
    const float cases[] = {0.0f, -1.0f, 10.01f, std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity()};
    for (float bet : cases) {
        SCOPED_TRACE(bet);
        EXPECT_FALSE(canStake(bet));
        EXPECT_FALSE(takeStake("Chests", bet, lose));
        EXPECT_EQ(wallet().balance, 10.0f);
        EXPECT_EQ(wallet().effectval, 0.0f);
        EXPECT_FALSE(lose->activeSelf());
        history::settleLeftPlay();  // no play was opened, so none is left to record
        EXPECT_EQ(plays(), 0u);
    }
}

TEST_F(Stake, TheWholeBalanceMayBeStakedAndOpensAPlayThatTheLobbyWouldSettleAsLost) {
    // The bet equals the balance of 10, the upper edge of what is allowed.
    ASSERT_TRUE(takeStake("Chests", 10, lose));
    EXPECT_EQ(wallet().balance, 0.0f);
    EXPECT_EQ(wallet().effectval, 10.0f);
    EXPECT_TRUE(lose->activeSelf());
    history::settleLeftPlay();
    ASSERT_EQ(plays(), 1u);
    EXPECT_EQ(last().stake, 10.0);
    EXPECT_EQ(last().win, 0.0);
}

TEST_F(Stake, AWinIsCreditedBeforeItsPlayIsRecordedAndClosesTheOpenPlay) {
    ASSERT_TRUE(takeStake("Chests", 4, lose));
    payWin("Chests", 4, 7.76f, "took x1.94", win);
    // 10 - 4 leaves 6, and 6 + 7.76 gives 13.76. The same sum is expected in the record below; had
    // the play been recorded before the credit, it would say 6.
    EXPECT_EQ(wallet().balance, 6.0f + 7.76f);
    EXPECT_EQ(wallet().effectval, 7.76f);
    EXPECT_TRUE(win->activeSelf());
    ASSERT_EQ(plays(), 1u);
    // The record holds doubles, and 7.76f widened is not the double 7.76, so the expected value
    // takes the same route through float.
    EXPECT_EQ(last().win, static_cast<double>(7.76f));
    EXPECT_EQ(last().balance, static_cast<double>(6.0f + 7.76f));
    EXPECT_EQ(last().outcome, "took x1.94");
    history::settleLeftPlay();
    EXPECT_EQ(plays(), 1u);  // settled once, not again as left mid-round
}

TEST_F(Stake, ALossRecordsTheStakeAndLeavesTheBalanceWhereTheStakeLeftIt) {
    ASSERT_TRUE(takeStake("Chests", 4, lose));
    settleLoss("Chests", 4, "wrong side");
    // The stake left the balance when it was taken, so settling the loss must not deduct it a
    // second time.
    EXPECT_EQ(wallet().balance, 6.0f);
    ASSERT_EQ(plays(), 1u);
    EXPECT_EQ(last().stake, 4.0);
    EXPECT_EQ(last().win, 0.0);
    EXPECT_EQ(last().balance, 6.0);
}

TEST_F(Stake, TheResultLineSaysTheAmountTheRisingTextShowsAndANetLossBesideIt) {
    struct Case {
        float won;
        const char* rising;  ///< the floating amount; empty: none shown
        const char* notice;
    };
    // The stake is 4 throughout. The rising text shows the whole amount paid back, while the
    // notice adds the net when it is negative: 2.5 - 4 = -1.5. Getting exactly 4 back is a push.
    const Case cases[] = {
        {7.76f, "+7.76", "WIN +7.76"},
        {2.5f, "+2.50", "WIN +2.50 (\u22121.50)"},  // paid back less than it took: not a win
        {4.0f, "+4.00", "PUSH"},
        {0.0f, "", "LOST \u22124.00"},
    };
    platform::GameObject& rising = h().object("TextEffectWin");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.won);
        wallet().balance = 10;
        // Hidden again so that payWin really activates it and the text is filled anew for this
        // case.
        rising.setActive(false);
        ASSERT_TRUE(takeStake("Chests", 4, nullptr));
        if (c.won > 0) payWin("Chests", 4, c.won, "test", &rising);
        else settleLoss("Chests", 4, "test");
        // The labels are written during a frame, not by the calls above.
        h().frames(1);
        EXPECT_EQ(h().textOf("PlayNotice"), c.notice);
        if (*c.rising) {
            EXPECT_EQ(h().textOf("TextEffectWin"), c.rising);
        }
    }
}

TEST_F(Stake, APlaySettledAtOnceMovesTheBalanceByTheNetAndShowsIt) {
    struct Case {
        float won;  ///< paid back, the stake included; 0 = lost
        float balance, shown;
        bool winShown, loseShown;
    };
    // For 8.5 back on a stake of 4 the net is 4.5, so the balance becomes 14.5 and the win text's
    // amount is 4.5, while the record keeps the full 8.5. A loss shows the stake itself and leaves
    // 6.
    const Case cases[] = {
        {8.5f, 10.0f + (8.5f - 4.0f), 8.5f - 4.0f, true, false},
        {0.0f, 6.0f, 4.0f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.won);
        wallet().balance = 10;
        win->setActive(false);
        lose->setActive(false);
        // The history keeps growing over the loop, so each case compares with the count just
        // before it.
        const uint64_t before = plays();
        settleAtOnce("Nvuti", 4, c.won, "less 12", win, lose);
        EXPECT_EQ(wallet().balance, c.balance);
        EXPECT_EQ(wallet().effectval, c.shown);
        EXPECT_EQ(win->activeSelf(), c.winShown);
        EXPECT_EQ(lose->activeSelf(), c.loseShown);
        ASSERT_EQ(plays(), before + 1);
        EXPECT_EQ(last().stake, 4.0);
        EXPECT_EQ(last().win, static_cast<double>(c.won));
        EXPECT_EQ(last().balance, static_cast<double>(c.balance));
    }
}

}  // namespace
}  // namespace casino
