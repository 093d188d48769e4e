// The blackjack table through the headless harness: the dealer's queued identities force
// every hand. Identity = 13 * suit + rank (rank 1 the ace, 11..13 the pictures).

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "core/kit/kit.h"
#include "core/wallet/balance_memory.h"
#include "games/blackjack/game.h"
#include "platform/engine.h"
#include "platform/testing/play_script.h"
#include "support/casino_harness.h"

namespace casino {
namespace {

using blackjack::Game;

constexpr int card(int rank, int suit = 0) { return 13 * suit + rank; }
constexpr int kAce = 1, kTen = 10, kJack = 11, kQueen = 12, kKing = 13;

constexpr double kDealt = 3.1;  ///< from Deal until the actions take taps
constexpr double kSettled = 6;  ///< from the last action until the table is betting again

class Blackjack : public testing::CasinoTest {
protected:
    void open(float balance) {
        BalanceMemory::shared.balance = balance;
        h().ads().interstitialLoaded = false;
        h().load("GameScene");
        takeSounds();
    }
    void SetUp() override {
        CasinoTest::SetUp();
        open(1000);
    }
    /// A fresh process for the next case of a table.
    void reopen(float balance = 1000) {
        h_.reset();
        CasinoTest::SetUp();
        open(balance);
    }

    static Game::Shared& g() { return Game::shared; }
    static float balance() { return BalanceMemory::shared.balance; }
    /// The money of the player while the table is betting: the balance and the chips on it.
    static float money() { return balance() + static_cast<float>(g().chips + g().chips2); }
    Game& game() { return *Game::live(); }

