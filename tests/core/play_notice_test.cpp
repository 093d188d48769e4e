// The play notice above the bet panel: the bet a play took is put back in the field when the
// field showed another, refusals say why, and the bet field keeps its typing to a number.

#include "core/wallet/play_notice.h"

#include <gtest/gtest.h>

#include "core/wallet/balance_memory.h"
#include "core/wallet/bet_tower.h"
#include "support/casino_harness.h"

namespace casino {
namespace {

class PlayNoticeTest : public testing::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        BalanceMemory::shared.balance = 100;
        h().ads().interstitialLoaded = false;
        h().load("Mines");
    }
    /// Types `text` into the bet field and lets the bet reader see it.
    void type(std::string_view text) {
        h().text("InpField", text);
        h().frames(1);
    }
    /// Starts a mines round (the five bombs on cells 1..5) and returns what it took.
    float play() {
        const float before = BalanceMemory::shared.balance;
        for (int c = 1; c <= 5; ++c) h().queue(c);
        h().tap("PlayBig");
        return before - BalanceMemory::shared.balance;
    }
};

TEST_F(PlayNoticeTest, APlayFromAFieldThatShowsAnotherBetPutsTheBetInForceBack) {
    struct Case {
        const char* typed;  ///< what the player left in the field after a good "5"
        const char* field;  ///< the field once the play started
        const char* notice;
    };
    const Case cases[] = {
        {"0", "5.00", "Bet played: 5.00"},
        {"", "5.00", "Bet played: 5.00"},
        {"0.001", "5.00", "Bet played: 5.00"},
        {"5", "5", ""},  // the field shows the bet: left as typed
        {"5.000", "5.000", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        h().load("Mines");
        type("5");
        type(c.typed);
        EXPECT_EQ(play(), 5.0f);  // the bet reader's last good value, as ever
        EXPECT_EQ(h().textOf("InpField"), c.field);
        EXPECT_EQ(h().textOf("PlayNotice"), c.notice);
        h().frames(1);
        EXPECT_EQ(BetTower::shared.betTower, 5.0f);
    }
}

TEST_F(PlayNoticeTest, ARefusedPlaySaysWhyAndTheHintFades) {
    type("500");
    EXPECT_EQ(play(), 0.0f);
    EXPECT_EQ(h().textOf("PlayNotice"), "Bet above your balance");
    h().wait(PlayNotice::kHintSeconds + 0.1);
    EXPECT_EQ(h().textOf("PlayNotice"), "");

    BetTower::shared.betTower = 0;  // as the back key leaves it
    type("0");
    EXPECT_EQ(play(), 0.0f);
    EXPECT_EQ(h().textOf("PlayNotice"), "Bet must be above 0");
    EXPECT_EQ(h().textOf("InpField"), "0");  // a refusal changes nothing else
}

TEST(BetTyping, KeepsDigitsAndOnePointUpToTwelveCharacters) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"12.50", "12.50"},
        {"abc", ""},
        {"1a2b", "12"},
        {"1.2.3", "1.23"},
        {"-5", "5"},
        {"1e9", "19"},
        {"12345678901234567", "123456789012"},
        {"1,5", "15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(betTypingKept(c.typed), c.kept);
    }
}

TEST_F(PlayNoticeTest, TheBetFieldKeepsWhatCanBeTypedThere) {
    type("99999999999999999");
    EXPECT_EQ(h().textOf("InpField"), "999999999999");
    type("7.5x");
    EXPECT_EQ(h().textOf("InpField"), "7.5");
    EXPECT_EQ(BetTower::shared.betTower, 7.5f);
}

}  // namespace
}  // namespace casino
