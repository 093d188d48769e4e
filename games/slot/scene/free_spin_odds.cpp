// The bonus as the odds runner plays it; apart from the play code so that the scene links
// without the simulator.

#include "games/slot/scene/free_spins.h"

namespace casino::slot {

BonusFn freeSpinBonus(const SlotMachine& m) {
    const int scatter = scatterSymbol(m.slot);
    if (scatter < 0 || m.slot.symbolPrefabs.size() != kBaseWeights.size()) return {};
    return [scatter](SlotSimulator& sim, const SimSpin& paid, odds::FastRng& rng) {
        int left = freeSpinsFor(countScatterCells(sim.config(), paid.grid, scatter));
        if (left == 0) return 0;
        writeWeights(sim.config(), kFreeSpinWeights);
        sim.model().rebuildWeights();
        int won = 0;
        while (left > 0) {
            --left;
            const SimSpin s = sim.spin(rng, true);
            won += s.won;
            left += freeSpinsFor(countScatterCells(sim.config(), s.grid, scatter));
        }
        writeWeights(sim.config(), kBaseWeights);
        sim.model().rebuildWeights();
        return won;
    };
}

odds::Game oddsGameWithFreeSpins() { return oddsGame(freeSpinBonus); }

}  // namespace casino::slot
