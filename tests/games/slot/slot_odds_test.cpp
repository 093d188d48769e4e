// The slot in the odds runner: the simulated return agrees with the enumeration, both
// simulation modes see the same machine, and options that cannot be used are refused.

#include <gtest/gtest.h>

#include <cmath>

#include <sstream>
#include <filesystem>
#include <fstream>
#include <stdlib.h>

#include "app/rtp_command.h"
#include "core/odds/odds.h"
#include "games/slot/config/slot_loader.h"
#include "games/slot/odds.h"
#include "games/slot/odds_distribution.h"
#include "games/slot/odds_tune.h"
#include "games/slot/scene/free_spins.h"
#include "support/sanitizer.h"
#include <nlohmann/json.hpp>
#include "test_machine.h"

namespace casino::slot {
namespace {

/// Plays the engine's reference machine unless the case names another.
odds::Result play(const odds::Game& g, odds::Options given, uint64_t rounds) {
    // Adds the default only when the case gave no config of its own. The options are taken by
    // value, so the caller's are not changed.
    given.try_emplace("config", "reference");
    odds::RunConfig c;
    c.rounds = rounds;
    c.threads = 2;
    return odds::run(g, odds::resolveOptions(g, given), c);
}

// The mode that plays every step gets 100,000 rounds and the mode that plays only the final screen
// 300,000. Each must put the enumerated return inside its own confidence interval.
TEST(SlotOdds, SimulationAgreesWithTheEnumerationInBothModes) {
    const odds::Game g = oddsGame();
    for (const char* steps : {"final", "all"}) {
        SCOPED_TRACE(steps);
        const odds::Result r =
            play(g, {{"exact", "yes"}, {"steps", steps}}, std::string_view(steps) == "all" ? 100'000 : 300'000);
        // Asserted first, because the lines below read the optional's value.
        ASSERT_TRUE(r.exact);
        EXPECT_TRUE(r.exactInside()) << r.ciLow << " .. " << r.ciHigh << " vs " << *r.exact;
        EXPECT_NEAR(*r.exact, 0.9488, 0.0005);  // the reference machine's designed return
    }
}

TEST(SlotOdds, TheTestMachinesExactReturnMatchesAHandCountEvenWhenScattersCanOverflow) {
    // Cherries 4/10 on every cell, wilds 1/10: 3 in a run with at least one cherry pays 10
    // on a line; stars (1/10 per cell) pay 5, 10, 20 ... for 3, 4, 5 ... of the 9 cells. With
    // a pay list shorter than the 9 cells, a screen with more stars than pays pays no star.
    struct Case {
        const char* patch;
        std::vector<int> pays;
    };
    const Case cases[] = {
        {"{}", {0, 0, 5, 10, 20, 50, 100, 200, 500}},
        {R"({"sets": [{"name": "Cherries", "type": "normal", "symbols": [0], "pays": [0, 2, 10]},
                      {"name": "Stars", "type": "scatter", "symbols": [3], "pays": [0, 0, 5, 10]}]})",
         {0, 0, 5, 10}},
    };
    // The chances of a cherry, a wild and a star on one cell, from weights 4, 1 and 1 out of a
    // total of 10.
    const double pc = 0.4, pw = 0.1, ps = 0.1;
    // Three in a run pay 10 and exactly two pay 2. Runs of wilds alone are subtracted, since they
    // hold no cherry, and the last factor is the third reel breaking the run. That gives 10 *
    // (0.125 - 0.001) + 2 * (0.25 - 0.01) * 0.5 = 1.24 + 0.24 = 1.48 per line.
    const double line =
        10 * (std::pow(pc + pw, 3) - std::pow(pw, 3)) + 2 * ((pc + pw) * (pc + pw) - pw * pw) * (1 - pc - pw);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.patch);
        const SlotMachine m = testing::testMachine(c.patch);
        // choose holds the number of ways to place k stars on 9 cells, stepped from the one
        // before: 1, 9, 36, 84 and so on.
        double scatter = 0, choose = 1;
        for (int k = 0; k <= 9; ++k) {
            if (k > 0) choose = choose * (10 - k) / k;
            // The pay for k stars is at index k - 1. With the list of four pays, five or more
            // stars add nothing, which is the overflow in the test's name.
            if (k >= 1 && k <= static_cast<int>(c.pays.size()))
                scatter += choose * std::pow(ps, k) * std::pow(1 - ps, 9 - k) * c.pays[static_cast<size_t>(k - 1)];
        }
        const ExactFigure exact = exactBaseReturn(m, 3, 1);
        ASSERT_TRUE(exact.value) << exact.why;
        // Three lines at a bet of 1 stake 3 credits. The stars are counted once per screen and not
        // per line, so only the line figure is multiplied by 3. The full pay list gives (4.44 +
        // 0.3175) / 3, about 1.586.
        EXPECT_NEAR(*exact.value, (3 * line + scatter) / 3, 1e-9);
    }
}

