// Tuning a machine's weights to a target return; see odds_tune.h.

#include "games/slot/odds_tune.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "core/odds/odds.h"
#include "games/slot/config/slot_loader.h"
#include "games/slot/odds.h"

namespace casino::slot {

namespace {

/// One weight that may move: symbol `symbol`, on reel `reel` (-1: its one weight for all,
/// kFreeSpinReel: its weight in the free-spin table).
struct Knob {
    int symbol = 0;
    int reel = -1;
    int original = 0;  ///< scaled
};
constexpr int kFreeSpinReel = -2;

int& weightOf(SlotMachine& m, const Knob& k) {
    SlotConfig& c = m.slot;
    // Must be tested before the shared weight below, since this marker is negative too. The
    // indexes are not checked; they hold because knobs() only makes entries for weights that
    // exist.
    if (k.reel == kFreeSpinReel) return c.freeSpinFrequencies[static_cast<size_t>(k.symbol)];
    if (k.reel < 0) return c.symbolFrequencies[static_cast<size_t>(k.symbol)];
    return c.reelFrequencies[static_cast<size_t>(k.symbol)].freq[static_cast<size_t>(k.reel)];
}

// Collects the positive weights of symbols that are present and active. A weight of 0 is left out,
// so tuning never brings in a symbol the machine does not draw, and largestChange() never divides
// by 0.
std::vector<Knob> knobs(const SlotMachine& m) {
    const SlotConfig& c = m.slot;
    std::vector<Knob> out;
    for (size_t i = 0; i < c.symbolPrefabs.size() && i < c.symbolFrequencies.size(); ++i) {
        if (!c.symbolPrefabs[i].present || (i < c.symbolInfo.size() && !c.symbolInfo[i].active)) continue;
        // A symbol beyond the end of symbolInfo counts as active and as having one weight for all
        // reels.
        const bool perReel = i < c.symbolInfo.size() && c.symbolInfo[i].perReelFrequency;
        if (!perReel) {
            if (c.symbolFrequencies[i] > 0) out.push_back({static_cast<int>(i), -1, c.symbolFrequencies[i]});
            continue;
        }
        for (int r = 0; r < c.numberOfReels && static_cast<size_t>(r) < c.reelFrequencies[i].freq.size(); ++r)
            if (c.reelFrequencies[i].freq[static_cast<size_t>(r)] > 0)
                out.push_back({static_cast<int>(i), r, c.reelFrequencies[i].freq[static_cast<size_t>(r)]});
    }
    // The free spins' table moves too: on a machine with free spins it carries much of the return.
    for (size_t i = 0; i < c.symbolPrefabs.size() && i < c.freeSpinFrequencies.size(); ++i) {
        if (!c.symbolPrefabs[i].present || (i < c.symbolInfo.size() && !c.symbolInfo[i].active)) continue;
        if (c.freeSpinFrequencies[i] > 0) out.push_back({static_cast<int>(i), kFreeSpinReel, c.freeSpinFrequencies[i]});
    }
    return out;
}

// The change is relative to the starting weight, so a move from 20 to 23 counts as 0.15. Being
// relative, it can also be compared between attempts whose weights were scaled differently.
double largestChange(SlotMachine& m, const std::vector<Knob>& ks) {
    double worst = 0;
    for (const Knob& k : ks)
        worst = std::max(worst, std::abs(weightOf(m, k) - k.original) / static_cast<double>(k.original));
    return worst;
}

/// The share of spins that pay anything, simulated on a fixed stream (the exact figure
/// would need every screen).
double hitRate(const SlotMachine& m, int lines, int bet) {
    // Draws only the final cells, and always from the same seed. The same weights thus give the
    // same rate, and rates before and after a change are compared on the same stream.
    SlotSimulator sim(m, lines, bet, false);
    odds::FastRng rng(1);
    constexpr int kSpins = 200'000;
    int hits = 0;
    for (int i = 0; i < kSpins; ++i) hits += sim.spin(rng).won > 0;
    return static_cast<double>(hits) / kSpins;
}

/// Moves the weights towards the target one step at a time; returns whether it got there.
bool climb(SlotMachine& m, std::vector<Knob>& ks, const TuneRequest& rq, const ExactFn& exact, double hitBefore,
           double& figure) {
    // Greedy search: each step tries every weight one up and one down, then keeps a single move.
    // On entry the figure must be the exact return of the machine passed in; it is updated with
    // each move, so on failure machine and figure still describe the nearest point reached.
    for (int step = 0; step < 4000; ++step) {
        if (std::abs(figure - rq.target) <= kTuneTolerance) return true;
        struct Move {
            size_t knob;
            int delta;
            double figure;
            double change;
        };
        std::vector<Move> moves;
        for (size_t i = 0; i < ks.size(); ++i)
            for (int d : {+1, -1}) {
                int& w = weightOf(m, ks[i]);
                // No weight drops below 1, so a symbol that could be drawn stays drawable.
                if (w + d < 1) continue;
                w += d;
                const std::optional<double> f = exact(m);
                const double change = largestChange(m, ks);
                // The trial is undone once its return and change are measured, so every candidate
                // starts from the same machine.
                w -= d;
                // Only moves that come strictly nearer count, so the distance shrinks with each
                // step and the search cannot go round in circles. A trial without an exact return
                // is dropped.
                if (f && std::abs(*f - rq.target) < std::abs(figure - rq.target)) moves.push_back({i, d, *f, change});
            }
        // The move that keeps the largest change smallest; of those, the one that gets nearest.
        std::sort(moves.begin(), moves.end(), [&](const Move& a, const Move& b) {
            // The change is the largest over all weights, so ties are common. If one weight is
            // already 10% off, moving another from 50 to 51 leaves the largest at 0.10, and so
            // does moving one from 100 to 101; the figure then decides.
            if (a.change != b.change) return a.change < b.change;
            return std::abs(a.figure - rq.target) < std::abs(b.figure - rq.target);
        });
        bool moved = false;
        for (const Move& mv : moves) {
            weightOf(m, ks[mv.knob]) += mv.delta;
            // The simulation is costly, so it runs down the sorted moves only until one passes.
            // The comparison is with the rate before tuning, not the last step, so small drifts
            // cannot add up: from 0.25 the rate must stay between 0.24 and 0.26.
            if (rq.keepHitRate && std::abs(hitRate(m, rq.linesPlayed, rq.betPerLine) - hitBefore) > 0.01) {
                weightOf(m, ks[mv.knob]) -= mv.delta;
                continue;
            }
            figure = mv.figure;
            moved = true;
            break;
        }
        if (!moved) return false;
    }
    return false;
}

/// The input file with the tuned weights written where the file keeps them.
std::optional<std::string> rewrite(const std::string& text, SlotMachine& m, const std::vector<Knob>& ks,
                                   std::string& error) {
    // The ordered type keeps the keys in the order of the input file, and parsing without
    // exceptions turns bad text into a discarded value.
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "the machine file is not a JSON object";
        return std::nullopt;
    }
    for (const Knob& k : ks) {
        const int w = weightOf(m, k);
        const auto i = static_cast<size_t>(k.symbol);
        if (k.reel == kFreeSpinReel) {
            j["freeSpinWeights"][i] = w;
        } else if (k.reel < 0) {
            // A file may hold its weights in tables at the top level or inside each symbol; the
            // new value goes into the form the file already uses.
            if (j.contains("symbolFrequencies")) j["symbolFrequencies"][i] = w;
            else j["symbols"][i]["weight"] = w;
        } else if (j.contains("reelFrequencies")) {
            j["reelFrequencies"][i][static_cast<size_t>(k.reel)] = w;
        } else {
            j["symbols"][i]["reelWeights"][static_cast<size_t>(k.reel)] = w;
        }
    }
    return j.dump(2) + "\n";
}

}  // namespace

