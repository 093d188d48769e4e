// The slot in the odds runner: the simulated return agrees with the enumeration, both
// simulation modes see the same machine, and options that cannot be used are refused.

#include <gtest/gtest.h>

#include <cmath>

#include <sstream>

#include "app/rtp_command.h"
#include "core/odds/odds.h"
#include "games/slot/config/slot_loader.h"
#include "games/slot/odds.h"
#include "test_machine.h"

namespace casino::slot {
namespace {

/// Plays the engine's reference machine unless the case names another.
odds::Result play(const odds::Game& g, odds::Options given, uint64_t rounds) {
    given.try_emplace("config", "reference");
    odds::RunConfig c;
    c.rounds = rounds;
    c.threads = 2;
    return odds::run(g, odds::resolveOptions(g, given), c);
}

TEST(SlotOdds, SimulationAgreesWithTheEnumerationInBothModes) {
    const odds::Game g = oddsGame();
    for (const char* steps : {"final", "all"}) {
        SCOPED_TRACE(steps);
        const odds::Result r = play(g, {{"exact", "yes"}, {"steps", steps}}, std::string_view(steps) == "all" ? 100'000 : 300'000);
        ASSERT_TRUE(r.exact);
        EXPECT_TRUE(r.exactInside()) << r.ciLow << " .. " << r.ciHigh << " vs " << *r.exact;
        EXPECT_NEAR(*r.exact, 0.9488, 0.0005);  // the reference machine's designed return
    }
}

TEST(SlotOdds, TheTestMachinesExactReturnMatchesAHandCount) {
    // Cherries 4/10 on every cell, wilds 1/10: 3 in a run with at least one cherry pays 10
    // on a line; stars (1/10 per cell) pay 5, 10, 20 ... for 3, 4, 5 ... of the 9 cells.
    const SlotMachine m = testing::testMachine();
    const double pc = 0.4, pw = 0.1, ps = 0.1;
    const double line = 10 * (std::pow(pc + pw, 3) - std::pow(pw, 3)) + 2 * ((pc + pw) * (pc + pw) - pw * pw) * (1 - pc - pw);
    const int pays[] = {0, 0, 5, 10, 20, 50, 100, 200, 500};
    double scatter = 0, choose = 1;
    for (int k = 0; k <= 9; ++k) {
        if (k > 0) choose = choose * (10 - k) / k;
        if (k >= 1) scatter += choose * std::pow(ps, k) * std::pow(1 - ps, 9 - k) * pays[k - 1];
    }
    const auto exact = exactReturn(m, 3, 1);
    ASSERT_TRUE(exact);
    EXPECT_NEAR(*exact, (3 * line + scatter) / 3, 1e-9);
}

TEST(SlotOdds, MachinesThatCannotBeEnumeratedOrPlayedAreSaidSo) {
    SlotMachine clamped = testing::testMachine();
    clamped.slot.symbolInfo[0].clampPerReel = 2;
    EXPECT_FALSE(exactReturn(clamped, 1, 1));
    const odds::Game g = oddsGame();
    EXPECT_THROW(play(g, {{"config", "/nonexistent/x.json"}}, 10), std::invalid_argument);
    EXPECT_THROW(play(g, {{"lines", "21"}}, 10), std::invalid_argument);
    EXPECT_THROW(play(g, {{"steps", "some"}}, 10), std::invalid_argument);
}

TEST(SlotOdds, AFeaturePluggedInAddsItsWinToTheRound) {
    // A feature that pays 1 per spin whatever happens raises the return by 1/20 at 20 lines.
    const odds::Game plain = oddsGame();
    const odds::Game withFeature = oddsGame([](const SlotMachine&) -> BonusFn {
        return [](SlotSimulator&, const SimSpin&, odds::FastRng&) { return 1; };
    });
    const odds::Result a = play(plain, {{"steps", "final"}}, 20'000);
    const odds::Result b = play(withFeature, {{"steps", "final"}}, 20'000);
    EXPECT_NEAR(b.rtp - a.rtp, 1.0 / 20, 1e-9);  // same streams, same spins
}

TEST(SlotOdds, TheCommandPrintsVolatilityAndSetSharesAndTakesExactAsASwitch) {
    std::ostringstream out, err;
    ASSERT_EQ(app::runRtp({"slot", "--config", "reference", "--rounds", "20000", "--threads", "2", "--exact", "--lines", "20"}, out, err), 0) << err.str();
    const std::string text = out.str();
    for (const char* needle : {"exact      94.88", "volatility index", "set Cherries", "set Stars", "20 lines played"})
        EXPECT_NE(text.find(needle), std::string::npos) << needle << "\n" << text;
    std::ostringstream bad, why;
    EXPECT_EQ(app::runRtp({"slot", "--config", "/nonexistent/m.json"}, bad, why), 2);
    EXPECT_NE(why.str().find("slot machine 'm'"), std::string::npos) << why.str();
}

}  // namespace
}  // namespace casino::slot