    void dealer(std::initializer_list<int> ids) {
        for (int id : ids) h().queue("dealer", id);
    }
    /// Places `value` (a power of ten) chip by chip.
    void stake(int value, int times = 1) {
        int i = 0;
        for (int v = value; v > 1; v /= 10) ++i;
        for (int k = 0; k < times; ++k) h().tap("chips" + std::to_string(i));
    }
    /// Places the stake, deals the four queued cards and waits for the player's turn.
    void round(int value, std::initializer_list<int> ids, int times = 1) {
        dealer(ids);
        stake(value, times);
        h().tap("btnDeal");
        h().wait(kDealt);
    }
    std::vector<int> ids(const blackjack::CardsSlot* slot) {
        std::vector<int> v;
        for (const auto* c : slot->cards) v.push_back(c->id);
        return v;
    }
    bool offered(const char* button) { return h().active(button); }
    int logged(std::string_view line) {
        int n = 0;
        for (const auto& l : engine().log.lines()) n += l.text == line;
        return n;
    }
};

// ---------------------------------------------------------------- the deal

TEST_F(Blackjack, OpensBettingWithNoChipOnTheTable) {
    EXPECT_FALSE(g().GStart);
    EXPECT_FALSE(h().active("btnDeal"));
    EXPECT_FALSE(h().active("CurrentChip"));
    EXPECT_FALSE(h().active("buttonHit"));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(h().active("chips" + std::to_string(i)), i <= 3) << i;
}

TEST_F(Blackjack, ChipsLeaveTheBalanceAtOnceAndCancelGivesThemBack) {
    stake(10, 2);
    stake(1);
    EXPECT_EQ(g().chips, 21);
    EXPECT_EQ(balance(), 979.0f);
    EXPECT_TRUE(h().active("btnDeal"));
    EXPECT_EQ(count(takeSounds(), "click"), 3);
    h().wait(0.4);
    EXPECT_EQ(h().textOf("Table/ChipSpot/CurrentChip/text"), "21");
    h().tap("btnCancel");
    EXPECT_EQ(balance(), 1000.0f);
    EXPECT_EQ(g().chips, 0);
    EXPECT_FALSE(h().active("btnDeal"));
    EXPECT_FALSE(h().active("Table/ChipSpot/CurrentChip/text"));
}

TEST_F(Blackjack, DealOrderIsPlayerPlayerBankerBankerWithTheHoleCardDown) {
    round(10, {card(2), card(3), card(4), card(5)});
    EXPECT_EQ(ids(game().playerSlot), (std::vector<int>{card(2), card(3)}));
    EXPECT_EQ(ids(game().bankerSlot), (std::vector<int>{card(4), card(5)}));
    EXPECT_TRUE(game().bankerSlot->cards[0]->fliped);
    EXPECT_FALSE(game().bankerSlot->cards[1]->fliped);
    EXPECT_EQ(count(takeSounds(), "flip"), 4);
    EXPECT_TRUE(offered("buttonHit"));
    EXPECT_TRUE(offered("buttonStand"));
    EXPECT_TRUE(offered("buttonDouble"));
    EXPECT_FALSE(offered("buttonSplit"));
    EXPECT_EQ(h().textOf("playerScore"), "5");
    // A card already face up does not turn again.
    blackjack::Card* up = game().playerSlot->cards[0];
    up->Flip();
    h().wait(0.1);
    EXPECT_EQ(up->gameObject().localScale.x, 1.0f);
    EXPECT_EQ(up->image->sprite(), "cards/CA2");
}

TEST_F(Blackjack, ClearedHandIsEmptyAtOnceAndItsCardsReachTheDeckHalfASecondLater) {
    round(10, {card(2), card(kAce), card(4), card(5), card(kAce, 1)});
    h().tap("buttonHit");
    h().wait(0.6);
    blackjack::CardsSlot& hand = *game().playerSlot;
    ASSERT_EQ(hand.cards.size(), 3u);
    const std::vector<blackjack::Card*> cards = hand.cards;
    hand.RemoveAll();
    EXPECT_TRUE(hand.cards.empty());
    EXPECT_TRUE(hand.aList.empty());
    EXPECT_TRUE(cards[0]->gameObject().activeSelf());  // still flying off
    h().wait(0.55);
    for (blackjack::Card* c : cards) {
        EXPECT_FALSE(c->gameObject().activeSelf());
        EXPECT_EQ(c->gameObject().parent(), &game().dealer->gameObject());
        if (c->number == 1) {
            EXPECT_EQ(c->point, 11);  // the lowered ace counts 11 again
        }
    }
}

TEST_F(Blackjack, TheDealersDrawSkipsCardsOnTheTable) {
    // The second 2 is on the table already: the dealer draws again and deals the 9.
    round(10, {card(2), card(2), card(9), card(4), card(5)});
    EXPECT_EQ(ids(game().playerSlot), (std::vector<int>{card(2), card(9)}));
    EXPECT_EQ(ids(game().bankerSlot), (std::vector<int>{card(4), card(5)}));
}

TEST_F(Blackjack, NaturalsAreSettledAtTheDeal) {
    struct Case {
        const char* name;
        std::vector<int> ids;
        const char* log;
        float gain;  ///< money after the round minus before, stake 5
        const char* sound;
        bool badge;
        const char* result;  ///< what the table says once the hand is judged
    } cases[] = {
        {"player ace and king",
         {card(kAce), card(kKing), card(9), card(7)},
         "PLAYER_WIN,21",
         7.5f,
         "win",
         true,
         "BLACKJACK +7.5"},
        {"banker ace and queen",
         {card(kTen), card(9), card(kAce, 1), card(kQueen)},
         "BANKER_WIN,21",
         -5,
         "lose",
         false,
         "LOST \u22125"},
        {"both", {card(kAce), card(kJack), card(kAce, 1), card(kQueen)}, "NONE,0", 0, nullptr, false, "PUSH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reopen();
        for (int id : c.ids) h().queue("dealer", id);
        stake(1, 5);
        const float before = money();
        h().tap("btnDeal");
        h().wait(2.55);
        EXPECT_EQ(logged(c.log), 1);
        EXPECT_FALSE(offered("buttonHit"));
        h().wait(1.2);
        if (c.badge) {
            EXPECT_TRUE(h().active("winPanel"));
            EXPECT_TRUE(h().active("winBJ"));
            EXPECT_EQ(h().textOf("winMoney"), "+7.5");
        }
        EXPECT_FALSE(offered("buttonHit"));
        h().wait(kSettled);
        EXPECT_EQ(game().bankerSlot->cards.size(), 0u);  // cleared...
        EXPECT_EQ(money() - before, c.gain);
        EXPECT_EQ(h().textOf("ResultText"), c.result);  // still up once the table is cleared
        const auto sounds = takeSounds();
        EXPECT_EQ(count(sounds, "win"), c.sound && std::string(c.sound) == "win");
        EXPECT_EQ(count(sounds, "lose"), c.sound && std::string(c.sound) == "lose");
        EXPECT_FALSE(g().GStart);
    }
}

// ---------------------------------------------------------------- the banker

TEST_F(Blackjack, BankerDrawsToSixteenAndStandsOnEverySeventeen) {
    struct Case {
        const char* name;
        std::vector<int> ids;  ///< player 10 and 8 (stands), banker's cards, then its draws
        size_t bankerCards;
        const char* log;
    } cases[] = {
        {"16 draws", {card(kTen), card(8), card(kTen, 1), card(6), card(3)}, 3, "BANKER_WIN,19"},
        {"ace and 6 stands", {card(kTen), card(8), card(kAce), card(6)}, 2, "PLAYER_WIN,18"},
        {"17 of three cards stands", {card(kTen), card(8), card(5), card(2), card(kTen, 1)}, 3, "PLAYER_WIN,18"},
        {"16 draws to bust", {card(kTen), card(8), card(kTen, 1), card(6), card(kKing)}, 3, "PLAYER_WIN,18"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reopen();
        for (int id : c.ids) h().queue("dealer", id);
        stake(10);
        h().tap("btnDeal");
        h().wait(kDealt);
        h().tap("buttonStand");
        // Each draw takes half a second; the result comes before the table is cleared.
        h().wait(0.5 * static_cast<double>(c.bankerCards - 2) + 0.6);
        EXPECT_EQ(game().bankerSlot->cards.size(), c.bankerCards);
        EXPECT_TRUE(game().bankerSlot->cards[1]->fliped);
        EXPECT_EQ(logged(c.log), 1);
        h().wait(kSettled);
        EXPECT_FALSE(g().GStart);
    }
}

TEST_F(Blackjack, ABustedPlayerSeesTheHoleCardButTheBankerDoesNotDraw) {
    round(10, {card(kTen), card(6), card(kTen, 1), card(5), card(kKing)});
    h().tap("buttonHit");
    h().wait(1);
    EXPECT_EQ(game().bankerSlot->cards.size(), 2u);
    EXPECT_TRUE(game().bankerSlot->cards[1]->fliped);
    EXPECT_EQ(logged("BANKER_WIN,15"), 1);
    EXPECT_EQ(h().textOf("bankerScore"), "15");
    h().wait(0.85);  // the lost stake goes to the banker's side
    EXPECT_EQ(h().object("CurrentChip").localPosition.y, 500.0f);
    h().wait(kSettled);
    EXPECT_EQ(money(), 990.0f);
    EXPECT_EQ(h().textOf("ResultText"), "BUST \u221210");
}

TEST_F(Blackjack, ThreeCardTwentyOneAgainstABankerThatDrawsToTwentyOnePushes) {
    round(10, {card(5), card(6), card(kTen, 1), card(6, 2), card(kTen), card(5, 1)});
    h().tap("buttonHit");  // 5 + 6 + 10: the banker plays at once
    // The hit's guard gives the buttons back after 0.5 s, just as the hide ends: they stay gone.
    h().wait(0.6);
    EXPECT_FALSE(h().active("buttonHit"));
    EXPECT_FALSE(h().active("buttonStand"));
    h().wait(0.9);
    EXPECT_EQ(game().bankerSlot->cards.size(), 3u);
    EXPECT_EQ(logged("NONE,0"), 1);
    h().wait(kSettled);
    EXPECT_EQ(money(), 1000.0f);
    EXPECT_EQ(h().textOf("ResultText"), "PUSH");
    const auto sounds = takeSounds();
    EXPECT_EQ(count(sounds, "win") + count(sounds, "lose"), 0);
}

// ---------------------------------------------------------------- the actions

TEST_F(Blackjack, SecondHitWithinHalfASecondIsIgnored) {
    round(10, {card(2), card(3), card(kTen), card(7), card(4), card(5)});
    h().tap("buttonHit");
    h().wait(0.2);
    h().tap("buttonHit");
    h().wait(0.5);
    EXPECT_EQ(game().playerSlot->cards.size(), 3u);
    h().tap("buttonHit");  // after the guard: a card again, the fourth fans out further
    h().wait(0.6);
    ASSERT_EQ(game().playerSlot->cards.size(), 4u);
    const auto& fourth = game().playerSlot->cards[3]->gameObject();
    EXPECT_NEAR(fourth.localPosition.x, 240, 0.01);
    EXPECT_NEAR(fourth.localPosition.y, 21.21, 0.01);
    EXPECT_NEAR(fourth.localRotation, -9, 0.01);
}

TEST_F(Blackjack, TheSplitOffer) {
    struct Case {
        const char* name;
        int a, b;
        float balance;
        bool doubleOffered, splitOffered;
    } cases[] = {
        {"pair of kings", card(kKing), card(kKing, 1), 1000, true, true},
        {"king and queen", card(kKing), card(kQueen, 1), 1000, true, true},
        {"pair of aces", card(kAce), card(kAce, 1), 1000, true, false},
        {"pair of eights, balance below the stake", card(8), card(8, 1), 15, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reopen(c.balance);
        round(10, {c.a, c.b, card(kTen, 2), card(7, 2)});
        EXPECT_TRUE(offered("buttonHit"));
        EXPECT_TRUE(offered("buttonStand"));
        EXPECT_EQ(offered("buttonDouble"), c.doubleOffered);
        EXPECT_EQ(offered("buttonSplit"), c.splitOffered);
    }
}

TEST_F(Blackjack, DoubledStakeWinsTwiceAndThePlacedStakeComesBack) {
    round(10, {card(6), card(4), card(kTen, 1), card(7), card(kTen)});
    h().tap("buttonDouble");
    EXPECT_EQ(g().chips, 20);
    EXPECT_EQ(balance(), 980.0f);
    h().wait(0.4);
    EXPECT_EQ(h().textOf("Table/ChipSpot/CurrentChip/text"), "20");
    h().wait(kSettled);
    EXPECT_EQ(game().playerSlot->cards.size(), 0u);  // the round is over, the next not dealt
    EXPECT_EQ(logged("PLAYER_WIN,20"), 1);
    // 980 + 40, then the stake as placed (10, not 20) is on the table again.
    EXPECT_EQ(g().chips, 10);
    EXPECT_EQ(balance(), 1010.0f);
    EXPECT_TRUE(h().active("btnDeal"));
}

TEST_F(Blackjack, OnceTheBankerPlaysNoStandOrHitSettlesTheRoundAgain) {
    // A stand or hit that reaches the table while a doubled hand is being settled (a stale
    // button, a binding) used to start the banker and the payout a second time.
    round(10, {card(6), card(4), card(kTen, 1), card(7), card(kTen)});
    h().tap("buttonDouble");
    for (int k = 0; k < 90; ++k) {
        h().frames(1);
        game().Stand();
        game().Hit();
    }
    h().wait(kSettled);
    EXPECT_EQ(logged("PLAYER_WIN,20"), 1);
    EXPECT_EQ(balance(), 1010.0f) << "980 + 40 for the doubled win, then the 10 placed again";
}

TEST_F(Blackjack, AStandWhileAHitIsDrawnDoesNotLetTheHitSettleTheRoundAgain) {
    // The hit looks at the hand half a second after its card; a stand in that half second
    // lets the banker draw and bust first, and the hit then judged the bust a second time.
    struct Case {
        const char* action;
        float after;  ///< the balance once settled: 990 + the win, then the 10 placed again
    };
    for (const Case c : {Case{"buttonHit", 1000.0f}, Case{"buttonDouble", 1010.0f}}) {
        SCOPED_TRACE(c.action);
        reopen();
        // Player 6 + 4, banker 10 + 6; the hit draws 5 (15), the banker 10 (26).
        round(10, {card(6), card(4), card(kTen, 1), card(6, 1), card(5), card(kTen, 2)});
        h().tap(c.action);
        h().frames(2);
        game().Stand();
        h().wait(kSettled);
        EXPECT_EQ(logged("PLAYER_WIN,15"), 1);
        EXPECT_EQ(balance(), c.after);
    }
}

TEST_F(Blackjack, AfterStandingNoButtonComesBackToDoubleTheStakeAgain) {
    // A Stand in the half second after the buttons appeared used to be undone by their
    // pending re-enable: Double then took a second stake and the round was settled twice.
    for (int frames = 150; frames <= 190; frames += 4) {
        SCOPED_TRACE("stand " + std::to_string(frames) + " frames after the deal");
        reopen();
        dealer({card(6), card(4), card(kTen, 1), card(7), card(kTen)});
        stake(10);
        h().tap("btnDeal");
        h().frames(frames);
        if (!h().active("buttonStand")) continue;
        try {
            h().tap("buttonStand");
        } catch (const platform::testing::HarnessError&) {
            continue;
        }
        const float stood = balance();
        for (int k = 0; k < 60; ++k) {
            h().frames(1);
            try {
                if (h().active("buttonDouble")) h().tap("buttonDouble");
            } catch (const platform::testing::HarnessError&) {
            }
        }
        EXPECT_EQ(balance(), stood) << "a stake taken after standing";
        h().wait(kSettled);
        EXPECT_LE(balance(), 1010.0f) << "the round paid more than a win on 10";
    }
}

TEST_F(Blackjack, NoStakeComesBackWhenTheBalanceCannotPayIt) {
    open(10);
    round(10, {card(kTen), card(9), card(kTen, 1), card(kKing)});
    h().tap("buttonStand");
    h().wait(kSettled);
    EXPECT_EQ(logged("BANKER_WIN,20"), 1);
    EXPECT_EQ(g().lastChips, 0);
    EXPECT_EQ(g().chips, 0);
    EXPECT_EQ(balance(), 0.0f);
    EXPECT_FALSE(h().active("btnDeal"));
    EXPECT_FALSE(h().active("chips0"));
}

// ---------------------------------------------------------------- split rounds

TEST_F(Blackjack, SplitRoundPlaysTheSecondHandFirstAndPaysTheFirstHandsIntegerThreeToTwo) {
    // Queens split; the second hand gets a 9 (19), the first an ace (21 of two cards).
    round(1, {card(kQueen), card(kQueen, 1), card(kTen, 2), card(9, 2), card(9), card(kAce)}, 5);
    h().tap("buttonSplit");
    EXPECT_EQ(g().chips2, 5);
    EXPECT_EQ(balance(), 990.0f);
    h().wait(2.6);
    EXPECT_EQ(ids(game().playerSlot2), (std::vector<int>{card(kQueen, 1), card(9)}));
    EXPECT_EQ(ids(game().playerSlot), (std::vector<int>{card(kQueen), card(kAce)}));
    EXPECT_TRUE(g().twohands);
    EXPECT_TRUE(offered("buttonDouble"));
    EXPECT_FALSE(offered("buttonSplit"));
    h().wait(0.6);
    h().tap("buttonStand");  // the second hand stands, the first comes back
    h().wait(0.6);
    EXPECT_FALSE(g().twohands);
    EXPECT_EQ(logged("PLAYER_WIN,21"), 0);  // a split 21 is not judged at the deal
    h().tap("buttonStand");
    h().wait(1.2);
    EXPECT_EQ(game().bankerSlot->cards.size(), 2u);  // banker 19 stands
    EXPECT_EQ(logged("PLAYER_WIN,21"), 1);
    h().wait(0.1);
    EXPECT_EQ(balance(), 1002.0f);  // 990 + 7 + 5
    EXPECT_EQ(h().textOf("winMoney"), "+7");
    EXPECT_EQ(h().textOf("ResultText"), "HAND 1  BLACKJACK +7");
    h().wait(kSettled);
    EXPECT_EQ(logged("NONE,0"), 1);  // the second hand, 19 against 19
    // Both hands stay named, the second under the first.
    EXPECT_EQ(h().textOf("ResultText"), "HAND 1  BLACKJACK +7\nHAND 2  PUSH");
    EXPECT_EQ(money(), 1007.0f);
    EXPECT_EQ(g().lastChips, 5);
}

TEST_F(Blackjack, BustingTheSecondSplitHandStandsItAndTheBankerPlaysAgainstTheFirst) {
    round(10, {card(8), card(8, 1), card(kTen, 2), card(6, 2), card(5), card(9), card(kKing), card(kTen, 3)});
    h().tap("buttonSplit");
    h().wait(3.2);         // second hand 8 + 5, first hand 8 + 9
    h().tap("buttonHit");  // 8 + 5 + king = 23
    h().wait(0.5);
    EXPECT_TRUE(g().twohands);
    h().wait(0.25);
    EXPECT_FALSE(g().twohands);  // stood by itself 0.2 s after the hit settled
    h().wait(0.6);
    h().tap("buttonStand");  // first hand 17; banker 16 draws the ten against it
    h().wait(1.2);
    EXPECT_EQ(game().bankerSlot->cards.size(), 3u);
    EXPECT_EQ(logged("PLAYER_WIN,17"), 1);
    h().wait(kSettled);
    EXPECT_EQ(logged("BANKER_WIN,26"), 1);  // both bust: the banker wins the second hand
    EXPECT_EQ(money(), 1000.0f);            // +20 on the first hand, -10 on the second
    EXPECT_EQ(h().textOf("ResultText"), "HAND 1  WIN +10\nHAND 2  BUST \u221210");
    EXPECT_EQ(h().object("ResultText").get<platform::Text>()->color(), kit::kText);  // even in all
}

TEST_F(Blackjack, DoublingTheSecondSplitHandDoublesOnlyItsStakeAndStandsIt) {
    round(10, {card(8), card(8, 1), card(kTen, 2), card(7, 2), card(2), card(kTen), card(9)});
    h().tap("buttonSplit");
    h().wait(3.2);
    h().tap("buttonDouble");
    EXPECT_EQ(g().chips2, 20);
    EXPECT_EQ(g().chips, 10);
    EXPECT_EQ(balance(), 970.0f);
    h().wait(0.6);
    EXPECT_TRUE(g().twohands);  // 0.7 s after the card
    h().wait(0.2);
    EXPECT_FALSE(g().twohands);
    EXPECT_EQ(ids(game().playerSlot2).size(), 3u);
    EXPECT_FALSE(g().doubled);
}

TEST_F(Blackjack, FirstSplitHandIsOfferedDoubleOnlyWhenTheBalanceCoversTheStake) {
    open(20);
    round(10, {card(8), card(8, 1), card(kTen, 2), card(7, 2), card(2), card(3)});
    h().tap("buttonSplit");
    EXPECT_EQ(balance(), 0.0f);
    h().wait(3.2);
    EXPECT_FALSE(offered("buttonDouble"));
    h().tap("buttonStand");
    h().wait(1);
    EXPECT_FALSE(g().twohands);
    EXPECT_FALSE(offered("buttonDouble"));
    game().Double();  // a binding that calls it anyway is refused
    EXPECT_EQ(balance(), 0.0f);
    EXPECT_EQ(g().chips, 10);
    EXPECT_FALSE(g().doubled);
}

TEST_F(Blackjack, ASplitRoundDrawsItsAfterRoundAdvertisementOnce) {
    h().ads().interstitialLoaded = true;
    h().rng({1, 1});  // each after-round draw would show one
    round(10, {card(8), card(8, 1), card(kTen, 2), card(9, 2), card(kTen), card(kTen, 1)});
    h().tap("buttonSplit");
    h().wait(3.2);
    h().tap("buttonStand");
    h().wait(1);
    h().tap("buttonStand");
    h().wait(kSettled + 3);
    EXPECT_FALSE(g().GStart);
    EXPECT_EQ(h().ads().interstitialsShown, 1);
    EXPECT_EQ(engine().random.queued(), 1u);
}

// ---------------------------------------------------------------- leaving and bad input

TEST_F(Blackjack, LeavingBetweenRoundsReturnsTheChipsAndIgnoresLaterOnes) {
    stake(100);
    h().back();
    EXPECT_EQ(balance(), 1000.0f);
    h().tap("chips2");  // placed while leaving
    EXPECT_EQ(balance(), 1000.0f);
    EXPECT_EQ(g().chips, 0);
    h().wait(0.4);
    EXPECT_EQ(sceneName(), "Main");
}

TEST_F(Blackjack, ChipsOfARoundNeverDealtComeBackHoweverTheTableCloses) {
    // Another scene opened straight away (no Exit), and the process ending with chips placed.
    stake(100);
    stake(10);
    ASSERT_EQ(balance(), 890.0f);
    h().load("Crash");
    EXPECT_EQ(balance(), 1000.0f);
    EXPECT_EQ(h().prefs().getFloat("Balance", 0), 1000.0f);

    testing::PersistentDir dir;
    restartOn(dir);
    h().prefs().setInt("Runed", 1);
    open(1000);
    stake(100);
    h().frames(1);
    ASSERT_EQ(h().prefs().getFloat("Balance", 0), 900.0f);
    restartOn(dir);
    EXPECT_EQ(h().prefs().getFloat("Balance", 0), 1000.0f);
}

TEST_F(Blackjack, ARoundLeftAfterADoubleOrASplitIsRecordedWithAllItTook) {
    struct Case {
        const char* action;
        int chip, times;
        std::initializer_list<int> cards;
        double staked;
    };
    const Case cases[] = {
        {"buttonDouble", 10, 1, {card(6), card(4), card(kTen, 1), card(7), card(kTen)}, 20},
        {"buttonSplit", 1, 5, {card(kQueen), card(kQueen, 1), card(kTen, 2), card(9, 2), card(9), card(kAce)}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        reopen();
        round(c.chip, c.cards, c.times);
        h().tap(c.action);
        h().wait(0.1);
        h().load("Main");  // the lobby records the round left behind
        const auto& totals = engine().history().totals();
        ASSERT_TRUE(totals.contains("GameScene"));
        EXPECT_EQ(totals.find("GameScene")->second.staked, c.staked);
        EXPECT_EQ(totals.find("GameScene")->second.won, 0);
    }
}

TEST_F(Blackjack, LeavingDuringARoundKeepsTheStake) {
    h().prefs().setInt("Runed", 1);  // the lobby's first-run grant is not part of this
    round(100, {card(2), card(3), card(4), card(5)});
    h().tap("BackButton");
    h().wait(0.4);
    EXPECT_EQ(sceneName(), "Main");
    EXPECT_EQ(BalanceMemory::shared.balance, 900.0f);
}

TEST_F(Blackjack, ActionsOutsideTheirStateChangeNothing) {
    game().Hit();
    game().Stand();
    game().Double();
    game().Split();
    game().GameStart();  // no chips on the table
    h().wait(1);
    EXPECT_FALSE(g().GStart);
    EXPECT_EQ(game().playerSlot->cards.size(), 0u);
    EXPECT_EQ(balance(), 1000.0f);
    round(10, {card(2), card(3), card(4), card(5)});
    game().ClearChips();   // the stake of a running round stays taken
    game().AddChips(100);  // and none is added to it
    EXPECT_EQ(g().chips, 10);
    EXPECT_EQ(balance(), 990.0f);
}

TEST_F(Blackjack, ChipRowShowsAtMostTheFourMostValuableAffordableChips) {
    struct Case {
        float balance;
        std::vector<bool> shown;
    } cases[] = {
        {0.5f, {false, false, false, false, false, false}}, {9.99f, {true, false, false, false, false, false}},
        {10, {true, true, false, false, false, false}},     {250, {true, true, true, false, false, false}},
        {123456, {false, false, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        reopen(c.balance);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(h().active("chips" + std::to_string(i)), c.shown[static_cast<size_t>(i)]) << i;
    }
}

TEST_F(Blackjack, TheLastAffordableChipDisappearsWhenTheBalanceRunsOut) {
    open(5);
    stake(1, 5);
    EXPECT_EQ(balance(), 0.0f);
    EXPECT_FALSE(h().active("chips0"));
}

TEST_F(Blackjack, ARecycledCardIsTheSameObjectWithItsBackAndItsAceRestored) {
    round(10, {card(kAce), card(kAce, 1), card(kTen, 2), card(7, 2)});
    blackjack::Card* ace = game().playerSlot->cards[0];
    EXPECT_EQ(ace->point, 1);  // lowered by scoring at the deal
    h().tap("buttonStand");
    h().wait(kSettled);
    EXPECT_FALSE(ace->gameObject().activeSelf());
    EXPECT_EQ(ace->point, 11);
    EXPECT_FALSE(ace->fliped);
    EXPECT_EQ(ace->image->sprite(), "cards/back");
    EXPECT_EQ(ace->face, "cards/CA1");
    h().tap("btnDeal");
    dealer({card(kAce), card(2), card(3), card(4)});
    h().wait(kDealt);
    EXPECT_EQ(game().playerSlot->cards[0], ace);
    EXPECT_EQ(ace->gameObject().name(), "Card1");
}

TEST_F(Blackjack, DumpShowsTheRoundAndTheHands) {
    round(10, {card(2), card(kAce), card(4), card(5)});
    const auto state = h().dump()["state"];
    EXPECT_EQ(state["Game.chips"], 10);
    EXPECT_EQ(state["Game.GStart"], true);
    EXPECT_EQ(state["Game.playerSlot"][1]["id"], card(kAce));
    EXPECT_EQ(state["Game.playerSlot"][1]["point"], 11);
    EXPECT_EQ(state["Game.bankerSlot"].size(), 2u);
}

TEST(BlackjackSingleton, TwoSoundManagersInASceneAreReported) {
    platform::testing::Harness h(testing::gameOptions());
    h.engine().registry().add("TwoSounds", 99, [](platform::Scene& s) {
        s.create("A").add<blackjack::SoundManager>();
        s.create("B").add<blackjack::SoundManager>();
    });
    h.load("TwoSounds");
    EXPECT_NE(blackjack::SoundManager::Instance(), nullptr);
    int errors = 0;
    for (const auto& l : h.engine().log.lines())
        errors += l.level == platform::LogLevel::Error && l.text.starts_with("[Singleton] Something went really wrong");
    EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace casino

namespace casino {
namespace {

TEST(BlackjackScript, DealerLineDealsTheQueuedCardsAndRefusesIdentitiesOutsideTheDeck) {
    struct Case {
        const char* script;
        int status;
        const char* output;  ///< a piece of stdout or stderr that must show
    } cases[] = {
        {"scene GameScene\nrng dealer 1 23 9 40\ntap chips0\ntap btnDeal\nwait 2.6\n", 0, ""},
        {"scene GameScene\nrng dealer 53\ntap chips0\ntap btnDeal\nwait 1\n", 1, "dealer: queued value 53"},
        {"rng dealer\n", 1, "usage: rng GENERATOR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        platform::testing::Harness h(testing::gameOptions());
        BalanceMemory::shared.balance = 100;
        std::istringstream in(c.script);
        std::ostringstream out, err;
        EXPECT_EQ(platform::testing::runPlayScript(h, in, out, err), c.status);
        EXPECT_NE((out.str() + err.str()).find(c.output), std::string::npos) << err.str();
        if (c.status == 0) {
            const auto d = h.dump();
            EXPECT_EQ(d["state"]["Game.playerSlot"][0]["id"], 1);
            EXPECT_NE(d["log"].dump().find("PLAYER_WIN,21"), std::string::npos);
        }
    }
}

// ---------------------------------------------------------------- late taps

TEST_F(Blackjack, ATapReachingAShrinkingButtonNeitherDealsNorStakesOnAFinishedHand) {
    // The buttons take taps for the half second they shrink away: a double after a hit or a
    // stand doubled the stake of a three-card or settled hand, and a hit after a double or
    // at 21 or more dealt the hand another card.
    struct Case {
        const char* name;
        std::vector<int> cards;  ///< player, player, banker, banker hole card, then the draws
        std::string_view tap;    ///< the move the buttons shrink away after
        void (Game::*late)();    ///< what reaches the table two frames later
        float balance;           ///< just after the late tap
        size_t playerCards;
    };
    const Case cases[] = {
        {"double after a hit",
         {card(6), card(4), card(kTen, 1), card(7, 1), card(5)},
         "buttonHit",
         &Game::Double,
         990,
         3},
        {"double after a stand",
         {card(kTen), card(9), card(kTen, 1), card(7, 1)},
         "buttonStand",
         &Game::Double,
         990,
         2},
        {"hit after a double",
         {card(6), card(4), card(kTen, 1), card(7, 1), card(kTen)},
         "buttonDouble",
         &Game::Hit,
         980,
         3},
        {"hit after a bust",
         {card(kTen), card(6), card(kTen, 1), card(7, 1), card(kTen, 2)},
         "buttonHit",
         &Game::Hit,
         990,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reopen();
        for (const int id : c.cards) h().queue("dealer", id);
        stake(10);
        h().tap("btnDeal");
        h().wait(kDealt);
        h().tap(c.tap);
        h().frames(2);
        (game().*c.late)();
        EXPECT_EQ(balance(), c.balance);
        EXPECT_EQ(game().playerSlot->cards.size(), c.playerCards);
        h().wait(1);
        if (g().GStart && !g().wasfinal) h().tap("buttonStand");  // the hit left the turn going
        h().wait(kSettled);
        EXPECT_FALSE(g().GStart) << "the round settled";
    }
}

TEST_F(Blackjack, AStandTappedWhileADoubledSecondHandStandsLeavesTheFirstHandToPlay) {
    // Eights split; the second hand doubles to 8 + 3 + 10. A stand that reached the table then
    // stood the second hand at once, and the double's own stand then stood the first hand
    // too: the banker played before the first hand had its turn.
    round(10, {card(8), card(8, 1), card(kTen, 2), card(7, 2), card(3), card(2), card(kTen)});
    h().tap("buttonSplit");
    h().wait(3.2);
    h().tap("buttonDouble");
    h().frames(2);
    game().Stand();
    h().wait(1.5);
    EXPECT_FALSE(g().twohands);
    EXPECT_FALSE(g().wasfinal) << "the banker played before the first hand's turn";
    EXPECT_EQ(game().playerSlot->cards.size(), 2u);
}

}  // namespace
}  // namespace casino
