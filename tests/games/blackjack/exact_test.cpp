// Blackjack's exact return: the recursion over the deck's remaining cards gives the figures
// the odds sheet keeps, whatever the stake, and lies inside a simulation's interval of the
// very round it follows.

#include "games/blackjack/exact.h"

#include <gtest/gtest.h>

#include "core/odds/odds.h"
#include "games/blackjack/odds.h"

namespace casino::blackjack {
namespace {

TEST(BlackjackExact, TheRecursionGivesTheKeptFiguresWhateverTheStake) {
    struct Case {
        Strategy strategy;
        int32_t chips;
    };
    const Case cases[] = {
        {Strategy::Basic, 10}, {Strategy::Stand17, 10}, {Strategy::Stand17, 1}, {Strategy::Stand17, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.strategy == Strategy::Basic ? "basic" : "stand17") << " " << c.chips);
        const ExactRound e = exactRound(c.strategy, c.chips);
        EXPECT_NEAR(e.rtp(), exactReturn(c.strategy), 1e-12);
        // Doubles and the split add to the stake; a fixed stake plays none of them.
        if (c.strategy == Strategy::Stand17) {
            EXPECT_NEAR(e.staked, c.chips, 1e-9 * c.chips);
        } else {
            EXPECT_GT(e.staked, c.chips);
        }
    }
}

TEST(BlackjackExact, LiesInsideTheSimulatedIntervalOfEachStrategy) {
    const odds::Game g = oddsGame();
    for (const char* strategy : {"basic", "stand17"}) {
        SCOPED_TRACE(strategy);
        const odds::Options o = odds::resolveOptions(g, {{"strategy", strategy}});
        odds::RunConfig c;
        c.rounds = 4'000'000;
        c.threads = 4;
        c.seed = 11;
        const odds::Result r = odds::run(g, o, c);
        ASSERT_TRUE(r.exact);
        EXPECT_TRUE(r.exactInside()) << *r.exact << " outside " << r.ciLow << " .. " << r.ciHigh;
    }
}

}  // namespace
}  // namespace casino::blackjack
