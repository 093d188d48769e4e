#pragma once
// The plain model of a machine's columns: each reel's symbol indexes (top first), the
// weight caches, the weighted draw with its clamps, links, prescribed cells and strip, the
// scrolling counters of a spin and the scatter counting when a reel stops. The reel
// components drive it in play and the odds tool drives it in simulation, so both run the
// very same draws. No scene objects here.
//
// Sections: weights, the draw, scrolling, scatters.

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <vector>

#include "games/slot/config/slot_records.h"
#include "games/slot/core/slot_types.h"
#include "platform/range_map.h"

namespace casino::slot {

/// Scrolling state of one reel during a spin.
struct ReelRun {
    int symbolsSpinRemaining = 0;
    bool snapped = false;
    bool stopped = false;
    bool anticipation = false;  ///< double speed until it stops
    float speed = 0.033f;       ///< seconds per step
};

class ReelModel {
public:
    /// Extra steps a reel still turning gets when a scatter set is close to paying.
    static constexpr int kAnticipationSteps = 60;
    /// Draws tried by the rejection loop before the draw picks among the acceptable
    /// symbols directly (same odds, fewer draws), so that no weight table can hang it.
    static constexpr int kMaxRejections = 256;

    /// Binds to the machine's records (kept by reference; they outlive the model). Grows
    /// `symbolInfo` with default records up to the number of weights.
    explicit ReelModel(SlotConfig& config);

    SlotConfig& config() const { return *cfg_; }
    int reels() const { return static_cast<int>(columns_.size()); }

    // ------------------------------------------------------------ weights

    /// Rebuilds the weight cache of every reel (at each spin start, so weight changes made
    /// between spins take effect).
    void rebuildWeights();
    void rebuildWeights(int key);
    int totalFrequency(int key) const { return weights_[key].total; }
    const std::vector<int>& cumulativeFrequencyList(int key) const { return weights_[key].cumulative; }

    // ------------------------------------------------------------ columns

    /// The column of reel `key`, index 0 at the top (`reelHeight` entries once filled).
    const std::vector<int>& column(int key) const { return columns_[key]; }
    int cell(int key, int row) const { return columns_[key][row]; }
    int getSymbolCountCurrentlyOnReel(int key, int symbol) const;
    int getSymbolCountCurrentlyTotal(int symbol) const;
    int lastSelected(int key) const { return last_[key]; }

    /// Optional fixed strip per reel (-1 entries are skipped); empty = weighted draws.
    std::vector<int>& ReelStrip(int key) { return strips_[key]; }

    /// Fills a column from the bottom (each new symbol goes on top of the list's index 0).
    /// With `supplied`, visible positions take grid[key][p - reelIndent] (row 0 the lowest
    /// visible row); a negative or missing cell is drawn.
    template <class Rng>
    void fill(int key, Rng& rng, const ResultGrid* supplied);

    /// Removes the bottom symbol and returns it (-1 when the column is empty).
    int removeBottom(int key);
    /// Adds a symbol on top for a scrolling step: while `reelIndent` <= R < reelHeight -
    /// reelIndent (R = steps remaining) the grid cell [key][R - reelIndent] decides when it
    /// is >= 0; otherwise it is drawn. Returns the symbol.
    template <class Rng>
    int addTop(int key, Rng& rng, const ResultGrid* grid);
    /// Puts a given symbol on top (the scene mirrors each change).
    void pushTop(int key, int symbol);
    /// `steps` scrolling steps at once without a grid: each drops the bottom symbol and
    /// draws a new top one, exactly as `removeBottom` + `addTop` would (the simulator's loop).
    template <class Rng>
    void scroll(int key, int steps, Rng& rng);
    /// True when no draw on any reel can depend on another reel (no total clamps), so the
    /// reels may be scrolled one after another instead of in lock-step.
    bool reelsIndependent() const { return !totalClamps_; }

    // ------------------------------------------------------------ the draw

    /// The next symbol for reel `key` (links first, then strip or weighted draw with
    /// rejections).
    template <class Rng>
    int getSymbol(int key, Rng& rng);
    /// The draw table of reel `key` when nothing can refuse or link a draw (then a draw
    /// of a in 1 .. total gives table[a - 1]), else null.
    const uint8_t* plainDraws(int key, int& total) const {
        const Weights& w = weights_[static_cast<size_t>(key)];
        if (hasLinks_ || mayRefuse_ || w.lookup.empty() || !strips_[static_cast<size_t>(key)].empty()) return nullptr;
        total = w.total;
        return w.lookup.data();
    }
    /// True when a random draw may give `symbol` on reel `key` now.
    bool acceptable(int key, int symbol) const;

