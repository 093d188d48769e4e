// The randomness checks: the slot's three sources pass on every game's draws, and a source
// with a fault of each kind the tests look for is caught by the test meant for it.

#include "app/rng_test_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "core/odds/odds.h"
#include "core/odds/rng_check.h"

namespace casino {
namespace {

using app::DrawSource;

TEST(RngCheckTails, MatchTheTabulatedCriticalValues) {
    // The 99% points of chi-square and the normal, from the usual tables.
    EXPECT_NEAR(odds::chiSquareTail(6.635, 1), 0.01, 1e-4);
    EXPECT_NEAR(odds::chiSquareTail(23.209, 10), 0.01, 1e-4);
    EXPECT_NEAR(odds::chiSquareTail(135.807, 100), 0.01, 1e-4);
    EXPECT_NEAR(odds::chiSquareTail(0.0, 5), 1.0, 1e-12);
    EXPECT_NEAR(odds::normalTwoSided(2.5758), 0.01, 1e-4);
}

TEST(RngTest, TheSlotsThreeSourcesPassOnEveryGamesDraws) {
    std::vector<DrawSource> sources = app::slotSources(7, /*deterministicCrypto=*/true);
    ASSERT_EQ(sources.size(), 3u);
    const app::RngTestReport r = app::runRngChecks(sources, 60'000);
    EXPECT_TRUE(r.pass);
    EXPECT_TRUE(r.notes.empty()) << r.notes.front();
    size_t slotStreams = 0;
    for (const app::RngTestRow& row : r.rows) {
        SCOPED_TRACE(row.source + " " + row.stream);
        EXPECT_EQ(row.results.draws, 60'000u);
        EXPECT_GE(row.results.chiSquare.p, r.threshold);
        slotStreams += row.stream.find("fruit reel") != std::string::npos;
    }
    EXPECT_EQ(slotStreams, 15u) << "five reels on each source";
}

/// A source built on the odds runner's fast stream with a fault added.
DrawSource faulty(const char* name, std::function<int(odds::FastRng&, int, int)> ints) {
    auto rng = std::make_shared<odds::FastRng>(3);
    auto f = [rng, ints = std::move(ints)](int lo, int hi) { return ints(*rng, lo, hi); };
    return {name, f, app::realsFromInts(f)};
}

TEST(RngTest, ABiasedOrStickySourceFailsTheTestMeantForIt) {
    struct Case {
        DrawSource source;
        bool fit, runs, serial;  ///< which tests must fail
    };
    std::vector<Case> cases;
    // Modulo bias: a byte reduced by the span favours the low values.
    cases.push_back({faulty("modulo of a byte",
                            [](odds::FastRng& g, int lo, int hi) {
                                return hi <= lo
                                           ? lo
                                           : lo + static_cast<int>((g.next() >> 56) % static_cast<uint64_t>(hi - lo));
                            }),
                     true, false, false});
    // A stream that repeats its last value one time in ten: right shares, wrong order.
    cases.push_back({faulty("sticky",
                            [last = 0](odds::FastRng& g, int lo, int hi) mutable {
                                if (last >= lo && last < hi && g.range(0, 10) == 0) return last;
                                return last = g.range(lo, hi);
                            }),
                     false, true, true});
    for (Case& c : cases) {
        SCOPED_TRACE(c.source.name);
        std::vector<DrawSource> one{c.source};
        const app::RngTestReport r = app::runRngChecks(one, 60'000);
        EXPECT_FALSE(r.pass);
        bool fitFailed = false, runsFailed = false, serialFailed = false;
        for (const app::RngTestRow& row : r.rows) {
            fitFailed |= row.results.chiSquare.p < r.threshold;
            runsFailed |= row.results.runs.p < r.threshold;
            serialFailed |= row.results.serial.p < r.threshold;
        }
        if (c.fit) {
            EXPECT_TRUE(fitFailed);
        } else {
            EXPECT_FALSE(fitFailed) << "the shares are right: the fit must not be what fails";
        }
        if (c.runs) {
            EXPECT_TRUE(runsFailed);
        }
        if (c.serial) {
            EXPECT_TRUE(serialFailed);
        }
    }
}

TEST(RngTestCommand, RefusesBadOptionsAndReportsAPass) {
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    const Case cases[] = {
        {{"--draws", "999"}, 2},
        {{"--draws", "1e6"}, 2},
        {{"--draws"}, 2},
        {{"--seed", "-1"}, 2},
        {{"--rounds", "5"}, 2},
        {{"--help"}, 0},
        {{"--draws", "5000", "--seed", "3"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        std::ostringstream out, err;
        EXPECT_EQ(app::runRngTest(c.args, out, err), c.code) << err.str();
        if (c.code == 2) {
            EXPECT_NE(err.str().find("casino rng-test: "), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace casino
