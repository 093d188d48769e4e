// One round of the table as plain code: the order of its draws, the split, the banker's
// steps and the settlement of each hand, on queued identities (13 * suit + rank).

#include "games/blackjack/round.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace casino::blackjack {
namespace {

/// Replays queued identities, counting the draws.
struct Queue {
    std::deque<int> values;
    int draws = 0;
    int range(int lo, int hi) {
        ++draws;
        EXPECT_FALSE(values.empty()) << "the round drew more cards than were queued";
        if (values.empty()) return lo;
        const int v = values.front();
        values.pop_front();
        EXPECT_TRUE(v >= lo && v < hi);
        return v;
    }
};

struct Dealt {
    HandId hand;
    int id;
    bool faceUp, moved;
    bool operator==(const Dealt&) const = default;
};

std::vector<Dealt> dealt(const CardEvents& ev) {
    std::vector<Dealt> v;
    for (const CardEvent& e : ev) v.push_back({e.hand, e.id, e.faceUp, e.moved});
    return v;
}

constexpr HandId kFirst = HandId::First, kSecond = HandId::Second, kBanker = HandId::Banker;

class BlackjackRound : public ::testing::Test {
protected:
    void SetUp() override { state.chips = 10; }
    RoundState state;
    Queue q;
    Round<Queue> round{state, q};
};

TEST_F(BlackjackRound, DealsPlayerPlayerBankerBankerAndRedrawsACardAlreadyOut) {
    q.values = {8, 8, 21, 2, 2, 9};
    EXPECT_EQ(dealt(round.deal()), (std::vector<Dealt>{
                                       {kFirst, 8, true, false},
                                       {kFirst, 21, true, false},
                                       {kBanker, 2, true, false},
                                       {kBanker, 9, false, false},
                                   }));
    EXPECT_EQ(q.draws, 6);
    EXPECT_TRUE(round.splitOffered(true));
    EXPECT_FALSE(round.splitOffered(false));
}

TEST_F(BlackjackRound, SplitMovesTheSecondCardAndDealsTheSecondHandFirst) {
    q.values = {8, 21, 2, 9, 3, 4};
    round.deal();
    CardEvents ev;
    EXPECT_EQ(round.split(ev), 10);
    EXPECT_EQ(dealt(ev), (std::vector<Dealt>{
                             {kSecond, 21, false, true},
                             {kSecond, 3, true, false},
                             {kFirst, 4, true, false},
                         }));
    EXPECT_EQ(round.activeHand(), kSecond);
    EXPECT_EQ(round.score(kFirst), 12);
    EXPECT_EQ(round.score(kSecond), 11);
    EXPECT_FALSE(round.splitOffered(true)) << "a round splits once";
    // A double on the second hand doubles its own stake and takes the first hand's stake.
    EXPECT_EQ(round.doubleDown(), 10);
    EXPECT_EQ(state.chips2, 20);
    EXPECT_EQ(state.chips, 10);
    round.standSecond();
    EXPECT_EQ(round.activeHand(), kFirst);
    EXPECT_FALSE(state.doubled);
}

TEST_F(BlackjackRound, BankerDrawsAgainstTheBetterHandNotAboveTwentyOne) {
    struct Case {
        const char* what;
        std::deque<int> cards;  ///< the deal, the player's hits, then the banker's draws
        int hits;
        int bankerDraws;
    } cases[] = {
        // Player 10+9 stands; banker 7+6 = 13 draws a 2 (15), then a king: 25.
        {"draws to 17 or more", {10, 22, 7, 19, 2, 13}, 0, 2},
        // Player 10+6 hits a king: 26. The banker stands on 7+6 against a bust.
        {"never against a bust", {10, 6, 7, 19, 13}, 1, 0},
        // Player 10+9, banker 10+7: 17 stands at once.
        {"stands on 17", {10, 22, 23, 7}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoundState s;
        s.chips = 10;
        Queue qq{c.cards};
        Round<Queue> r(s, qq);
        r.deal();
        for (int i = 0; i < c.hits; ++i) r.hit();
        int draws = 0;
        while (r.bankerStep().id != 0) ++draws;
        EXPECT_EQ(draws, c.bankerDraws);
        EXPECT_TRUE(qq.values.empty());
        EXPECT_TRUE(s.wasfinal);
    }
}

TEST_F(BlackjackRound, SplitHandsSettleOneAfterTheOtherAndOnlyTheFirstCutsTheFraction) {
    // A pair of tens (stake 5) split; each hand draws an ace: 21 with two cards each. The
    // banker holds 10 + 9.
    state.chips = 5;
    q.values = {10, 23, 36, 9, 1, 14};
    round.deal();
    CardEvents ev;
    round.split(ev);
    round.standSecond();
    while (round.bankerStep().id != 0) {
    }
    const Decision d1 = round.check(true);
    const HandSettled first = round.settleHand(d1.result, d1.point);
    EXPECT_TRUE(first.firstOfSplit);
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(first.hand, kFirst);
    EXPECT_EQ(first.payout.credit, 12.0f);  // 7 + 5: the integer part of 7.5
    EXPECT_TRUE(first.payout.blackjack);
    state.seconiter = true;
    const Decision d2 = round.check(true);
    const HandSettled second = round.settleHand(d2.result, d2.point);
    EXPECT_FALSE(second.firstOfSplit);
    EXPECT_EQ(second.number, 2);
    EXPECT_EQ(second.hand, kSecond);
    EXPECT_EQ(second.payout.credit, 12.5f);  // 7.5 + 5
}

TEST_F(BlackjackRound, ADoubledRoundClosesWithTheStakeAsPlaced) {
    q.values = {5, 6, 9, 7, 10, 2};
    round.deal();
    EXPECT_EQ(round.doubleDown(), 10);
    EXPECT_EQ(round.hit().id, 10);
    while (round.bankerStep().id != 0) {
    }
    const Decision d = round.check(true);  // 21 against 18
    const HandSettled h = round.settleHand(d.result, d.point);
    EXPECT_EQ(h.stake, 20);
    EXPECT_EQ(h.number, 0);
    EXPECT_EQ(h.payout.credit, 40.0f);
    EXPECT_FALSE(h.payout.blackjack) << "three cards are no blackjack";
    EXPECT_EQ(round.close(), 10);
    EXPECT_EQ(state.chips, 0);
    EXPECT_FALSE(state.doubled);
}

}  // namespace
}  // namespace casino::blackjack