    // ------------------------------------------------------------ scrolling

    ReelRun& run(int key) { return runs_[key]; }
    const ReelRun& run(int key) const { return runs_[key]; }
    /// A spin starts on reel `key` (weights rebuilt by the caller): steps = floor(T / speed).
    void startSpin(int key, float spinTime);
    /// A snap: unless already snapped or `waiting`, steps = reelHeight - reelIndent.
    bool snap(int key, bool waiting);
    /// After a step's new symbol: counts down; returns true when the settling step starts.
    /// While `waiting`, the reel keeps turning (steps refilled to reelHeight).
    bool afterStep(int key, bool waiting);

    // ------------------------------------------------------------ scatters

    /// Per-spin counters of every set (`scatterCount`), cleared at spin start.
    void clearScatterCounts();
    /// Counts the scatter symbols on the visible rows of a stopped reel and starts the
    /// anticipation of the later reels. `hit(setIndex, row, hits)` for each counted symbol;
    /// `anticipate(setIndex, laterKey, lastRow)` once per later reel (lastRow -1 when this
    /// reel showed none of the set).
    template <class Hit, class Anticipate>
    void countScatters(int key, Hit&& hit, Anticipate&& anticipate);

    struct Weights {
        std::vector<int> cumulative;
        int total = 0;
        /// lookup[a - 1] = the symbol a draw of a picks, when the total is small enough;
        /// the same answer as the scan of `cumulative`, in one read.
        std::vector<uint8_t> lookup;
        /// Lemire's rejection threshold for a draw over `total` (2^32 mod total), made once.
        uint32_t threshold = 0;
    };
    /// Every reel's weight caches as `rebuildWeights` left them, to be put back later
    /// without a rebuild (the simulator switches between a machine's tables).
    struct WeightCaches {
        std::vector<Weights> reels;
        bool mayRefuse = true, hasLinks = true, totalClamps = true;
    };
    WeightCaches weightCaches() const { return {weights_, mayRefuse_, hasLinks_, totalClamps_}; }
    void restoreWeightCaches(const WeightCaches& w) {
        // Element by element, so that the lists keep their storage.
        for (size_t k = 0; k < weights_.size() && k < w.reels.size(); ++k) {
            weights_[k].cumulative.assign(w.reels[k].cumulative.begin(), w.reels[k].cumulative.end());
            weights_[k].lookup.assign(w.reels[k].lookup.begin(), w.reels[k].lookup.end());
            weights_[k].total = w.reels[k].total;
            weights_[k].threshold = w.reels[k].threshold;
        }
        mayRefuse_ = w.mayRefuse;
        hasLinks_ = w.hasLinks;
        totalClamps_ = w.totalClamps;
    }

private:
    static constexpr int kMaxLookup = 4096;
    int weightOf(int key, int symbol) const;
    template <class Rng>
    int drawAmongAcceptable(int key, Rng& rng);
    void count(int key, int symbol, int delta);

