// The table's plain rules: card values, the dealer's draw, scoring with its lasting ace
// lowering, the result rows, the payout and the banker's drawing.

#include "games/blackjack/rules.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <vector>

#include "games/blackjack/odds.h"

namespace casino::blackjack {
namespace {

TEST(BlackjackCards, IdentityGivesSuitRankPointAndSprite) {
    // An identity is 13 * suit + rank with ranks from 1 to 13, so the cases sit on the suit edges:
    // 13 is still suit 0 and 14 is rank 1 of suit 1. 39 = 13 * 2 + 13 must give suit 2, rank 13,
    // not suit 3, rank 0. An ace starts at 11 points.
    struct Case {
        int id, color, number, point;
        const char* sprite;
    } cases[] = {
        {1, 0, 1, 11, "cards/CA1"},    {9, 0, 9, 9, "cards/CA9"},     {10, 0, 10, 10, "cards/CA10"},
        {11, 0, 11, 10, "cards/CA11"}, {13, 0, 13, 10, "cards/CA13"}, {14, 1, 1, 11, "cards/CB1"},
        {39, 2, 13, 10, "cards/CC13"}, {52, 3, 13, 10, "cards/CD13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(cardColor(c.id), c.color);
        EXPECT_EQ(cardNumber(c.id), c.number);
        EXPECT_EQ(rankPoint(cardNumber(c.id)), c.point);
        EXPECT_EQ(faceSpritePath(c.id), c.sprite);
    }
}

/// Replays queued identities, counting the draws.
struct RulesQueue {
    // Must hold a value for each draw the test causes, since `front()` on an empty deque is
    // undefined.
    std::deque<int> values;
    int draws = 0;
    int range(int lo, int hi) {
        ++draws;
        const int v = values.front();
        values.pop_front();
        // `hi` is exclusive, as in the generator this stands in for.
        EXPECT_TRUE(v >= lo && v < hi);
        return v;
    }
};

TEST(BlackjackDraw, RedrawsWhileTheCardIsOnTheTableUntilTheLastOneComesUp) {
    std::array<bool, 53> live{};
    // Slot 0 stays unused because identities start at 1. Only 37 is free, which matches the count
    // of 51 passed below.
    for (int k = 1; k <= 52; ++k) live[static_cast<size_t>(k)] = k != 37;
    RulesQueue q{{5, 52, 1, 5, 37, 2}};
    // 5, 52, 1 and the second 5 are all on the table and rejected; 37 is taken on the fifth draw
    // and the 2 stays queued.
    EXPECT_EQ(drawIdentity(q, 51, [&](int k) { return live[static_cast<size_t>(k)]; }), 37);
    EXPECT_EQ(q.draws, 5);  // one draw per value up to the free card, none after it
}

TEST(BlackjackDraw, AFullTableDrawsNothingInsteadOfLoopingForever) {
    RulesQueue q{{1}};
    // With 52 cards out no value could be accepted, so the count has to end the draw before the
    // generator is asked. 0 is free to mean "no card", as it is no identity.
    EXPECT_EQ(drawIdentity(q, 52, [](int) { return true; }), 0);
    EXPECT_EQ(q.draws, 0);
}

// The least a card needs for `getPoint`: the rank, and points that scoring may rewrite.
struct C {
    int number = 0;
    int point = 0;
};

/// Scores ranks as a hand does, returning the total and the points left on the cards.
std::pair<int, std::vector<int>> score(const std::vector<int>& ranks) {
    std::vector<C> cards;
    cards.reserve(ranks.size());
    for (int r : ranks) cards.push_back({r, rankPoint(r)});
    // Both lists point into `cards`, so an ace lowered through `aces` also counts as lowered in
    // `all`. They are filled only once `cards` has stopped growing, which keeps the pointers
    // valid.
    std::vector<C*> all, aces;
    for (C& c : cards) {
        all.push_back(&c);
        if (c.number == 1) aces.push_back(&c);
    }
    const int s = getPoint<C*>(std::span<C* const>(all), std::span<C* const>(aces));
    // Read after scoring, so the points show which aces were lowered.
    std::vector<int> points;
    for (const C& c : cards) points.push_back(c.point);
    return {s, points};
}

// Three aces and an 8 start at 41; lowering the first gives 31 and the second 21, so the third
// keeps its 11. Without an ace, 25 stays a bust, and an empty hand scores 0.
TEST(BlackjackScoring, AcesAreLoweredInOrderOnlyAsFarAsNeededAndStayLowered) {
    struct Case {
        std::vector<int> ranks;
        int total;
        std::vector<int> points;
    } cases[] = {
        {{1, 13}, 21, {11, 10}},      {{1, 1}, 12, {1, 11}},          {{1, 1, 1, 8}, 21, {1, 1, 11, 8}},
        {{1, 6, 10}, 17, {1, 6, 10}}, {{13, 12, 5}, 25, {10, 10, 5}}, {{}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.ranks));
        const auto [s, points] = score(c.ranks);
        EXPECT_EQ(s, c.total);
        EXPECT_EQ(points, c.points);
    }
}

TEST(BlackjackScoring, ALoweredAceStaysLoweredWhenMoreCardsCome) {
    C ace{1, 11}, six{6, 6}, ten{10, 10}, two{2, 2};
    std::vector<C*> all{&ace, &six, &ten}, aces{&ace};
    // 11 + 6 + 10 = 27, so the ace drops to 1 and the total is 17. The 2 then adds to that, giving
    // 19.
    EXPECT_EQ(getPoint<C*>(std::span<C* const>(all), std::span<C* const>(aces)), 17);
    all.push_back(&two);
    EXPECT_EQ(getPoint<C*>(std::span<C* const>(all), std::span<C* const>(aces)), 19);
    EXPECT_EQ(ace.point, 1);
}

TEST(BlackjackResult, TheFirstMatchingRowDecides) {
    struct Case {
        // `a` is the banker's total and `b` the player's. A 21 on either side decides before the
        // final check, even against a bust; other totals wait for `final`. With both bust, as in
        // 23 against 22, the banker wins.
        int a, b;
        bool final;
        bool decided;
        RESULT result;
        int point;
        bool lock;
    } cases[] = {
        {21, 21, false, true, RESULT::NONE, 0, false},        {21, 20, false, true, RESULT::BANKER_WIN, 21, false},
        {21, 25, false, true, RESULT::BANKER_WIN, 21, false}, {20, 21, false, true, RESULT::PLAYER_WIN, 21, true},
        {23, 21, true, true, RESULT::PLAYER_WIN, 21, true},   {23, 22, true, true, RESULT::BANKER_WIN, 23, false},
        {22, 18, true, true, RESULT::PLAYER_WIN, 18, false},  {18, 22, true, true, RESULT::BANKER_WIN, 18, true},
        {18, 17, false, false, RESULT::NONE, 0, false},       {18, 18, true, true, RESULT::NONE, 0, false},
        {19, 18, true, true, RESULT::BANKER_WIN, 19, false},  {17, 20, true, true, RESULT::PLAYER_WIN, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " vs " << c.b << (c.final ? " final" : ""));
        const Decision d = decide(c.a, c.b, c.final);
        EXPECT_EQ(d.decided, c.decided);
        // An undecided row carries no outcome, so its remaining columns are only fillers.
        if (!c.decided) continue;
        EXPECT_EQ(d.result, c.result);
        EXPECT_EQ(d.point, c.point);
        EXPECT_EQ(d.lockButtons, c.lock);
    }
}

// Credit is the stake plus the win: a stake of 5 wins 7.5 and credits 12.5, or 7 and 12 on the
// first split hand. A tie returns just the stake. Halves are exact in a float, so plain equality
// is enough.
TEST(BlackjackPayout, ThreeToTwoKeepsTheFractionExceptOnTheFirstSplitHand) {
    struct Case {
        RESULT r;
        int point, stake, cards;
        bool firstOfSplit;
        float credit, win;
        bool badge;
    } cases[] = {
        {RESULT::PLAYER_WIN, 21, 5, 2, false, 12.5f, 7.5f, true},
        {RESULT::PLAYER_WIN, 21, 5, 2, true, 12.0f, 7.0f, true},
        {RESULT::PLAYER_WIN, 21, 5, 3, false, 10.0f, 5.0f, false},
        {RESULT::PLAYER_WIN, 20, 20, 2, false, 40.0f, 20.0f, false},
        {RESULT::NONE, 0, 7, 2, false, 7.0f, 0.0f, false},
        {RESULT::BANKER_WIN, 21, 7, 2, false, 0.0f, 0.0f, false},
        {RESULT::PLAYER_WIN, 19, 0, 2, false, 0.0f, 0.0f, false},  // a zero stake pays and shows nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << resultName(c.r) << " stake " << c.stake << " cards " << c.cards);
        const Payout p = payout(c.r, c.point, c.stake, c.cards, c.firstOfSplit);
        EXPECT_EQ(p.credit, c.credit);
        EXPECT_EQ(p.win, c.win);
        EXPECT_EQ(p.blackjack, c.badge);
    }
}

TEST(BlackjackBanker, DrawsToSixteenAgainstTheBetterHandNotAboveTwentyOne) {
    EXPECT_TRUE(bankerDraws(16, 18));
    EXPECT_FALSE(bankerDraws(17, 18));
    EXPECT_FALSE(bankerDraws(12, 22));  // the player is bust
    // Split rounds: the second hand when it beats the first without busting, or the first busts.
    EXPECT_EQ(bankerTarget(true, 15, 19), 19);
    EXPECT_EQ(bankerTarget(true, 19, 15), 19);
    // Once the first hand is bust the second is the target even if it is bust too; 25 then keeps
    // the banker from drawing.
    EXPECT_EQ(bankerTarget(true, 22, 25), 25);
    EXPECT_EQ(bankerTarget(true, 18, 23), 18);
    EXPECT_EQ(bankerTarget(false, 15, 19), 15);
}

TEST(BlackjackOdds, BothStrategiesPlayAndBadOptionsAreRefused) {
    const odds::Game g = oddsGame();
    for (const char* s : {"basic", "stand17"}) {
        SCOPED_TRACE(s);
        const odds::RoundFn round = g.makeRound(odds::resolveOptions(g, {{"strategy", s}}));
        // A fixed seed, started afresh for each strategy, makes the sample repeatable.
        odds::FastRng rng(7);
        double staked = 0, won = 0;
        for (int i = 0; i < 20000; ++i) {
            const odds::Round r = round(rng);
            ASSERT_GE(r.stake, 10);
            ASSERT_LE(r.stake, 40);  // at most a split with both hands doubled
            staked += r.stake;
            won += r.win;
        }
        // The band is wide because 20000 rounds leave a lot of noise; it catches gross payout
        // errors, not small shifts. Dividing the sums weights each round by its stake, doubles and
        // splits included.
        EXPECT_GT(won / staked, 0.85);
        EXPECT_LT(won / staked, 1.10);
    }
    // The whole expression is under test, so the refusal may come from resolving the options or
    // from making the round.
    EXPECT_THROW(g.makeRound(odds::resolveOptions(g, {{"strategy", "always-hit"}})), std::invalid_argument);
    EXPECT_THROW(g.makeRound(odds::resolveOptions(g, {{"stake", "0"}})), std::invalid_argument);
}

}  // namespace
}  // namespace casino::blackjack
