// Sevens: the paytable evaluation (highest row, its mark and its lights), the spin's stake
// and draws, and the settlement that "SlotAnim" triggers at its end.

#include <gtest/gtest.h>

#include <string>

#include "core/wallet/balance_memory.h"
#include "core/wallet/play_notice.h"
#include "games/sevens/odds.h"
#include "games/sevens/sevens_logic.h"
#include "support/casino_harness.h"

namespace casino::sevens {
namespace {

constexpr double kSpin = 2.0;  ///< "SlotAnim" and a few frames to spare
const platform::Color kSpinTint{1, 0, 0.8823528f, 1};

class Sevens : public testing::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        BalanceMemory::shared.balance = 100;
        h().ads().interstitialLoaded = false;
        h().load("Sevens");
        takeSounds();
    }
    float balance() const { return BalanceMemory::shared.balance; }
    SevensLogic& logic() { return *h().object("SevensLogic").get<SevensLogic>(); }
    /// Spins to the result (f, s, t); the 21 passing cells draw freely.
    void spin(int f, int s, int t) {
        h().rng({static_cast<double>(f), static_cast<double>(s), static_cast<double>(t)});
        h().tap("spinbut");
    }
    int markedRow() {
        int row = 0;
        for (size_t i = 0; i < logic().combsbool.size(); ++i)
            if (logic().combsbool[i]) {
                EXPECT_EQ(row, 0) << "more than one row marked";
                row = static_cast<int>(i) + 1;
            }
        return row;
    }
    std::string lights() {
        std::string l;
        for (const char* g : {"green1", "green2", "green3"}) l += h().active(g) ? '1' : '0';
        return l;
    }
};

TEST_F(Sevens, PaytableKeepsTheHighestMatchingRow) {
    struct Case {
        int f, s, t;
        float x;
        int row;  ///< 0 = none
        const char* lights;
    };
    const Case cases[] = {
        {1, 1, 1, 100, 1, "111"},  {3, 3, 3, 50, 2, "111"}, {7, 7, 7, 10, 5, "111"},
        {6, 6, 6, 5, 6, "111"},    {7, 1, 1, 5, 9, "011"},  // 1.5 for the leading seven, 5 for the two 1s
        {7, 7, 1, 3, 15, "110"},                            // 2 for the last 1, 3 for the two sevens
        {1, 7, 7, 3, 14, "011"},                            // 2 for the first 1, 3 for the two sevens
        {1, 1, 2, 5, 8, "110"},    {1, 2, 1, 4, 10, "101"}, {2, 1, 2, 2, 12, "010"},
        {7, 2, 3, 1.5f, 7, "100"}, {2, 5, 8, 0, 0, "000"},  {7, 7, 2, 3, 15, "110"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.f << "," << c.s << "," << c.t);
        const sevens::Evaluation e = sevens::evaluate(c.f, c.s, c.t);
        EXPECT_EQ(e.multiplier, c.x);
        EXPECT_EQ(e.row + 1, c.row);
        BalanceMemory::shared.balance = 100;
        spin(c.f, c.s, c.t);
        EXPECT_EQ(SevensLogic::shared.sevenx, c.x);
        EXPECT_EQ(markedRow(), c.row);
        EXPECT_EQ(lights(), "000");  // nothing lit while the reels turn
        h().wait(1.5);
        EXPECT_EQ(lights(), "000");
        h().wait(kSpin - 1.5);
        EXPECT_FLOAT_EQ(balance(), 90 + 10 * c.x);
        EXPECT_EQ(lights(), c.lights);  // lit once they stop, until the next spin
        if (c.x == 0) {
            EXPECT_EQ(h().textOf("textwin"), "");  // no "+0" after a loss
        }
        EXPECT_EQ(h().textOf("PlayNotice"), c.x > 0 ? PlayNotice::paid(10 * c.x, 10) : "LOST \u221210.00");
        h().wait(0.6);  // the win's advertisement draw
    }
}

TEST_F(Sevens, SpinTakesTheStakeAtOnceAndPaysAtTheAnimationsEnd) {
    spin(7, 1, 1);
    EXPECT_EQ(balance(), 90.0f);
    EXPECT_EQ(SevensLogic::shared.localminislotbalance, 10.0f);
    EXPECT_TRUE(h().active("TextEffectLoose"));
    EXPECT_FALSE(h().active("BetPanel"));
    EXPECT_FALSE(h().object("spinbut").get<platform::Button>()->interactable);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"spin"});
    for (const char* row : {"_1", "_9", "_15"}) EXPECT_EQ(tintOf(row), kSpinTint) << row;
    // The result row holds the draws, the top row the result before them.
    EXPECT_EQ(h().object("l19").get<platform::SpriteRenderer>()->sprite(), "sevens_seven");
    EXPECT_EQ(h().object("l29").get<platform::SpriteRenderer>()->sprite(), "emoji:💎");

    h().tap("spinbut");  // not interactable while the reels turn
    EXPECT_EQ(balance(), 90.0f);

    h().wait(1.5);
    EXPECT_EQ(balance(), 90.0f);  // still turning
    h().wait(0.5);
    EXPECT_EQ(balance(), 140.0f);
    EXPECT_EQ(h().textOf("textwin"), "+50");
    EXPECT_EQ(h().textOf("textwindark"), "+50");
    EXPECT_TRUE(h().active("TextEffectWin"));
    EXPECT_TRUE(h().active("BetPanel"));
    EXPECT_TRUE(h().object("spinbut").get<platform::Button>()->interactable);
    EXPECT_EQ(tintOf("_9"), logic().podsv);
    EXPECT_EQ(tintOf("_7"), kSpinTint);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"win"});

    // The next spin shows the old result in the top cells.
    h().wait(0.6);
    spin(2, 5, 8);
    EXPECT_EQ(h().object("l11").get<platform::SpriteRenderer>()->sprite(), "sevens_seven");
}

TEST_F(Sevens, SpinWithoutAWinStartsNoAdvertisementRoutine) {
    spin(2, 5, 8);
    h().wait(kSpin);
    const uint64_t draws = engine().random.draws();
    h().wait(1);
    EXPECT_EQ(engine().random.draws(), draws);
    EXPECT_EQ(balance(), 90.0f);
    EXPECT_FALSE(h().active("TextEffectWin"));
}

TEST_F(Sevens, HalfStakesShowTheGeneralNumberForm) {
    h().text("InpField", "5.00");
    h().frames(1);
    spin(7, 2, 2);
    h().wait(kSpin);
    EXPECT_EQ(h().textOf("textwin"), "+7.5");
    EXPECT_EQ(balance(), 102.5f);
}

TEST_F(Sevens, SpinIsRefusedForABetAboveTheBalanceButAllowedAtIt) {
    BalanceMemory::shared.balance = 9.99f;
    h().tap("spinbut");
    EXPECT_EQ(balance(), 9.99f);
    EXPECT_TRUE(takeSounds().empty());
    EXPECT_TRUE(h().object("spinbut").get<platform::Button>()->interactable);

    BalanceMemory::shared.balance = 10;
    spin(2, 5, 8);
    EXPECT_EQ(balance(), 0.0f);
}

TEST(SevensOdds, ExactReturnSumsTheThousandResults) {
    const auto exact = sevens::oddsGame().exact({});
    ASSERT_TRUE(exact);
    EXPECT_NEAR(*exact, 0.985, 1e-12);
}

}  // namespace
}  // namespace casino::sevens
