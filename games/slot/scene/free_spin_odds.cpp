// The bonus as the odds runner plays it, and its exact figures; apart from the play code so
// that the scene links without the simulator.
//
// The exact total return holds for machines whose cells are independent draws (no clamps,
// links or strips): the scatters of a spin are then a sum of independent cells, each free
// spin is a spin of the free-spin machine, and a bonus is a branching process in which every
// free spin gives 15, 20 or 25 more with the free-spin chances.

#include <fmt/format.h>

#include "games/slot/config/slot_loader.h"
#include "games/slot/scene/free_spins.h"

namespace casino::slot {

BonusFn freeSpinBonus(const SlotMachine& m) {
    // The free spins are the machine's own: a machine without a free-spin table (the
    // reference machine has a scatter too) plays no bonus, as the scene would not.
    const int scatter = scatterSymbol(m.slot);
    if (scatter < 0 || m.slot.freeSpinFrequencies.empty()) return {};
    const std::vector<int> freeTable = m.slot.freeSpinFrequencies;
    const std::vector<int> baseTable = m.slot.symbolFrequencies;
    return [scatter, freeTable, baseTable](SlotSimulator& sim, const SimSpin& paid, odds::FastRng& rng) {
        int left = freeSpinsFor(countScatterCells(sim.config(), paid.grid, scatter));
        if (left == 0) return 0;
        // Only the weights change: the compiled pay rules stay as they are.
        sim.useWeights(freeTable);
        int won = 0;
        while (left > 0) {
            --left;
            const SimSpin s = sim.spin(rng, true);
            won += s.won;
            left += freeSpinsFor(countScatterCells(sim.config(), s.grid, scatter));
        }
        sim.useWeights(baseTable);
        return won;
    };
}

namespace {

/// Chance of the scatter symbol in one cell of reel `key`.
double scatterChance(const SlotConfig& c, int key, int scatter) {
    double total = 0, hit = 0;
    for (size_t i = 0; i < c.symbolPrefabs.size() && i < c.symbolFrequencies.size(); ++i) {
        if (!c.symbolPrefabs[i].present || (i < c.symbolInfo.size() && !c.symbolInfo[i].active)) continue;
        const bool perReel = i < c.symbolInfo.size() && c.symbolInfo[i].perReelFrequency;
        const double w = perReel ? c.reelFrequencies[i].freq[static_cast<size_t>(key)] : c.symbolFrequencies[i];
        total += w;
        if (static_cast<int>(i) == scatter) hit += w;
    }
    return total > 0 ? hit / total : 0;
}

}  // namespace

std::vector<double> scatterCountOdds(const SlotConfig& c, int scatter) {
    std::vector<double> dist{1.0};
    const int reels = std::min(c.numberOfReels, 5);
    for (int k = 0; k < reels; ++k) {
        const double p = scatterChance(c, k, scatter);
        for (int row = 0; row < c.visibleRows(); ++row) {
            std::vector<double> next(dist.size() + 1, 0.0);
            for (size_t n = 0; n < dist.size(); ++n) {
                next[n] += dist[n] * (1 - p);
                next[n + 1] += dist[n] * p;
            }
            dist = std::move(next);
        }
    }
    return dist;
}

std::optional<FreeSpinFigures> freeSpinFigures(const SlotMachine& m, int linesPlayed, int betPerLine) {
    const int scatter = scatterSymbol(m.slot);
    if (!freeSpinBonus(m) || scatter < 0 || !independentCells(m.slot)) return std::nullopt;
    SlotMachine freeMachine = m;
    writeWeights(freeMachine.slot, m.slot.freeSpinFrequencies);
    const SlotMachine& baseMachine = m;
    const auto base = exactReturn(baseMachine, linesPlayed, betPerLine);
    const auto perFreeSpin = exactReturn(freeMachine, linesPlayed, betPerLine);
    if (!base || !perFreeSpin) return std::nullopt;

    FreeSpinFigures f;
    f.baseReturn = *base;
    f.freeSpinReturn = *perFreeSpin;
    const std::vector<double> onBase = scatterCountOdds(baseMachine.slot, scatter);
    const std::vector<double> onFree = scatterCountOdds(freeMachine.slot, scatter);
    double firstAward = 0, offspring = 0;
    for (size_t n = 0; n < onBase.size(); ++n) {
        const int award = freeSpinsFor(static_cast<int>(n));
        if (award == 0) continue;
        f.triggerRate += onBase[n];
        firstAward += onBase[n] * award;
    }
    for (size_t n = 0; n < onFree.size(); ++n) offspring += onFree[n] * freeSpinsFor(static_cast<int>(n));
    f.retriggerRate = 0;
    for (size_t n = 0; n < onFree.size(); ++n)
        if (freeSpinsFor(static_cast<int>(n))) f.retriggerRate += onFree[n];
    // A free spin that brings one or more free spins on average would never end.
    if (offspring >= 1) return std::nullopt;
    f.freeSpinsPerPaidSpin = firstAward / (1 - offspring);
    f.freeSpinsPerBonus = f.triggerRate > 0 ? f.freeSpinsPerPaidSpin / f.triggerRate : 0;
    f.totalReturn = f.baseReturn + f.freeSpinsPerPaidSpin * f.freeSpinReturn;
    return f;
}

odds::Game oddsGameWithFreeSpins() {
    odds::Game g = oddsGame(freeSpinBonus);
    struct Read {
        std::optional<SlotMachine> machine;
        int lines = 0, bet = 1;
        bool exact = false;
    };
    // The same options as the plain entry, read again for the figures of the bonus.
    auto read = [](const odds::Options& o) {
        Read r;
        LoadResult l = loadSlotMachine(machineFile(o.at("config")));
        if (!l) return r;
        const int nlines = static_cast<int>(l.machine->slot.lines.size());
        r.lines = o.at("lines") == "all" ? nlines : odds::intOption(o, "lines", 1, nlines);
        r.bet = odds::intOption(o, "bet", 1, 1'000'000);
        r.exact = o.at("exact") == "yes";
        r.machine = std::move(l.machine);
        return r;
    };
    g.exact = [read](const odds::Options& o) -> std::optional<double> {
        const Read r = read(o);
        if (!r.exact || !r.machine) return std::nullopt;
        if (auto f = freeSpinFigures(*r.machine, r.lines, r.bet)) return f->totalReturn;
        // A machine without the bonus is its base game.
        if (!freeSpinBonus(*r.machine)) return exactReturn(*r.machine, r.lines, r.bet);
        return std::nullopt;
    };
    // Tuning aims at the figure the entry prints: the whole game where the bonus is played.
    g.action = tuneAction([](int lines, int bet) {
        return [lines, bet](const SlotMachine& m) -> std::optional<double> {
            if (auto f = freeSpinFigures(m, lines, bet)) return f->totalReturn;
            if (!freeSpinBonus(m)) return exactReturn(m, lines, bet);
            return std::nullopt;
        };
    });
    auto plainNotes = g.notes;
    g.notes = [read, plainNotes](const odds::Options& o, const odds::Result& res) {
        std::vector<std::string> out = plainNotes ? plainNotes(o, res) : std::vector<std::string>{};
        const Read r = read(o);
        if (!r.exact || !r.machine) return out;
        if (auto f = freeSpinFigures(*r.machine, r.lines, r.bet)) {
            out.push_back(
                fmt::format("free spins triggered on {:.4f}% of paid spins (1 in {:.1f}), {:.2f} free spins per bonus",
                            100 * f->triggerRate, 1 / f->triggerRate, f->freeSpinsPerBonus));
            out.push_back(fmt::format("free spins return {:.3f}% each, {:.3f}% of the stake in all (exact)",
                                      100 * f->freeSpinReturn, 100 * f->freeSpinsPerPaidSpin * f->freeSpinReturn));
        }
        return out;
    };
    return g;
}

}  // namespace casino::slot