TEST(SlotOdds, TheRandomSourceTheMachineNamesDrivesTheSimulation) {
    // Each source gives its own spins for one seed, every one of them plays the machine's
    // odds, and the seedable ones replay.
    SlotMachine m = testing::testMachine();
    // The return does not depend on the random source, so one figure serves as the yardstick for
    // every run below.
    const double exact = *exactReturn(m, 3, 1);
    // The source must be set before the simulator is built from the machine. Each call starts a
    // new generator from seed 1, so a difference between two results comes from the source or the
    // mode and not from the seed.
    auto play = [&](pRNGs source, bool allSteps) {
        m.slot.activeRNG = source;
        SlotSimulator sim(m, 3, 1, allSteps);
        odds::FastRng rng(1);
        double won = 0;
        const int spins = 200'000;
        for (int i = 0; i < spins; ++i) won += sim.spin(rng).won;
        // The stake is 3 credits a spin, one on each of three lines, so this is the return per
        // credit staked.
        return won / (3.0 * spins);
    };
    for (bool allSteps : {false, true}) {
        SCOPED_TRACE(allSteps);
        const double native = play(pRNGs::RngNative, allSteps), mersenne = play(pRNGs::RngMersenneTwister, allSteps),
                     crypto = play(pRNGs::RngCrypto, allSteps);
        // Equal figures would mean that the machine's choice of source was ignored.
        EXPECT_NE(native, mersenne);
        EXPECT_NE(native, crypto);
        EXPECT_EQ(mersenne, play(pRNGs::RngMersenneTwister, allSteps));
        for (double r : {native, mersenne, crypto}) EXPECT_NEAR(r, exact, 0.03);
    }
}

TEST(SlotOdds, MachinesThatCannotBeEnumeratedOrPlayedAreSaidSo) {
    SlotMachine clamped = testing::testMachine();
    // A cap on cherries per reel makes the cells of a reel depend on each other, so the chances of
    // single cells can no longer just be multiplied.
    clamped.slot.symbolInfo[0].clampPerReel = 2;
    const ExactFigure none = exactBaseReturn(clamped, 1, 1);
    EXPECT_FALSE(none.value);
    EXPECT_NE(none.why.find("clamps"), std::string::npos) << none.why;
    const odds::Game g = oddsGame();
    EXPECT_THROW(play(g, {{"config", "/nonexistent/x.json"}}, 10), std::invalid_argument);
    // One line more than the 20 the reference machine plays.
    EXPECT_THROW(play(g, {{"lines", "21"}}, 10), std::invalid_argument);
    EXPECT_THROW(play(g, {{"steps", "some"}}, 10), std::invalid_argument);
}

