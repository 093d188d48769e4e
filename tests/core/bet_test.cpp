// The bet reader and the two bet buttons, driven through a game scene's bet field.

#include <gtest/gtest.h>

#include <string>

#include "core/wallet/balance_memory.h"
#include "core/wallet/bet_tower.h"
#include "support/casino_harness.h"

namespace casino {
namespace {

class Bet : public testing::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        BalanceMemory::shared.balance = 1000;
        h().load("Chests");
        // The bet panel keeps typing to a number; the reader and the buttons must still stand
        // any text a field can be given, so these tests give it without that limit.
        auto* field = h().object("InpField").get<platform::InputField>();
        field->onValueChanged.clear();
        field->characterLimit = 0;
    }
    float bet() const { return BetTower::shared.betTower; }
};

TEST_F(Bet, SceneOpensWithTenAndTheReaderTakesItOnTheFirstFrame) {
    EXPECT_EQ(h().textOf("InpField"), "10.00");
    EXPECT_EQ(bet(), 10.0f);
}

TEST_F(Bet, ReaderAcceptsOnlyFiniteNumbersOfAtLeastOneCent) {
    struct Case {
        std::string text;
        float expected;  ///< 25 = the previous bet kept
        bool warns;      ///< the text is not a number at all
    };
    const Case cases[] = {
        {"", 25, true},           {"abc", 25, true},
        {"-5", 25, false},        {"0", 25, false},
        {"0.005", 25, false},     {"1e40", 25, true},
        {"nan", 25, true},        {"inf", 25, true},
        {"Infinity", 25, true},   {std::string(500, '9'), 25, true},
        {"12abc", 25, true},      {"0.01", 0.01f, false},
        {" 12.5 ", 12.5f, false}, {"1,000.50", 1000.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("text '" + c.text.substr(0, 20) + "'");
        h().text("InpField", "25");
        h().frames(1);
        ASSERT_EQ(bet(), 25.0f);
        const int before = warnings("not a number");
        h().text("InpField", c.text);
        h().frames(10);
        EXPECT_EQ(bet(), c.expected);
        // A bad text is reported once, not on each of the frames it stays in the field.
        EXPECT_EQ(warnings("not a number") - before, c.warns ? 1 : 0);
    }
}

TEST_F(Bet, BadTextIsReportedAgainOnlyAfterItChanged) {
    h().text("InpField", "abc");
    h().frames(3);
    h().text("InpField", "abd");
    h().frames(3);
    EXPECT_EQ(warnings("not a number"), 2);
    h().text("InpField", "20");
    h().frames(1);
    h().text("InpField", "abd");
    h().frames(3);
    EXPECT_EQ(warnings("not a number"), 3);
}

TEST_F(Bet, BadTextNeverReachesTheBalance) {
    for (const char* text : {"1e40", "inf", "nan"}) {
        SCOPED_TRACE(text);
        h().text("InpField", text);
        h().frames(1);
        h().tap("PlayBig");
        EXPECT_EQ(BalanceMemory::shared.balance, 990.0f);  // the last good bet, 10, was staked
        h().tap("take");
        h().wait(0.35);  // PLAY back in its place
        BalanceMemory::shared.balance = 1000;
    }
}

TEST_F(Bet, DoubleAndHalveStopAtTheirLimits) {
    struct Case {
        const char* before;
        const char* button;
        const char* after;
    };
    const Case cases[] = {
        {"10.00", "x2", "20.00"},
        {"10.00", "x]2", "5.00"},
        {"100000000.00", "x2", "200000000.00"},
        {"200000000.00", "x2", "200000000.00"},
        {"0.10", "x]2", "0.05"},
        {"0.05", "x]2", "0.05"},
        {"abc", "x2", "abc"},
        {"abc", "x]2", "abc"},
        {"", "x2", ""},
        {"1e40", "x2", "1e40"},
        {"1,000.50", "x2", "2001.00"},
        // Twice this is not a float: the field would show a text that no longer reads.
        {"-2e38", "x2", "-2e38"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " on '" + c.before + "'");
        h().text("InpField", c.before);
        h().tap(c.button);
        EXPECT_EQ(h().textOf("InpField"), c.after);
    }
}

TEST_F(Bet, ButtonsChangeOnlyTheTextAndTheReaderFollowsNextFrame) {
    h().tap("x2");
    EXPECT_EQ(h().textOf("InpField"), "20.00");
    h().frames(1);
    EXPECT_EQ(bet(), 20.0f);
}

TEST_F(Bet, ButtonsTintGreyWhilePressed) {
    h().press("x2");
    EXPECT_EQ(tintOf("x2"), platform::Color::grey(0.6603774f));
    h().release("x2");
    EXPECT_EQ(tintOf("x2"), platform::Color::white());
}

}  // namespace
}  // namespace casino
