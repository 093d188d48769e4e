// The line rules compiled into masks: for every reel and symbol, the sets the cell matches
// (exactly or as a wild) and the sets it matches exactly. A line then walks its cells once,
// narrowing the sets still in the run; only the sets that matched the first reel (normal) or
// any reel (anywhere) are looked at for their pay.

#include "games/slot/core/slot_rules.h"

#include <algorithm>

namespace casino::slot {

void WinRules::build(const SlotConfig& c) {
    cfg_ = &c;
    symbols_ = static_cast<int>(c.symbolPrefabs.size());
    reels_ = c.numberOfReels;
    normal_ = anywhere_ = 0;
    // One more entry than cells: the empty sentinel for symbols outside the list.
    match_.assign(static_cast<size_t>(reels_ * symbols_) + 1, 0);
    exact_.assign(static_cast<size_t>(reels_ * symbols_) + 1, 0);
    payTable_.assign(c.symbolSets.size() * static_cast<size_t>(reels_ + 1), 0);
    payOne_ = payTwo_ = 0;
    for (size_t s = 0; s < c.setPays.size() && s < static_cast<size_t>(kMaxSets); ++s) {
        if (!c.setPays[s].pays.empty() && c.setPays[s].pays[0] > 0) payOne_ |= uint64_t{1} << s;
        if (c.setPays[s].pays.size() > 1 && c.setPays[s].pays[1] > 0) payTwo_ |= uint64_t{1} << s;
    }
    for (size_t s = 0; s < c.symbolSets.size() && s < c.setPays.size(); ++s)
        for (int t = 1; t <= reels_ && static_cast<size_t>(t) <= c.setPays[s].pays.size(); ++t)
            payTable_[s * static_cast<size_t>(reels_ + 1) + static_cast<size_t>(t)] =
                c.setPays[s].pays[static_cast<size_t>(t - 1)];
    scatterMult_.assign(c.symbolSets.size(), std::vector<int>(static_cast<size_t>(symbols_), 0));
    lineCells_.assign(c.lines.size() * static_cast<size_t>(std::max(reels_, 0)), -1);
    for (size_t L = 0; L < c.lines.size(); ++L)
        for (int r = 0; r < reels_ && static_cast<size_t>(r) < c.lines[L].positions.size(); ++r)
            lineCells_[L * static_cast<size_t>(reels_) + static_cast<size_t>(r)] =
                r * c.reelHeight + c.lines[L].positions[static_cast<size_t>(r)];
    // A scatter set that pays nothing for any count, and has a pay for every count the screen
    // can show, can neither pay nor stop the scatter evaluation: it need not be counted.
    scatterSets_.clear();
    const size_t cells = static_cast<size_t>(std::max(0, c.numberOfReels) * std::max(0, c.visibleRows()));
    for (size_t s = 0; s < c.symbolSets.size(); ++s) {
        if (c.symbolSets[s].typeofSet != SetsType::scatter) continue;
        const std::vector<int>* pays = s < c.setPays.size() ? &c.setPays[s].pays : nullptr;
        const bool silent = pays && pays->size() >= cells * std::max<size_t>(1, c.symbolSets[s].symbols.size()) &&
                            std::all_of(pays->begin(), pays->end(), [](int p) { return p < 1; });
        if (!silent) scatterSets_.push_back(static_cast<int>(s));
    }
    hasLinks_ = false;
    for (const SlotSymbolInfo& i : c.symbolInfo) hasLinks_ = hasLinks_ || i.linked;
    const size_t nsets = std::min<size_t>(c.symbolSets.size(), kMaxSets);
    for (size_t s = 0; s < nsets; ++s) {
        const SetsWrapper& set = c.symbolSets[s];
        const uint64_t bit = uint64_t{1} << s;
        if (set.typeofSet == SetsType::scatter) {
            for (int m : set.symbols)
                if (m >= 0 && m < symbols_) ++scatterMult_[s][static_cast<size_t>(m)];
            continue;
        }
        (set.typeofSet == SetsType::normal ? normal_ : anywhere_) |= bit;
        for (int r = 0; r < reels_; ++r)
            for (int sym = 0; sym < symbols_; ++sym) {
                const bool wild = static_cast<size_t>(sym) < c.symbolInfo.size() &&
                                  c.symbolInfo[static_cast<size_t>(sym)].isWild && set.allowWilds;
                bool exact = false, matched = false;
                if (set.explicitOrder) {
                    if (static_cast<size_t>(r) < set.symbols.size()) {
                        if (set.symbols[static_cast<size_t>(r)] == sym) exact = matched = true;
                        else if (wild) matched = true;
                    }
                } else {
                    // The first member that is equal, or any member at all when the cell is
                    // wild, ends the search: a wild member counts as exact only when listed first.
                    for (int m : set.symbols) {
                        if (m == sym) {
                            exact = matched = true;
                            break;
                        }
                        if (wild) {
                            matched = true;
                            break;
                        }
                    }
                }
                const size_t i = static_cast<size_t>(r) * static_cast<size_t>(symbols_) + static_cast<size_t>(sym);
                if (matched) match_[i] |= bit;
                if (exact) exact_[i] |= bit;
            }
    }
}

bool WinRules::quickCells(const CellGrid& g, QuickCells& q) const {
    const int h = cfg_->reelHeight;
    if (g.stride != h || g.reels < reels_ || reels_ < 2 || anywhere_ || h > kMaxQuickRows || h < 1) return false;
    const unsigned S = static_cast<unsigned>(symbols_);
    const int quickReels = std::min(reels_, 3);
    // No branch per cell: a symbol outside the list reads entry 0 and spoils the whole screen.
    bool outside = false;
    for (int r = 0; r < quickReels; ++r) {
        const int* column = g.cells + r * h;
        const uint64_t* match = match_.data() + static_cast<size_t>(r) * S;
        for (int row = 0; row < h; ++row) {
            const auto sym = static_cast<unsigned>(column[row]);
            const bool bad = sym >= S;
            outside |= bad;
            q.match[r * h + row] = match[bad ? 0 : sym];
        }
    }
    for (int row = 0; row < h; ++row) {
        const auto sym = static_cast<unsigned>(g.cells[row]);
        q.exactFirst[row] = exact_[sym < S ? sym : 0];
    }
    return !outside;
}

LineResult WinRules::evaluateLineFully(const CellGrid& g, int L, int betPerLine) const {
    const SlotConfig& c = *cfg_;
    LineResult best;
    const int sentinel = reels_ * symbols_;
    const uint64_t* match = match_.data();
    const uint64_t* exact = exact_.data();
    // Index of each cell into the masks; a symbol outside the list reads the empty sentinel.
    int cellIdx[32];
    int n = 0;
    auto index = [&](int r, int sym) {
        return static_cast<unsigned>(sym) < static_cast<unsigned>(symbols_) ? r * symbols_ + sym : sentinel;
    };
    if (g.stride == c.reelHeight && g.reels >= reels_ && reels_ >= 2) {
        n = reels_;
        const int* off = lineCells_.data() + static_cast<size_t>(L) * static_cast<size_t>(reels_);
        cellIdx[0] = index(0, g.cells[off[0]]);
        cellIdx[1] = index(1, g.cells[off[1]]);
        for (int r = 2; r < n; ++r) cellIdx[r] = index(r, g.cells[off[r]]);
    } else {
        const std::vector<int>& pos = c.lines[static_cast<size_t>(L)].positions;
        n = std::min(static_cast<int>(pos.size()), std::min(reels_, g.reels));
        for (int r = 0; r < n; ++r) cellIdx[r] = index(r, g.at(r, pos[static_cast<size_t>(r)]));
    }
    if (n <= 0) return best;

    // Normal sets: the sets still in the run after each reel (nested, so a set's match count
    // is the number of reels whose mask still holds it). No early exit: a fixed walk is
    // cheaper than the branches it would save.
    uint64_t aliveAt[32];
    uint64_t alive = normal_;
    uint64_t exactSeen = 0;
    for (int r = 0; r < n; ++r) {
        alive &= match[cellIdx[r]];
        aliveAt[r] = alive;
        exactSeen |= alive & exact[cellIdx[r]];
    }
    uint64_t candidates = aliveAt[0] & exactSeen;  // nothing but wilds pays nothing
    int total[kMaxSets];
    for (uint64_t it = candidates; it; it &= it - 1) {
        const int s = std::countr_zero(it);
        int t = 0;
        for (int r = 0; r < n; ++r) t += static_cast<int>(aliveAt[r] >> s & 1);
        total[s] = t;
    }
    // Anywhere sets: every matching reel counts, gaps allowed.
    if (anywhere_) {
        uint64_t any = 0, anyExact = 0;
        for (int r = 0; r < n; ++r) {
            any |= match[cellIdx[r]] & anywhere_;
            anyExact |= exact[cellIdx[r]] & anywhere_;
        }
        for (uint64_t it = any & anyExact; it; it &= it - 1) {
            const int s = std::countr_zero(it);
            int t = 0;
            for (int r = 0; r < n; ++r) t += static_cast<int>(match[cellIdx[r]] >> s & 1);
            total[s] = t;
        }
        candidates |= any & anyExact;
    }

    // Sets in order: a set with fewer matches than the best so far is not considered; ties
    // in pay go to the earlier set.
    int bestPay = 0, bestMatches = 0, bestSet = 0;
    const int stride = reels_ + 1;
    for (uint64_t it = candidates; it; it &= it - 1) {
        const int s = std::countr_zero(it);
        const int t = total[s];
        if (t < bestMatches || t < 1) continue;
        const size_t cell = static_cast<size_t>(s) * static_cast<size_t>(stride) + static_cast<size_t>(t);
        const int pay = payTable_[cell] * betPerLine;
        if (pay > bestPay) {
            bestPay = pay;
            bestMatches = t;
            bestSet = s;
        }
    }
    if (bestPay < 1) return best;
    best.pay = bestPay;
    best.matches = bestMatches;
    best.setIndex = bestSet;
    const bool isAnywhere = (anywhere_ >> bestSet) & 1;
    for (int r = 0; r < n; ++r) {
        if (!isAnywhere && r >= bestMatches) break;
        if (match[cellIdx[r]] >> bestSet & 1) best.reels |= 1u << r;
    }
    return best;
}

}  // namespace casino::slot