TEST(SlotOdds, AFeaturePluggedInAddsItsWinToTheRound) {
    // A feature that pays 1 per spin whatever happens raises the return by 1/20 at 20 lines.
    const odds::Game plain = oddsGame();
    // The outer function is given the machine and returns the function that is called for a spin;
    // its result is added to that spin's win in credits.
    const odds::Game withFeature = oddsGame(
        [](const SlotMachine&) -> BonusFn { return [](SlotSimulator&, const SimSpin&, odds::FastRng&) { return 1; }; });
    const odds::Result a = play(plain, {{"steps", "final"}}, 20'000);
    const odds::Result b = play(withFeature, {{"steps", "final"}}, 20'000);
    // The extra credit is measured against a stake of 20, so the difference is 0.05. The tolerance
    // can be this tight only because both runs draw the same base spins, which cancel out.
    EXPECT_NEAR(b.rtp - a.rtp, 1.0 / 20, 1e-9);  // same streams, same spins
}

// The switch is followed directly by another option, so the parser must not take that option as
// its value.
TEST(SlotOdds, TheCommandPrintsVolatilityAndSetSharesAndTakesExactAsASwitch) {
    std::ostringstream out, err;
    ASSERT_EQ(app::runRtp(
                  {"slot", "--config", "reference", "--rounds", "20000", "--threads", "2", "--exact", "--lines", "20"},
                  out, err),
              0)
        << err.str();
    const std::string text = out.str();
    for (const char* needle : {"exact      94.88", "volatility index", "set Cherries", "set Stars", "20 lines played"})
        EXPECT_NE(text.find(needle), std::string::npos) << needle << "\n" << text;
    std::ostringstream bad, why;
    // An unusable machine file ends with status 2, and the message goes to the error stream.
    EXPECT_EQ(app::runRtp({"slot", "--config", "/nonexistent/m.json"}, bad, why), 2);
    EXPECT_NE(why.str().find("slot machine 'm'"), std::string::npos) << why.str();
}

// The argument is the win as a multiple of the stake. An edge belongs to the band below it: 1 is
// in band 1 and 1.01 in band 2, 1000 is in band 7 and 1000.5 in band 8. Band 0 is for a spin that
// wins nothing.
TEST(SlotDistribution, BandsAreClosedAboveAndOpenBelow) {
    const std::pair<double, int> cases[] = {{0, 0},  {0.5, 1}, {1, 1},   {1.01, 2}, {2, 2},      {5, 3},
                                            {10, 4}, {50, 5},  {100, 6}, {1000, 7}, {1000.5, 8}, {1e6, 8}};
    for (const auto& [multiple, band] : cases) EXPECT_EQ(winBand(multiple), band) << multiple;
}

// The same return is reached in two ways, summed over the win bands and over the paying sets, and
// both must equal the enumerated figure. A win put in no band or counted for two sets would break
// one of the sums.
TEST(SlotDistribution, ExactBandsAddUpToTheExactReturnAndTheSimulationFallsInThem) {
    const SlotMachine m = testing::testMachine();
    const std::optional<Distribution> d = exactDistribution(m, 3, 1);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->exact);
    double spins = 0, returned = 0, sets = 0;
    for (int b = 0; b < kWinBands; ++b) {
        // In the exact distribution these are chances, so over all bands they add up to 1.
        spins += d->base.spins[static_cast<size_t>(b)];
        returned += d->base.returned[static_cast<size_t>(b)];
    }
    for (double w : d->baseSetWins) sets += w;
    const double exact = *exactReturn(m, 3, 1);
    EXPECT_NEAR(spins, 1, 1e-12);
    EXPECT_NEAR(returned / d->base.staked, exact, 1e-9);
    EXPECT_NEAR(sets / d->base.staked, exact, 1e-9);
    // Nine stars pay 500. The best mix has three lines of cherries at 10 each and six stars at
    // 100, which makes 130.
    EXPECT_EQ(d->base.biggest, 500);  // nine stars beat three lines of cherries with six stars (130)

    SlotSimulator sim(m, 3, 1, false);
    odds::FastRng rng(3);
    BandTally t;
    // The second argument is the stake of three lines at a bet of 1, which the tally needs to turn
    // a win into a multiple.
    for (int i = 0; i < 300'000; ++i) t.add(sim.spin(rng).won, 3);
    for (int b = 0; b < kWinBands; ++b) {
        SCOPED_TRACE(bandName(b));
        // The tally holds counts, so they are divided by the rounds before they are compared with
        // the exact chances.
        EXPECT_NEAR(t.spins[static_cast<size_t>(b)] / t.rounds, d->base.spins[static_cast<size_t>(b)], 0.005);
    }
}

TEST(SlotDistribution, TheCommandPrintsTheBandsAndCarriesThemInJson) {
    std::ostringstream out, err;
    ASSERT_EQ(
        app::runRtp({"slot", "--config", "fruit", "--rounds", "20000", "--threads", "2", "--distribution"}, out, err),
        0)
        << err.str();
    for (const char* needle :
         {"(simulated)", "(100,1000]", "> 1000", "biggest win", "return of free spins", "volatility "})
        EXPECT_NE(out.str().find(needle), std::string::npos) << needle << "\n" << out.str();
    std::ostringstream json, jerr;
    ASSERT_EQ(app::runRtp(
                  {"slot", "--config", "reference", "--rounds", "20000", "--threads", "2", "--distribution", "--json"},
                  json, jerr),
              0)
        << jerr.str();
    const nlohmann::json j = nlohmann::json::parse(json.str());
    ASSERT_EQ(j["distribution"]["whole"]["bands"].size(), static_cast<size_t>(kWinBands));
    EXPECT_FALSE(j["distribution"]["exact"].get<bool>());  // 13 symbols on 15 cells: simulated
    // The bands must add up to the very return the run reports, so the two figures have to come
    // from the same rounds.
    EXPECT_NEAR(j["distribution"]["whole"]["return"].get<double>(), j["return"].get<double>(), 1e-9);
}

// Reads in binary mode, so that comparing two results compares the exact bytes of the files.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream b;
    b << in.rdbuf();
    return b.str();
}

// Gives each test a fresh directory for the files it tunes and removes it with its contents
// afterwards.
class SlotTune : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "casino-tune-XXXXXX").string();
        // mkdtemp writes the name it chose over the X characters, so it needs the string's own
        // writable buffer, and the path may be kept only after the call.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string file(const char* name) const { return (dir_ / name).string(); }
    std::filesystem::path dir_;
};