// Checks the request, measures the starting return, climbs at two step sizes, picks the better
// result, writes it and reads it back. The result is marked ok only after the last check; each
// earlier exit sets an error instead.
TuneResult tuneMachine(const TuneRequest& rq, const ExactFn& exact) {
    TuneResult r;
    // Written as a negation so that NaN, which fails both comparisons, is refused as well.
    if (!(rq.target > 0 && rq.target < 2)) {
        r.error = fmt::format("--tune takes a return above 0 and below 2 (0.96 for 96%), not {}", rq.target);
        return r;
    }
    if (rq.output.empty()) {
        r.error = "--tune needs --out NEW.json, the file to write the tuned machine to";
        return r;
    }
    std::error_code ec;
    // Compares the files rather than the spelling of the paths, so a link or a relative path to
    // the input is caught too. The test for existence comes first because a new output file has
    // nothing to compare.
    if (std::filesystem::exists(rq.output, ec) && std::filesystem::equivalent(rq.input, rq.output, ec)) {
        r.error = "--out names the machine file itself; the input is never changed, so give another file";
        return r;
    }
    std::ifstream in(rq.input, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    LoadResult loaded = loadSlotMachine(rq.input);
    if (!loaded) {
        r.error = loaded.error;
        return r;
    }
    SlotMachine m = std::move(*loaded.machine);
    const std::optional<double> start = exact(m);
    if (!start) {
        r.error = "cannot tune without the exact return: " + exactBaseReturn(m, rq.linesPlayed, rq.betPerLine).why;
        return r;
    }
    r.before = *start;
    r.hitBefore = hitRate(m, rq.linesPlayed, rq.betPerLine);
    std::vector<Knob> ks = knobs(m);
    if (ks.empty()) {
        r.error = "the machine has no weight that can move";
        r.nearest = r.before;
        return r;
    }

    // Whole steps on the weights as they are, and steps of a tenth on every weight times ten
    // (the same odds): the finer steps often reach the target with smaller changes.
    struct Attempt {
        SlotMachine machine;
        std::vector<Knob> knobs;
        double figure = 0;
        bool reached = false;
        int scale = 1;
    };
    auto attempt = [&](int scale) {
        // Each attempt works on its own copies and starts from the same return, since multiplying
        // all weights of a table by one factor leaves the odds alone. At scale 10 a weight of 20
        // becomes 200, and one step changes it by 0.5% instead of 5%.
        Attempt a{m, ks, r.before, false, scale};
        for (Knob& k : a.knobs) {
            // The reference value is scaled along with the weight; otherwise the scaling itself
            // would count as a change.
            k.original *= scale;
            weightOf(a.machine, k) = k.original;
        }
        // Weights that cannot move (0, or of symbols never drawn) keep their odds only if scaled too.
        for (std::vector<int>* table : {&a.machine.slot.symbolFrequencies, &a.machine.slot.freeSpinFrequencies})
            for (int& w : *table)
                if (w > 0 && std::none_of(a.knobs.begin(), a.knobs.end(),
                                          [&](const Knob& k) { return k.reel < 0 && &weightOf(a.machine, k) == &w; }))
                    w *= scale;
        a.reached = climb(a.machine, a.knobs, rq, exact, r.hitBefore, a.figure);
        return a;
    };
    Attempt whole = attempt(1);
    Attempt fine = attempt(10);
    auto distance = [&](const Attempt& a) { return std::abs(a.figure - rq.target); };
    Attempt* best = &whole;
    // The finer weights win only if they alone reach the target or need a strictly smaller change:
    // 200 to 203 (0.015) beats 20 to 21 (0.05). On a tie the original scale stays. If neither gets
    // there, the nearer one is used for the error message.
    if (fine.reached &&
        (!whole.reached || largestChange(fine.machine, fine.knobs) < largestChange(whole.machine, whole.knobs)))
        best = &fine;
    else if (!whole.reached && !fine.reached && distance(fine) < distance(whole)) best = &fine;
    m = best->machine;
    ks = best->knobs;
    r.scale = best->scale;
    const bool reached = best->reached;
    const double nearest = best->figure;
    double figure = best->figure;
    // Exact comparison works here because the figure is assigned only when a move is taken, and
    // each move brings it strictly nearer. An equal value means no step was made.
    if (!reached && nearest == r.before) {
        r.nearest = nearest;
        r.error = fmt::format("cannot reach {:.3f}%: no weight of the machine file moves its return from {:.3f}%",
                              100 * rq.target, 100 * nearest);
        return r;
    }
    if (!reached) {
        r.nearest = nearest;
        r.error =
            fmt::format("cannot reach {:.3f}%: the nearest return the weights reach is {:.3f}%{}", 100 * rq.target,
                        100 * nearest, rq.keepHitRate ? " with the hit rate kept within 1 point" : "");
        return r;
    }
    r.after = figure;
    r.largestChange = largestChange(m, ks);
    r.hitAfter = hitRate(m, rq.linesPlayed, rq.betPerLine);
    // Every drawable weight is written (scaled ones included); weights of 0 stay 0.
    std::string error;
    const std::optional<std::string> out = rewrite(text, m, ks, error);
    if (!out) {
        r.error = error;
        return r;
    }
    std::ofstream file(rq.output, std::ios::binary | std::ios::trunc);
    file << *out;
    // Closing flushes the buffer, so a write that fails only at that point still shows in the test
    // below.
    file.close();
    if (!file) {
        r.error = "could not write " + rq.output;
        return r;
    }
    // The file as the game will read it must show the same figure.
    LoadResult back = loadSlotMachine(rq.output);
    const std::optional<double> check = back ? exact(*back.machine) : std::nullopt;
    // The same weights should give the same return up to rounding. A larger gap means the file as
    // loaded differs from the machine that was tuned; the error is reported and the written file
    // stays on disk.
    if (!check || std::abs(*check - r.after) > 1e-12) {
        r.error = back ? "the written file does not give the tuned return" : back.error;
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace casino::slot
