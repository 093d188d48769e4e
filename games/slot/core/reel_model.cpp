/*
 * Keeps each reel's column, symbol counts, draw tables and step counter consistent while symbols
 * enter at the top and leave at the bottom. Construction sizes the per-reel lists and builds the
 * tables; a spin then sets a step count, moves symbols one at a time and counts down until the
 * reel stops. The counts may be stale after a fast scroll, so code that reads or adjusts them
 * refreshes them first.
 */
#include "games/slot/core/reel_model.h"

#include <algorithm>

namespace casino::slot {

// Counts are sized from the symbol list as it stands here, so symbols appended to the
// configuration later are not counted.
ReelModel::ReelModel(SlotConfig& config) : cfg_(&config) {
    const size_t reels = static_cast<size_t>(std::max(0, config.numberOfReels));
    const size_t symbols = config.symbolPrefabs.size();
    columns_.assign(reels, {});
    for (auto& col : columns_) col.reserve(static_cast<size_t>(std::max(1, config.reelHeight)) + 1);
    counts_.assign(reels, std::vector<int>(symbols, 0));
    totals_.assign(symbols, 0);
    weights_.assign(reels, {});
    last_.assign(reels, 0);
    strips_.assign(reels, {});
    strip_index_.assign(reels, 0);
    runs_.assign(reels, {});
    // Must come last, since it indexes the per-reel weight entries assigned above.
    rebuildWeights();
}

// ---------------------------------------------------------------- weights

int ReelModel::weightOf(int key, int symbol) const {
    const SlotConfig& c = *cfg_;
    const SlotSymbolInfo& info = c.symbolInfo[static_cast<size_t>(symbol)];
    // A per-reel symbol whose table or reel entry is missing weighs 0; it does not fall back to
    // its common weight. Negative weights also read as 0, which keeps the cumulative list from
    // decreasing.
    if (info.perReelFrequency) {
        const auto& rf = c.reelFrequencies;
        if (static_cast<size_t>(symbol) < rf.size() &&
            static_cast<size_t>(key) < rf[static_cast<size_t>(symbol)].freq.size())
            return std::max(0, rf[static_cast<size_t>(symbol)].freq[static_cast<size_t>(key)]);
        return 0;
    }
    return std::max(0, c.symbolFrequencies[static_cast<size_t>(symbol)]);
}

void ReelModel::rebuildWeights() {
    for (int k = 0; k < reels(); ++k) rebuildWeights(k);
}

// Weights 5, 0, 3 give the cumulative list 5, 5, 8: draws 1 to 5 pick symbol 0, draws 6 to 8 pick
// symbol 2, and symbol 1 is never picked. The scatter list and the flags at the end are shared by
// all reels, even when one reel is rebuilt.
void ReelModel::rebuildWeights(int key) {
    SlotConfig& c = *cfg_;
    Weights& w = weights_[static_cast<size_t>(key)];
    w.cumulative.clear();
    w.total = 0;
    // Only symbols with a template can be drawn; the list stops at the last weight.
    const size_t n = std::min(c.symbolFrequencies.size(), c.symbolPrefabs.size());
    if (c.symbolInfo.size() < n) c.symbolInfo.resize(n);
    for (size_t i = 0; i < n; ++i) {
        // A missing template still gets an entry, with weight 0, so that positions in the list
        // remain symbol indexes.
        const int weight = c.symbolPrefabs[i].present ? weightOf(key, static_cast<int>(i)) : 0;
        w.total += weight;
        w.cumulative.push_back(w.total);
    }
    w.threshold = w.total >= 1 ? platform::rangeRejectBelow(static_cast<uint32_t>(w.total)) : 0;
    w.lookup.clear();
    // Entries are single bytes, hence the limit of 256 symbols; without a table, draws scan the
    // cumulative list.
    if (w.total >= 1 && w.total <= kMaxLookup && n <= 256) {
        w.lookup.resize(static_cast<size_t>(w.total));
        size_t i = 0;
        for (int a = 1; a <= w.total; ++a) {
            while (i + 1 < n && a > w.cumulative[i]) ++i;
            w.lookup[static_cast<size_t>(a - 1)] = static_cast<uint8_t>(i);
        }
    }
    scatterSets_.clear();
    for (size_t s = 0; s < c.symbolSets.size(); ++s)
        if (c.symbolSets[s].typeofSet == SetsType::scatter) scatterSets_.push_back(static_cast<int>(s));
    mayRefuse_ = hasLinks_ = totalClamps_ = false;
    for (size_t i = 0; i < c.symbolInfo.size(); ++i) {
        const SlotSymbolInfo& si = c.symbolInfo[i];
        if (i < n && (!si.active || si.clampPerReel >= 1 || si.linked)) mayRefuse_ = true;
        if (si.linked) hasLinks_ = true;
        if (si.clampPerReel >= 1 && si.clampTotal >= 1) totalClamps_ = true;
    }
}

// ---------------------------------------------------------------- columns

void ReelModel::recount() const {
    for (auto& c : counts_) std::fill(c.begin(), c.end(), 0);
    std::fill(totals_.begin(), totals_.end(), 0);
    const size_t symbols = totals_.size();
    for (size_t k = 0; k < columns_.size(); ++k)
        for (const int sym : columns_[k])
            if (sym >= 0 && static_cast<size_t>(sym) < symbols) {
                ++counts_[k][static_cast<size_t>(sym)];
                ++totals_[static_cast<size_t>(sym)];
            }
    countsStale_ = false;
}

// Although const, this may recount the columns first. An unknown reel or symbol counts as 0.
int ReelModel::getSymbolCountCurrentlyOnReel(int key, int symbol) const {
    freshCounts();
    if (key < 0 || key >= reels() || symbol < 0 || static_cast<size_t>(symbol) >= totals_.size()) return 0;
    return counts_[static_cast<size_t>(key)][static_cast<size_t>(symbol)];
}

int ReelModel::getSymbolCountCurrentlyTotal(int symbol) const {
    freshCounts();
    if (symbol < 0 || static_cast<size_t>(symbol) >= totals_.size()) return 0;
    return totals_[static_cast<size_t>(symbol)];
}

void ReelModel::count(int key, int symbol, int delta) {
    // Does nothing when called from removeBottom or pushTop, which refresh before touching the
    // column. A recount at this point would already include their change, and delta would then
    // apply twice.
    freshCounts();
    if (symbol < 0 || static_cast<size_t>(symbol) >= totals_.size()) return;
    counts_[static_cast<size_t>(key)][static_cast<size_t>(symbol)] += delta;
    totals_[static_cast<size_t>(symbol)] += delta;
}

int ReelModel::removeBottom(int key) {
    freshCounts();  // before the column changes, so that the recount sees it as it was
    auto& col = columns_[static_cast<size_t>(key)];
    if (col.empty()) return -1;
    const int s = col.back();
    col.pop_back();
    count(key, s, -1);
    return s;
}

void ReelModel::pushTop(int key, int symbol) {
    freshCounts();
    auto& col = columns_[static_cast<size_t>(key)];
    col.insert(col.begin(), symbol);
    count(key, symbol, +1);
}

bool ReelModel::acceptable(int key, int symbol) const {
    const SlotConfig& c = *cfg_;
    if (symbol < 0 || static_cast<size_t>(symbol) >= c.symbolInfo.size()) return false;
    const SlotSymbolInfo& i = c.symbolInfo[static_cast<size_t>(symbol)];
    if (!i.active) return false;
    // The total clamp is read only when the per-reel clamp is set. Symbols on hidden rows count
    // towards both.
    if (i.clampPerReel >= 1) {
        if (getSymbolCountCurrentlyOnReel(key, symbol) >= i.clampPerReel) return false;
        if (i.clampTotal >= 1 && getSymbolCountCurrentlyTotal(symbol) >= i.clampTotal) return false;
    }
    // Columns grow upwards, so a linked symbol has to enter by its bottom part; getSymbol then
    // places the parts above it by following the links.
    if (i.linked && i.linkPosition != LinkPosition::Bottom) return false;
    return true;
}

// ---------------------------------------------------------------- scrolling

void ReelModel::startSpin(int key, float spinTime) {
    ReelRun& r = runs_[static_cast<size_t>(key)];
    r.snapped = r.stopped = false;
    r.anticipation = false;
    r.speed = cfg_->spinningSpeed;
    // One second at 0.033 per step gives 30 steps, the fraction being dropped. A speed of zero or
    // less gives a single step instead of a division by zero.
    r.symbolsSpinRemaining = r.speed > 0 ? static_cast<int>(spinTime / r.speed) : 1;
}

bool ReelModel::snap(int key, bool waiting) {
    ReelRun& r = runs_[static_cast<size_t>(key)];
    if (r.snapped || waiting) return false;
    r.snapped = true;
    // With height 5 and indent 1 this leaves 4 steps; those at 3, 2 and 1 remaining take grid rows
    // 2, 1 and 0, so a snap still shows the whole prescribed result.
    r.symbolsSpinRemaining = cfg_->reelHeight - cfg_->reelIndent;
    return true;
}

bool ReelModel::afterStep(int key, bool waiting) {
    ReelRun& r = runs_[static_cast<size_t>(key)];
    r.symbolsSpinRemaining -= 1;
    if (r.symbolsSpinRemaining == 0) r.stopped = true;
    // Waiting overrides a stop reached on this very step. The refill leaves a full column of
    // steps, enough to bring in every prescribed row once the wait ends.
    if (waiting) {
        r.stopped = false;
        r.symbolsSpinRemaining = cfg_->reelHeight;
        return false;
    }
    // A count that went below zero (steps cut by a snap while the last step ran) still ends.
    if (r.symbolsSpinRemaining < 0) r.stopped = true;
    return r.stopped;
}

void ReelModel::clearScatterCounts() {
    // countScatters adds to these counters reel after reel, so hits from the previous spin would
    // otherwise carry over.
    for (auto& s : cfg_->symbolSets) s.scatterCount = 0;
}

}  // namespace casino::slot
