// The odds runner: the fast stream keeps the shared generator's range semantics, the figures
// repeat for one seed and thread count, the interval holds the exact return, and bad options
// are refused with the option's name.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "app/rtp_command.h"
#include "core/odds/odds.h"
#include "games/coinflip/odds.h"

namespace casino {
namespace {

// Drives the odds code at three levels: the random generator alone, whole runs of a coin-flip
// game, and the command line on top. A run takes a game, the options resolved for that game and a
// config of rounds, threads and seed. The command tests pass argument lists and string streams,
// then judge the status and the text written. Fixed seeds keep the generator and run figures
// repeatable.
TEST(FastRng, RangesKeepTheSharedGeneratorsBounds) {
    odds::FastRng rng(7);
    bool sawLow = false, sawTop = false;
    for (int i = 0; i < 20000; ++i) {
        const int v = rng.range(1, 4);  // upper bound excluded
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
        sawLow |= v == 1;
        sawTop |= v == 3;
        const float f = rng.range(2.0f, 2.5f);  // both bounds included
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 2.5f);
    }
    EXPECT_TRUE(sawLow && sawTop);
    // An empty or reversed integer range yields its lower bound.
    EXPECT_EQ(rng.range(5, 5), 5);
    EXPECT_EQ(rng.range(5, 2), 5);
    EXPECT_EQ(rng.range(1.5f, 1.5f), 1.5f);
}

TEST(OddsRunner, SameSeedAndThreadsGiveTheSameFiguresAndTheIntervalHoldsTheExactReturn) {
    const odds::Game g = coinflip::oddsGame();
    const odds::Options o = odds::resolveOptions(g, {{"calls", "2"}});
    odds::RunConfig c;
    c.rounds = 200'000;
    c.threads = 3;
    c.seed = 42;
    const odds::Result a = odds::run(g, o, c);
    const odds::Result b = odds::run(g, o, c);
    EXPECT_EQ(a.rounds, 200'000u);
    EXPECT_EQ(a.won, b.won);
    // Each round stakes 1, so the total equals the round count; a double holds whole numbers this
    // small exactly.
    EXPECT_EQ(a.staked, 200'000.0);
    // Must stop the test here, because the next line dereferences the optional.
    ASSERT_TRUE(a.exact);
    EXPECT_NEAR(*a.exact, 0.97, 1e-6);  // 1.94 * 2 / 4
    EXPECT_TRUE(a.exactInside()) << a.ciLow << " .. " << a.ciHigh;
    // Two right calls come up 1 time in 4. Over 200,000 rounds the standard error is about 0.001,
    // so 0.01 leaves wide room.
    EXPECT_NEAR(a.hitRate, 0.25, 0.01);
    c.seed = 43;
    EXPECT_NE(odds::run(g, o, c).won, a.won);
}

TEST(OddsRunner, MoreThreadsThanRoundsStillPlaysEveryRoundOnce) {
    const odds::Game g = coinflip::oddsGame();
    odds::RunConfig c;
    c.rounds = 5;
    c.threads = 16;
    EXPECT_EQ(odds::run(g, odds::resolveOptions(g, {}), c).rounds, 5u);
    c.rounds = 0;
    const odds::Result none = odds::run(g, odds::resolveOptions(g, {}), c);
    EXPECT_EQ(none.rounds, 0u);
    // A plain 0 / 0 would give NaN, which equals nothing and would fail here.
    EXPECT_EQ(none.rtp, 0.0);
}

TEST(RtpCommand, RefusesWhatItCannotUseWithAReasonAndStatus2) {
    struct Case {
        std::vector<std::string> args;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {{}, "usage"},
        {{"nope"}, "no game \"nope\""},
        {{"coinflip", "--calls", "x"}, "--calls takes a whole number from 0 to 60"},
        {{"coinflip", "--calls", "61"}, "--calls takes a whole number from 0 to 60"},
        {{"coinflip", "--bogus", "1"}, "has no option --bogus"},
        {{"coinflip", "--rounds", "-5"}, "--rounds takes a whole number"},
        {{"coinflip", "--rounds"}, "--rounds needs a value"},
        {{"coinflip", "dice"}, "one game at a time"},
        {{"--all", "--calls", "2"}, "--all plays every game with its default options"},
    };
    for (const Case& c : cases) {
        // Fresh streams for each case, so an earlier message can't satisfy a later check.
        std::ostringstream out, err;
        EXPECT_EQ(app::runRtp(c.args, out, err), 2) << c.reason;
        EXPECT_NE(err.str().find(c.reason), std::string::npos) << err.str();
    }
}

TEST(RtpCommand, PrintsOneGameAndTheTableOfAll) {
    std::ostringstream out, err;
    // Covers both spellings of an option, "--name value" and "--name=value".
    ASSERT_EQ(app::runRtp({"coinflip", "--rounds", "20000", "--threads", "2", "--calls=1"}, out, err), 0) << err.str();
    // One call pays 1.94 half the time: 1.94 / 2 = 0.97, whatever the simulated rounds gave.
    EXPECT_NE(out.str().find("exact      97.000%"), std::string::npos) << out.str();
    std::ostringstream all;
    ASSERT_EQ(app::runRtp({"--all", "--rounds", "1000", "--json"}, all, err), 0) << err.str();
    const auto rows = nlohmann::json::parse(all.str());
    ASSERT_TRUE(rows.is_array());
    // at() throws on an empty array or absent key, where [] on a const value would be undefined.
    EXPECT_EQ(rows.at(0).at("game"), "coinflip");
}

}  // namespace
}  // namespace casino
