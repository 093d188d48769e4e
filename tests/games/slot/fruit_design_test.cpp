// The fruit machine as designed: its file, its exact figures (the return the README
// publishes) and the free-spin bonus as the odds runner plays it.

#include <gtest/gtest.h>

#include "games/slot/config/slot_loader.h"
#include "games/slot/odds.h"
#include "games/slot/scene/free_spins.h"

namespace casino::slot {
namespace {

SlotMachine fruit() {
    LoadResult r = loadSlotMachine(machinePath("fruit"));
    EXPECT_TRUE(r) << r.error;
    return r ? *r.machine : SlotMachine{};
}

TEST(FruitMachine, FileHasTheShapeTheBonusExpects) {
    const SlotMachine m = fruit();
    const SlotConfig& c = m.slot;
    EXPECT_EQ(c.numberOfReels, 5);
    EXPECT_EQ(c.reelHeight, 5);
    EXPECT_EQ(c.reelIndent, 1);
    ASSERT_EQ(c.symbolPrefabs.size(), 13u);
    // The file starts on the table the bonus end writes back, so a first spin and a spin after
    // a bonus draw alike.
    EXPECT_EQ(c.symbolFrequencies, (std::vector<int>{5, 5, 2, 5, 3, 1, 5, 3, 5, 4, 1, 2, 2}));
    // Only the fruit, the wild and the scatter can land in free spins.
    EXPECT_EQ(c.freeSpinFrequencies, (std::vector<int>{0, 0, 5, 0, 5, 4, 0, 5, 0, 5, 4, 2, 1}));
    EXPECT_EQ(scatterSymbol(c), 12);
    EXPECT_TRUE(c.symbolInfo[11].isWild);
    EXPECT_EQ(c.lines.size(), 20u);
    std::vector<int> steps;
    for (const BetsWrapper& b : c.betsPerLine) steps.push_back(b.value);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 5, 10, 20, 50, 100}));
    for (const SlotSymbolInfo& i : c.symbolInfo) {
        EXPECT_LT(i.clampPerReel, 1);  // no clamps and no links: the base game can be enumerated
        EXPECT_FALSE(i.linked);
    }
}

TEST(FruitMachine, ExactReturnWithFreeSpinsLiesInTheDesignedBand) {
    const SlotMachine m = fruit();
    for (int lines : {1, 20}) {  // scatters pay nothing, so the return does not depend on the lines
        SCOPED_TRACE(lines);
        const auto f = freeSpinFigures(m, lines, 1);
        ASSERT_TRUE(f);
        EXPECT_NEAR(f->baseReturn, 0.63852, 5e-5);
        EXPECT_NEAR(f->totalReturn, 0.96290, 5e-5);
        EXPECT_NEAR(f->triggerRate, 0.030040, 5e-6);
        EXPECT_GT(f->totalReturn, 0.95);
        EXPECT_LT(f->totalReturn, 0.97);
    }
}

TEST(FruitMachine, ScatterCountOddsMatchTheBinomialOfFifteenCells) {
    const SlotMachine m = fruit();
    const std::vector<double> d = scatterCountOdds(m.slot, 12);
    ASSERT_EQ(d.size(), 16u);
    const double p = 2.0 / 43.0;
    EXPECT_NEAR(d[0], std::pow(1 - p, 15), 1e-12);
    EXPECT_NEAR(d[3], 455 * std::pow(p, 3) * std::pow(1 - p, 12), 1e-12);
}

TEST(FruitMachine, TheBonusPlaysItsFreeSpinsOnTheFreeSpinWeightsOnly) {
    const SlotMachine m = fruit();
    SlotSimulator sim(m, 20, 1, false);
    const BonusFn bonus = freeSpinBonus(m);
    ASSERT_TRUE(bonus);
    odds::FastRng rng(3);
    // A paid spin showing three scatters (row 1 .. 3 visible, stride 5).
    std::vector<int> cells(25, 0);
    cells[0 * 5 + 2] = cells[1 * 5 + 2] = cells[2 * 5 + 2] = 12;
    const SimSpin paid{0, 20, CellGrid{cells.data(), 5, 5}};
    const std::vector<double> before = sim.setWins();
    const int won = bonus(sim, paid, rng);
    EXPECT_GE(won, 0);
    const std::vector<double>& after = sim.setWins();
    for (int s = 0; s < 5; ++s) EXPECT_EQ(after[s], before[s]) << "set " << s << " cannot be drawn in free spins";
    double fruitWins = 0;
    for (size_t s = 5; s < after.size(); ++s) fruitWins += after[s] - before[s];
    EXPECT_EQ(fruitWins, won);
    EXPECT_EQ(sim.config().symbolFrequencies, m.slot.symbolFrequencies);

    // Two scatters start nothing.
    cells[2 * 5 + 2] = 0;
    EXPECT_EQ(bonus(sim, SimSpin{0, 20, CellGrid{cells.data(), 5, 5}}, rng), 0);
}

TEST(FruitMachine, OtherMachinesOfTheSameShapeGetNoFreeSpins) {
    // The reference machine also has 13 symbols and a "Scatter"; the fruit bonus's weight
    // tables would turn it into a machine returning several times the stake.
    LoadResult r = loadSlotMachine(machinePath("reference"));
    ASSERT_TRUE(r) << r.error;
    EXPECT_FALSE(freeSpinBonus(*r.machine));
    EXPECT_FALSE(freeSpinFigures(*r.machine, 20, 1));
    EXPECT_TRUE(freeSpinBonus(fruit()));
}

TEST(FruitMachine, ShortSimulationAgreesWithTheExactTotal) {
    const odds::Game g = oddsGameWithFreeSpins();
    odds::Options o = odds::resolveOptions(g, {{"config", machinePath("fruit")}, {"exact", "yes"}});
    odds::RunConfig rc;
    rc.rounds = 60'000;
    rc.threads = 1;
    rc.seed = 11;
    const odds::Result r = odds::run(g, o, rc);
    ASSERT_TRUE(r.exact);
    EXPECT_NEAR(*r.exact, 0.96290, 5e-5);
    EXPECT_TRUE(r.exactInside()) << r.rtp << " in " << r.ciLow << " .. " << r.ciHigh;
    EXPECT_GT(r.hitRate, 0.20);
    EXPECT_LT(r.hitRate, 0.35);
}

}  // namespace
}  // namespace casino::slot
