// Blackjack's exact return: the recursion over the deck's remaining cards gives the figures
// the odds sheet keeps, whatever the stake, and lies inside a simulation's interval of the
// very round it follows.

#include "games/blackjack/exact.h"

#include <gtest/gtest.h>

#include "core/odds/odds.h"
#include "games/blackjack/odds.h"
#include "support/sanitizer.h"

namespace casino::blackjack {
namespace {

// The basic strategy's recursion keeps a few million banker states: seconds in a normal
// build, but near a minute under AddressSanitizer on a loaded machine, past the test's time
// limit (`kUnderSanitizer`). There its figure is still checked against a simulation below.

struct Case {
    Strategy strategy;
    int32_t chips;
};

void expectKeptFigure(const Case& c) {
    SCOPED_TRACE(::testing::Message() << (c.strategy == Strategy::Basic ? "basic" : "stand17") << " " << c.chips);
    const ExactRound e = exactRound(c.strategy, c.chips);
    EXPECT_NEAR(e.rtp(), exactReturn(c.strategy), 1e-12);
    // Doubles and the split add to the stake; a fixed stake plays none of them.
    if (c.strategy == Strategy::Stand17) {
        EXPECT_NEAR(e.staked, c.chips, 1e-9 * c.chips);
    } else {
        EXPECT_GT(e.staked, c.chips);
    }
}

TEST(BlackjackExact, TheRecursionGivesTheKeptFigureWhateverTheStake) {
    for (const Case& c : {Case{Strategy::Stand17, 10}, Case{Strategy::Stand17, 1}, Case{Strategy::Stand17, 7}})
        expectKeptFigure(c);
}

TEST(BlackjackExact, TheRecursionGivesTheKeptFigureOfTheBasicStrategy) {
    if (kUnderSanitizer) GTEST_SKIP() << "too slow under AddressSanitizer; checked against a simulation instead";
    expectKeptFigure({Strategy::Basic, 10});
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