    SlotConfig* cfg_;
    bool mayRefuse_ = true;    ///< some symbol is inactive, clamped or a linked part
    bool hasLinks_ = true;     ///< some symbol is a linked part
    bool totalClamps_ = true;  ///< some symbol is clamped over all columns
    std::vector<std::vector<int>> columns_;
    /// Brings the counts up to date after a fast scroll left them to be made when asked for.
    void freshCounts() const {
        if (countsStale_) recount();
    }
    void recount() const;
    mutable std::vector<std::vector<int>> counts_;  ///< [key][symbol]
    mutable std::vector<int> totals_;               ///< [symbol] over every column
    mutable bool countsStale_ = false;
    std::vector<Weights> weights_;
    std::vector<int> last_;
    std::vector<std::vector<int>> strips_;
    std::vector<int> strip_index_;
    std::vector<ReelRun> runs_;
    std::vector<int> scatterSets_;  ///< the scatter sets in order, found with the weights
};

// ---------------------------------------------------------------- templates

template <class Rng>
void ReelModel::fill(int key, Rng& rng, const ResultGrid* supplied) {
    const SlotConfig& c = *cfg_;
    for (int p = 0; p < c.reelHeight; ++p) {
        int v = -1;
        if (supplied && p >= c.reelIndent && p < c.reelHeight - c.reelIndent) {
            const size_t r = static_cast<size_t>(p - c.reelIndent);
            if (static_cast<size_t>(key) < supplied->size() && r < (*supplied)[key].size()) v = (*supplied)[key][r];
        }
        if (v < 0 || v >= static_cast<int>(c.symbolPrefabs.size())) v = getSymbol(key, rng);
        pushTop(key, v);
    }
}

template <class Rng>
int ReelModel::addTop(int key, Rng& rng, const ResultGrid* grid) {
    const SlotConfig& c = *cfg_;
    const int R = runs_[key].symbolsSpinRemaining;
    int v = -1;
    if (grid && R >= c.reelIndent && R < c.reelHeight - c.reelIndent) {
        const size_t r = static_cast<size_t>(R - c.reelIndent);
        if (static_cast<size_t>(key) < grid->size() && r < (*grid)[key].size()) v = (*grid)[key][r];
    }
    if (v < 0 || v >= static_cast<int>(c.symbolPrefabs.size())) v = getSymbol(key, rng);
    pushTop(key, v);
    return v;
}

template <class Rng>
void ReelModel::scroll(int key, int steps, Rng& rng) {
    auto& col = columns_[static_cast<size_t>(key)];
    const int h = static_cast<int>(col.size());
    if (h == 0 || h > 64 || steps <= 0) return;
    // A ring over the column: the slot freed at the bottom is the next top.
    int ring[64];
    std::copy(col.begin(), col.end(), ring);
    int head = 0;
    const Weights& w = weights_[static_cast<size_t>(key)];
    if (!hasLinks_ && !mayRefuse_ && !w.lookup.empty() && strips_[static_cast<size_t>(key)].empty()) {
        // Nothing refuses or links: the counts only matter at the end, and each step is one
        // draw and one read.
        const uint8_t* lookup = w.lookup.data();
        const int total = w.total;
        int last = last_[static_cast<size_t>(key)];
        auto put = [&](int v) {
            int bottom = head + h - 1;
            if (bottom >= h) bottom -= h;
            ring[bottom] = v;
            head = bottom;
            last = v;
        };
        int s = 0;
        // Only the last reelHeight draws are still on the column when the reel rests; the
        // earlier ones are drawn all the same (the stream advances as in play) but never
        // stored.
        const int skip = steps - std::min(steps, h);
        if constexpr (requires {
                          { rng.next() } -> std::convertible_to<uint64_t>;
                      }) {
            // Two draws from each 64-bit output (Lemire's mapping of each half, the rare
            // biased value drawn again through range()).
            const uint32_t span = static_cast<uint32_t>(total);
            const uint32_t threshold = w.threshold;
            auto redraw = [&] { return rng.range(0, total); };
            for (; s + 1 < skip; s += 2) platform::mapBothHalves(rng.next(), span, threshold, redraw);
            for (; s + 1 < steps; s += 2) {
                const auto [a, b] = platform::mapBothHalves(rng.next(), span, threshold, redraw);
                if (s >= skip) put(lookup[a]);
                put(lookup[b]);
            }
        }
        for (; s < steps; ++s) {
            const int v = lookup[rng.range(1, total + 1) - 1];
            if (s >= skip) put(v);
        }
        last_[static_cast<size_t>(key)] = last;
        for (int j = 0; j < h; ++j) {
            const int i = head + j;
            col[static_cast<size_t>(j)] = ring[i >= h ? i - h : i];
        }
        // Nothing in this path reads the counts (no clamps): they are made again when asked for.
        countsStale_ = true;
        return;
    }
    freshCounts();
    auto& counts = counts_[static_cast<size_t>(key)];
    for (int s = 0; s < steps; ++s) {
        int bottom = head + h - 1;
        if (bottom >= h) bottom -= h;
        const int old = ring[bottom];
        --counts[static_cast<size_t>(old)];
        --totals_[static_cast<size_t>(old)];
        const int v = getSymbol(key, rng);
        ++counts[static_cast<size_t>(v)];
        ++totals_[static_cast<size_t>(v)];
        ring[bottom] = v;
        head = bottom;
    }
    for (int j = 0; j < h; ++j) {
        const int i = head + j;
        col[static_cast<size_t>(j)] = ring[i >= h ? i - h : i];
    }
}

template <class Rng>
int ReelModel::getSymbol(int key, Rng& rng) {
    const Weights& fw = weights_[static_cast<size_t>(key)];
    if (!hasLinks_ && !mayRefuse_ && !fw.lookup.empty() && strips_[static_cast<size_t>(key)].empty()) {
        // Nothing can refuse a draw and nothing links: one draw, one read.
        const int i = fw.lookup[static_cast<size_t>(rng.range(1, fw.total + 1) - 1)];
        last_[static_cast<size_t>(key)] = i;
        return i;
    }
    const SlotConfig& c = *cfg_;
    const int last = last_[key];
    if (last >= 0 && static_cast<size_t>(last) < c.symbolInfo.size()) {
        const SlotSymbolInfo& li = c.symbolInfo[last];
        if (li.linked && li.linkPosition != LinkPosition::Top && li.link >= 1 &&
            li.link < static_cast<int>(c.symbolPrefabs.size())) {
            last_[key] = li.link;
            return li.link;
        }
    }
    std::vector<int>& strip = strips_[key];
    const Weights& w = weights_[key];
    int chosen = -1;
    if (!strip.empty()) {
        for (size_t tries = 0; tries <= strip.size() && chosen < 0; ++tries) {
            const int candidate = strip[static_cast<size_t>(strip_index_[key])];
            strip_index_[key] = (strip_index_[key] + 1) % static_cast<int>(strip.size());
            if (candidate >= 0 && candidate < static_cast<int>(c.symbolPrefabs.size())) chosen = candidate;
        }
    }
    if (chosen < 0 && w.total >= 1) {
        for (int tries = 0; tries < kMaxRejections && chosen < 0; ++tries) {
            const int a = rng.range(1, w.total + 1);
            int i = 0;
            if (!w.lookup.empty()) {
                i = w.lookup[static_cast<size_t>(a - 1)];
            } else {
                const int n = static_cast<int>(w.cumulative.size());
                while (i < n - 1 && a > w.cumulative[static_cast<size_t>(i)]) ++i;
            }
            if (!mayRefuse_ || acceptable(key, i)) chosen = i;
        }
        if (chosen < 0) chosen = drawAmongAcceptable(key, rng);
    }
    if (chosen < 0) chosen = 0;  // nothing can be drawn: the load refuses such machines
    last_[key] = chosen;
    return chosen;
}

template <class Rng>
int ReelModel::drawAmongAcceptable(int key, Rng& rng) {
    int sum = 0;
    const int n = static_cast<int>(weights_[key].cumulative.size());
    for (int i = 0; i < n; ++i)
        if (acceptable(key, i)) sum += weightOf(key, i);
    if (sum < 1) return -1;
    int a = rng.range(1, sum + 1);
    for (int i = 0; i < n; ++i) {
        if (!acceptable(key, i)) continue;
        a -= weightOf(key, i);
        if (a <= 0) return i;
    }
    return -1;
}

template <class Hit, class Anticipate>
void ReelModel::countScatters(int key, Hit&& hit, Anticipate&& anticipate) {
    SlotConfig& c = *cfg_;
    const int reelIndex = key + 1;
    const int n = c.numberOfReels;
    for (const int si : scatterSets_) {
        const auto s = static_cast<size_t>(si);
        if (s >= c.symbolSets.size()) continue;
        SetsWrapper& set = c.symbolSets[s];
        int lastRow = -1;
        for (int member : set.symbols)
            for (int row = c.reelIndent; row < c.reelHeight - c.reelIndent; ++row)
                if (columns_[key][static_cast<size_t>(row)] == member) {
                    ++set.scatterCount;
                    lastRow = row;
                    hit(static_cast<int>(s), row, set.scatterCount);
                }
        const int sc = set.scatterCount;
        const std::vector<bool>* ant = s < c.setPays.size() ? &c.setPays[s].anticipate : nullptr;
        if (sc >= 1 && sc < n && reelIndex < n && ant && static_cast<size_t>(sc - 1) < ant->size() &&
            (*ant)[static_cast<size_t>(sc - 1)]) {
            runs_[static_cast<size_t>(reelIndex)].anticipation = true;
            for (int k = reelIndex; k < n; ++k) {
                runs_[static_cast<size_t>(k)].symbolsSpinRemaining += kAnticipationSteps;
                anticipate(static_cast<int>(s), k, lastRow);
            }
        }
    }
}

}  // namespace casino::slot