TEST_F(SlotTune, TheReferenceMachineReaches92And97ExactlyWithPositiveWeights) {
    const std::string input = machinePath("reference");
    // Kept to show at the end that tuning wrote only to the output file.
    const std::string before = readAll(input);
    struct Case {
        const char* target;
        bool keepHitRate;
    };
    // Under the sanitizer one tuning is enough to check the code's memory use; both take
    // minutes there.
    const std::vector<Case> cases =
        kUnderSanitizer ? std::vector<Case>{{"0.92", false}} : std::vector<Case>{{"0.92", false}, {"0.97", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // Both targets write to the same path, so the second run has to replace the first one's
        // file.
        const std::string out = file("tuned.json");
        std::vector<std::string> args = {"slot", "--config", "reference", "--tune", c.target, "--out", out};
        if (c.keepHitRate) args.push_back("--keep-hit-rate");
        std::ostringstream text, err;
        ASSERT_EQ(app::runRtp(args, text, err), 0) << err.str();
        EXPECT_NE(text.str().find("largest change"), std::string::npos) << text.str();

        LoadResult tuned = loadSlotMachine(out);
        ASSERT_TRUE(tuned) << tuned.error;
        const LoadResult original = loadSlotMachine(input);
        // Tuning may move a weight but must not take a symbol off the reels or bring in one that
        // had weight 0.
        for (size_t i = 0; i < tuned.machine->slot.symbolFrequencies.size(); ++i)
            EXPECT_EQ(tuned.machine->slot.symbolFrequencies[i] > 0, original.machine->slot.symbolFrequencies[i] > 0)
                << "symbol " << i;
        const double exact = *exactReturn(*tuned.machine, 20, 1);
        EXPECT_NEAR(exact, std::stod(c.target), kTuneTolerance);

        // The tuned file through `--exact`, as a designer checks it.
        std::ostringstream check, checkErr;
        ASSERT_EQ(app::runRtp({"slot", "--config", out, "--exact", "--rounds", "20000", "--threads", "2", "--json"},
                              check, checkErr),
                  0)
            << checkErr.str();
        EXPECT_NEAR(nlohmann::json::parse(check.str())["exact"].get<double>(), std::stod(c.target), kTuneTolerance);
        if (c.keepHitRate) {
            // The hit rate is the share of spins that win anything. Both machines play 200,000
            // spins from the same seed, and their rates may differ by at most 1.2 percentage
            // points.
            SlotSimulator a(*original.machine, 20, 1, false), b(*tuned.machine, 20, 1, false);
            odds::FastRng ra(9), rb(9);
            int hitsA = 0, hitsB = 0;
            for (int i = 0; i < 200'000; ++i) hitsA += a.spin(ra).won > 0, hitsB += b.spin(rb).won > 0;
            EXPECT_NEAR(hitsA / 200'000.0, hitsB / 200'000.0, 0.012);
        }
    }
    EXPECT_EQ(readAll(input), before);
}

TEST_F(SlotTune, TheFruitMachineReaches92And97WithItsFreeSpinTableMovingToo) {
    const std::string input = machinePath("fruit");
    const std::string before = readAll(input);
    const LoadResult original = loadSlotMachine(input);
    ASSERT_TRUE(original) << original.error;
    const std::vector<const char*> targets =
        kUnderSanitizer ? std::vector<const char*>{"0.92"} : std::vector<const char*>{"0.92", "0.97"};
    for (const char* target : targets) {
        SCOPED_TRACE(target);
        const std::string out = file("fruit_tuned.json");
        std::ostringstream text, err;
        ASSERT_EQ(app::runRtp({"slot", "--config", "fruit", "--tune", target, "--out", out}, text, err), 0)
            << err.str();

        LoadResult tuned = loadSlotMachine(out);
        ASSERT_TRUE(tuned) << tuned.error;
        // a is the machine as shipped and b the tuned one. The tables must have the same length
        // before they are compared index by index.
        const SlotConfig &a = original.machine->slot, &b = tuned.machine->slot;
        ASSERT_EQ(b.freeSpinFrequencies.size(), a.freeSpinFrequencies.size());
        // Zeros stay zeros in both tables: the free spins still cannot draw the high symbols.
        for (size_t i = 0; i < a.symbolFrequencies.size(); ++i) {
            EXPECT_EQ(b.symbolFrequencies[i] > 0, a.symbolFrequencies[i] > 0) << "symbol " << i;
            EXPECT_EQ(b.freeSpinFrequencies[i] > 0, a.freeSpinFrequencies[i] > 0) << "free-spin symbol " << i;
        }
        // The return to hit is that of the paid spins and the free spins together, so the base
        // return alone would not do here.
        const std::optional<FreeSpinFigures> f = freeSpinFigures(*tuned.machine, 20, 1);
        ASSERT_TRUE(f);
        EXPECT_NEAR(f->totalReturn, std::stod(target), kTuneTolerance);
        // The free spins carry a third of the return: a tuning that left their table alone
        // would have had to move the base weights much further.
        EXPECT_NE(f->freeSpinReturn, freeSpinFigures(*original.machine, 20, 1)->freeSpinReturn);

        std::ostringstream check, checkErr;
        ASSERT_EQ(app::runRtp({"slot", "--config", out, "--exact", "--rounds", "20000", "--threads", "2", "--json"},
                              check, checkErr),
                  0)
            << checkErr.str();
        // The command's exact figure must include the free spins too, or it would miss the target
        // that the tuned file was made for.
        EXPECT_NEAR(nlohmann::json::parse(check.str())["exact"].get<double>(), std::stod(target), kTuneTolerance);
    }
    EXPECT_EQ(readAll(input), before);
}

// Status 2 means that the request itself cannot be used; status 1 means that it was valid but no
// whole weights come close enough to the target.
TEST_F(SlotTune, TargetsItCannotTakeOrReachAreRefusedAndNothingIsWritten) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    const std::string out = file("never.json");
    // Both ends of the target range are refused, 0 as well as 2. Giving the input machine as the
    // output is refused too, since tuning would overwrite it.
    const Case cases[] = {
        {{"slot", "--config", "reference", "--tune", "2", "--out", out}, 2, "above 0 and below 2"},
        {{"slot", "--config", "reference", "--tune", "0", "--out", out}, 2, "above 0 and below 2"},
        {{"slot", "--config", "reference", "--tune", "ninety", "--out", out}, 2, "--tune takes a return"},
        {{"slot", "--config", "reference", "--tune", "0.95"}, 2, "needs --out"},
        {{"slot", "--config", "reference", "--tune", "0.95", "--out", machinePath("reference")}, 2, "never changed"},
        // Four symbols on one row: whole weights cannot land within 0.05 points of every return.
        {{"slot", "--config", "chooser_tiny_retro", "--tune", "0.95", "--out", out}, 1, "nearest return"},
    };
    // Read before the cases run, because one of them names this very file as its output.
    const std::string reference = readAll(machinePath("reference"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        std::ostringstream text, err;
        EXPECT_EQ(app::runRtp(c.args, text, err), c.status);
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
        // The cases share this path, so a file left by any of them would show up here.
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    EXPECT_EQ(readAll(machinePath("reference")), reference);
}

}  // namespace
}  // namespace casino::slot
