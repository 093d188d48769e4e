// The line rules compiled into masks: for every reel and symbol, the sets the cell matches
// (exactly or as a wild) and the sets it matches exactly. A line then walks its cells once,
// narrowing the sets still in the run; only the sets that matched the first reel (normal) or
// any reel (anywhere) are looked at for their pay.

#include "games/slot/core/slot_rules.h"

namespace casino::slot {

void WinRules::build(const SlotConfig& c) {
    cfg_ = &c;
    symbols_ = static_cast<int>(c.symbolPrefabs.size());
    reels_ = c.numberOfReels;
    normal_ = anywhere_ = 0;
    match_.assign(static_cast<size_t>(reels_ * symbols_), 0);
    exact_.assign(static_cast<size_t>(reels_ * symbols_), 0);
    scatterMult_.assign(c.symbolSets.size(), std::vector<int>(static_cast<size_t>(symbols_), 0));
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
                const bool wild = static_cast<size_t>(sym) < c.symbolInfo.size() && c.symbolInfo[static_cast<size_t>(sym)].isWild &&
                                  set.allowWilds;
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
                const size_t i = static_cast<size_t>(r * symbols_ + sym);
                if (matched) match_[i] |= bit;
                if (exact) exact_[i] |= bit;
            }
    }
}

LineResult WinRules::evaluateLine(const CellGrid& g, int L, int betPerLine) const {
    const SlotConfig& c = *cfg_;
    LineResult best;
    const std::vector<int>& pos = c.lines[static_cast<size_t>(L)].positions;
    const int n = std::min(static_cast<int>(pos.size()), std::min(reels_, g.reels));
    int cellSym[32];
    for (int r = 0; r < n; ++r) cellSym[r] = g.at(r, pos[static_cast<size_t>(r)]);
    auto idx = [&](int r) -> int {
        const int s = cellSym[r];
        return s >= 0 && s < symbols_ ? r * symbols_ + s : -1;
    };

    // Normal sets: the run from the first reel. Record where each set's run ends.
    int total[kMaxSets];
    uint64_t exactSeen = 0;
    uint64_t alive = 0;
    uint64_t candidates = 0;
    if (n > 0 && idx(0) >= 0) alive = normal_ & match_[static_cast<size_t>(idx(0))];
    candidates = alive;
    for (int r = 0; r < n && alive; ++r) {
        const int i = idx(r);
        const uint64_t m = i >= 0 ? match_[static_cast<size_t>(i)] : 0;
        const uint64_t e = i >= 0 ? exact_[static_cast<size_t>(i)] : 0;
        uint64_t dead = alive & ~m;
        while (dead) {
            const int s = std::countr_zero(dead);
            total[s] = r;
            dead &= dead - 1;
        }
        alive &= m;
        exactSeen |= alive & e;
    }
    while (alive) {
        const int s = std::countr_zero(alive);
        total[s] = n;
        alive &= alive - 1;
    }
    // Anywhere sets: every matching reel counts, gaps allowed.
    if (anywhere_) {
        uint64_t any = 0;
        for (int r = 0; r < n; ++r) {
            const int i = idx(r);
            if (i < 0) continue;
            const uint64_t m = match_[static_cast<size_t>(i)] & anywhere_;
            any |= m;
            exactSeen |= exact_[static_cast<size_t>(i)] & anywhere_;
        }
        uint64_t it = any;
        while (it) {
            const int s = std::countr_zero(it);
            it &= it - 1;
            int t = 0;
            for (int r = 0; r < n; ++r) {
                const int i = idx(r);
                if (i >= 0 && (match_[static_cast<size_t>(i)] >> s & 1)) ++t;
            }
            total[s] = t;
        }
        candidates |= any;
    }
    candidates &= exactSeen;  // nothing but wilds pays nothing

    int bestPay = 0, bestMatches = 0, bestSet = 0;
    while (candidates) {
        const int s = std::countr_zero(candidates);
        candidates &= candidates - 1;
        const int t = total[s];
        if (t < bestMatches || t < 1) continue;
        const std::vector<int>& pays = c.setPays[static_cast<size_t>(s)].pays;
        const int pay = static_cast<size_t>(t) <= pays.size() ? pays[static_cast<size_t>(t - 1)] * betPerLine : 0;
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
        const int i = idx(r);
        if (i >= 0 && (match_[static_cast<size_t>(i)] >> bestSet & 1)) best.reels |= 1u << r;
    }
    return best;
}

int WinRules::scatterCount(const CellGrid& g, int s) const {
    const SlotConfig& c = *cfg_;
    const std::vector<int>& mult = scatterMult_[static_cast<size_t>(s)];
    int count = 0;
    for (int r = 0; r < g.reels; ++r)
        for (int row = c.reelIndent; row < c.reelHeight - c.reelIndent; ++row) {
            const int sym = g.at(r, row);
            if (sym >= 0 && sym < symbols_) count += mult[static_cast<size_t>(sym)];
        }
    return count;
}

}  // namespace casino::slot
