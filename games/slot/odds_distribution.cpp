// The win distribution: bands, tallies, the enumeration of every screen, and the text and
// JSON forms.

#include "games/slot/odds_distribution.h"

#include <fmt/format.h>

#include <cmath>

#include "games/slot/core/reel_model.h"
#include "games/slot/core/slot_rules.h"

namespace casino::slot {

namespace {

// Sorts the wins of rounds into bands by their multiple of the stake, joins such tallies, and
// turns them into text or JSON. A distribution is either built up in parts that merge() adds
// together, or comes from exactDistribution(), which walks through the visible screens and adds
// each one with its chance as the weight. Since a tally holds plain sums of weights, both kinds go
// through the same distributionLines() and distributionJson(), which divide by the rounds or the
// stake only at the end. One plotter pointer, shared by the whole process, lets a front end supply
// the drawing.
constexpr std::array<std::string_view, kWinBands> kBandNames = {"0",       "(0,1]",    "(1,2]",      "(2,5]", "(5,10]",
                                                                "(10,50]", "(50,100]", "(100,1000]", "> 1000"};
// Upper edges, each belonging to its band. The last band has no top, hence one entry fewer than
// there are names; the two tables must stay in step.
constexpr double kBandTops[kWinBands - 1] = {0, 1, 2, 5, 10, 50, 100, 1000};

}  // namespace

std::string_view bandName(int band) { return kBandNames[static_cast<size_t>(band)]; }

// Climbs while the multiple is above the current top, so an edge value stays in the lower band: 2
// stops at band 2, "(1,2]", while 2.5 goes on to band 3, "(2,5]". A win of exactly 100x therefore
// lands in "(50,100]" although BandTally::add also counts it in atLeast100.
int winBand(double multiple) {
    int b = 0;
    while (b < kWinBands - 1 && multiple > kBandTops[b]) ++b;
    return b;
}

void BandTally::merge(const BandTally& o) {
    rounds += o.rounds;
    staked += o.staked;
    won += o.won;
    multipleSq += o.multipleSq;
    for (int b = 0; b < kWinBands; ++b) {
        spins[static_cast<size_t>(b)] += o.spins[static_cast<size_t>(b)];
        returned[static_cast<size_t>(b)] += o.returned[static_cast<size_t>(b)];
    }
    atLeast100 += o.atLeast100;
    atLeast1000 += o.atLeast1000;
    // The win and its multiple move as a pair, so the multiple printed belongs to the win printed.
    // On a tie the tally merged into keeps its own.
    if (o.biggest > biggest) biggest = o.biggest, biggestMultiple = o.biggestMultiple;
}

// Root of the mean square minus the squared mean. The return serves as the mean multiple, which
// holds only while each round stakes the same. Two rounds at stake 1 that win 0 and 2 give 4 / 2 -
// 1 = 1, so a deviation of 1.
double BandTally::stdDev() const {
    if (rounds <= 0) return 0;
    const double mean = rtp();
    // Rounding can push the difference slightly below zero when the multiples hardly vary; the
    // clamp keeps sqrt from returning NaN.
    return std::sqrt(std::max(0.0, multipleSq / rounds - mean * mean));
}

void Distribution::merge(const Distribution& o) {
    base.merge(o.base);
    whole.merge(o.whole);
    // Grows to the longer of the two lists, so a default-constructed distribution can be the
    // starting point of a merge.
    baseSetWins.resize(std::max(baseSetWins.size(), o.baseSetWins.size()), 0.0);
    for (size_t i = 0; i < o.baseSetWins.size(); ++i) baseSetWins[i] += o.baseSetWins[i];
    freeSpinWins += o.freeSpinWins;
}

std::string_view volatilityClass(double stdDev) {
    // The usual bands of slot designers for the standard deviation of one spin per unit bet.
    if (stdDev < 5) return "low";
    if (stdDev < 10) return "medium";
    if (stdDev < 20) return "high";
    return "very high";
}

// ---------------------------------------------------------------- enumeration

namespace {

// Receives the wins evaluateSpin() reports for one screen and keeps them as (set, paid) pairs. The
// calls that look at, drop or isolate the last win need at least one pending pair.
struct SetSink {
    int add(const WinEvent& e) {
        last = e;
        pending.push_back({e.setIndex, e.paid});
        return e.paid;
    }
    int reannounce() { return pending.back().second; }
    int lastPaid() const { return pending.back().second; }
    void removeLast() { pending.pop_back(); }
    void keepOnlyLast() { pending.erase(pending.begin(), pending.end() - 1); }
    void error(std::string_view) {}
    void linked(int, const std::string&) {}
    WinEvent last;
    std::vector<std::pair<int, int>> pending;
};

}  // namespace

std::optional<Distribution> exactDistribution(const SlotMachine& machine, int linesPlayed, int betPerLine,
                                              double limit) {
    SlotConfig c = machine.slot;
    // The chance of a screen is taken as the product of its cells' chances, which is true only
    // when no cell depends on another.
    if (!independentCells(c)) return std::nullopt;
    if (c.lines.empty() || linesPlayed > static_cast<int>(c.lines.size()) || c.symbolPrefabs.empty())
        return std::nullopt;
    const int R = c.numberOfReels, h = c.reelHeight, V = c.visibleRows(), S = static_cast<int>(c.symbolPrefabs.size());
    ReelModel model(c);
    // The chance of each symbol in a cell of each reel, and the cells' odometer.
    std::vector<std::vector<std::pair<int, double>>> live(static_cast<size_t>(R));
    double screens = 1;
    for (int k = 0; k < R; ++k) {
        const auto& cum = model.cumulativeFrequencyList(k);
        double sum = 0;
        for (size_t i = 0; i < cum.size() && static_cast<int>(i) < S; ++i) {
            // The list is cumulative, so a symbol's own weight is the step from its neighbour: 3,
            // 5, 5, 10 gives weights 3, 2, 0 and 5. Symbols with no weight or not active are left
            // out, and the rest are scaled below to add up to 1 per reel.
            const int w = cum[i] - (i ? cum[i - 1] : 0);
            if (w > 0 && c.symbolInfo[i].active)
                live[static_cast<size_t>(k)].push_back({static_cast<int>(i), w}), sum += w;
        }
        if (sum <= 0) return std::nullopt;
        for (auto& [sym, p] : live[static_cast<size_t>(k)]) p /= sum;
        // Each reel multiplies the count by its options to the power of the visible rows. With
        // three reels of three rows, 6 symbols give 216^3 = 10,077,696 screens, within the default
        // limit, while 8 give 512^3 = 134,217,728 and are refused before any work is done.
        screens *= std::pow(static_cast<double>(live[static_cast<size_t>(k)].size()), V);
        if (screens > limit) return std::nullopt;
    }
    const WinRules rules(c);
    const double stake = static_cast<double>(linesPlayed) * betPerLine;
    Distribution d;
    d.exact = true;
    d.baseSetWins.assign(c.symbolSets.size(), 0.0);
    // Rows outside the visible window are never changed by the loop; they just hold some valid
    // symbol. The grid points into this vector, so it must not be resized from here on.
    std::vector<int> cells(static_cast<size_t>(R * h), live[0][0].first);
    std::vector<int> at(static_cast<size_t>(R * V), 0);
    const CellGrid g{cells.data(), R, h};
    // Maps a counter over the visible cells to the column-by-column grid. With 3 visible rows, a
    // column height of 5 and an indent of 1, cell 4 is reel 1, second visible row: 1 * 5 + 1 + 1 =
    // 7.
    auto cellOf = [&](int i) { return (i / V) * h + c.reelIndent + i % V; };
    for (int i = 0; i < R * V; ++i) cells[static_cast<size_t>(cellOf(i))] = live[static_cast<size_t>(i / V)][0].first;
    SetSink sink;
    while (true) {
        double prob = 1;
        for (int i = 0; i < R * V; ++i)
            prob *= live[static_cast<size_t>(i / V)][static_cast<size_t>(at[static_cast<size_t>(i)])].second;
        // The sink is reused for every screen; without this, the wins of earlier screens would be
        // added again.
        sink.pending.clear();
        const SpinTotals t =
            evaluateSpin(rules, g, linesPlayed, betPerLine, machine.compute.payHighestLineWinOnly, sink);
        for (const auto& [set, paid] : sink.pending) d.baseSetWins[static_cast<size_t>(set)] += paid * prob;
        // The chances of all screens sum to 1, so the tally ends up with about 1 round and one
        // stake, and its sums can be read as shares directly.
        d.base.add(t.totalWonAdjusted, stake, prob);
        // Advances like an odometer, the last cell fastest. A cell that runs out of options
        // returns to its first and carries to the cell before it; when the carry passes cell 0,
        // every screen has been seen.
        int i = R * V - 1;
        for (; i >= 0; --i) {
            auto& a = at[static_cast<size_t>(i)];
            const auto& options = live[static_cast<size_t>(i / V)];
            if (++a < static_cast<int>(options.size())) {
                cells[static_cast<size_t>(cellOf(i))] = options[static_cast<size_t>(a)].first;
                break;
            }
            a = 0;
            cells[static_cast<size_t>(cellOf(i))] = options[0].first;
        }
        if (i < 0) break;
    }
    // No free spins are played here, so the whole game equals the base game and freeSpinWins stays
    // 0.
    d.whole = d.base;
    return d;
}

namespace {
// Null until a front end sets it, so callers must check before drawing.
DistributionPlotter gPlotter = nullptr;
}  // namespace

void setDistributionPlotter(DistributionPlotter plotter) { gPlotter = plotter; }
DistributionPlotter distributionPlotter() { return gPlotter; }

// ---------------------------------------------------------------- text and JSON

namespace {

std::string pct(double v) { return fmt::format("{:.4f}%", 100 * v); }

std::string setName(const SlotConfig& c, size_t i) {
    return i < c.symbolSetNames.size() ? c.symbolSetNames[i] : fmt::format("Set{}", i);
}

}  // namespace

std::vector<std::string> distributionLines(const Distribution& d, const SlotConfig& c) {
    std::vector<std::string> out;
    const char* how = d.exact ? "exact, every screen enumerated" : "simulated";
    out.push_back(fmt::format("distribution of the win per round, in multiples of the total bet ({})", how));
    out.push_back(fmt::format("  {:<11} {:>12} {:>12}   {:>12} {:>12}", "band", "base spins", "base return",
                              "whole spins", "whole return"));
    for (int b = 0; b < kWinBands; ++b) {
        const auto i = static_cast<size_t>(b);
        // Guards the empty tally: with no rounds or no stake the share prints as 0 instead of NaN.
        auto share = [](double x, double of) { return of > 0 ? x / of : 0.0; };
        out.push_back(
            fmt::format("  {:<11} {:>12} {:>12}   {:>12} {:>12}", bandName(b),
                        pct(share(d.base.spins[i], d.base.rounds)), pct(share(d.base.returned[i], d.base.staked)),
                        pct(share(d.whole.spins[i], d.whole.rounds)), pct(share(d.whole.returned[i], d.whole.staked))));
    }
    out.push_back(
        fmt::format("  (a band's return is its share of the stake; the bands add up to the return: base {}, whole {})",
                    pct(d.base.rtp()), pct(d.whole.rtp())));
    for (const auto* part : {&d.base, &d.whole}) {
        const char* name = part == &d.base ? "base game " : "whole game";
        auto oneIn = [&](double n) {
            // With 1,000,000 rounds and a count of 40 this reads "1 in 25000". A count of 0 proves
            // impossibility only when each screen was enumerated; a simulation can merely say it
            // saw none.
            if (n > 0) return fmt::format("1 in {:.0f}", part->rounds / n);
            return std::string(d.exact ? "cannot happen" : "never seen");
        };
        auto chance = [&](double n) { return fmt::format("{:.3g}%", 100 * n / std::max(1e-300, part->rounds)); };
        out.push_back(
            fmt::format("{} biggest win {:g} (x{:.2f}); a win of 100x or more {} ({}), of 1000x or more {} ({})", name,
                        part->biggest, part->biggestMultiple, chance(part->atLeast100), oneIn(part->atLeast100),
                        chance(part->atLeast1000), oneIn(part->atLeast1000)));
    }
    const double staked = d.base.staked;
    for (size_t i = 0; i < d.baseSetWins.size() && staked > 0; ++i) {
        const bool scatter = i < c.symbolSets.size() && c.symbolSets[i].typeofSet == SetsType::scatter;
        out.push_back(fmt::format("return of {:<8} {:<14} {}", scatter ? "scatter" : "set", setName(c, i),
                                  pct(d.baseSetWins[i] / staked)));
    }
    // Free spins take no bet, so their wins are measured against the stake of the paid spins, as
    // the set returns are. That lets the two be added up.
    if (staked > 0) out.push_back(fmt::format("return of free spins             {}", pct(d.freeSpinWins / staked)));
    const double sd = d.whole.stdDev();
    out.push_back(fmt::format("volatility {} (std dev {:.2f} per unit staked; low < 5, medium < 10, high < 20)",
                              volatilityClass(sd), sd));
    return out;
}

// Shares are plain fractions here, 0.96 where the text form shows 96.0000%, and an empty tally
// again gives 0 rather than a division by zero.
nlohmann::json distributionJson(const Distribution& d, const SlotConfig& c) {
    auto part = [](const BandTally& t) {
        nlohmann::json bands = nlohmann::json::array();
        for (int b = 0; b < kWinBands; ++b) {
            const auto i = static_cast<size_t>(b);
            bands.push_back({{"band", bandName(b)},
                             {"spins", t.rounds > 0 ? t.spins[i] / t.rounds : 0.0},
                             {"return", t.staked > 0 ? t.returned[i] / t.staked : 0.0}});
        }
        return nlohmann::json{{"bands", bands},
                              {"return", t.rtp()},
                              {"biggest_win", t.biggest},
                              {"biggest_multiple", t.biggestMultiple},
                              {"chance_100x", t.rounds > 0 ? t.atLeast100 / t.rounds : 0.0},
                              {"chance_1000x", t.rounds > 0 ? t.atLeast1000 / t.rounds : 0.0},
                              {"std_dev", t.stdDev()}};
    };
    nlohmann::json sets = nlohmann::json::object();
    for (size_t i = 0; i < d.baseSetWins.size(); ++i)
        sets[setName(c, i)] = d.base.staked > 0 ? d.baseSetWins[i] / d.base.staked : 0.0;
    return {{"exact", d.exact},
            {"base", part(d.base)},
            {"whole", part(d.whole)},
            {"set_returns", sets},
            {"free_spins_return", d.base.staked > 0 ? d.freeSpinWins / d.base.staked : 0.0},
            {"volatility", volatilityClass(d.whole.stdDev())}};
}

}  // namespace casino::slot
