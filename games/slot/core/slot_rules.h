#pragma once
// The win computation in plain code: the pay of one line (by set, with wilds and explicit
// order), the scatter pays, the highest-line-only mode and the linked-symbol check, over a
// grid of symbol indexes. `SlotCompute` runs it on the reels in play; the odds tool runs it
// on the column model. Tables are compiled once per machine so that a line costs a few mask
// operations.
//
// Sections: the compiled tables, one line, scatters, a whole spin.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "games/slot/config/slot_records.h"

namespace casino::slot {

inline constexpr std::string_view kErrNoSets =
    "ERROR: To award pays, you must have at least one symbol set (create in Symbol Sets Setup).";
inline constexpr std::string_view kErrNoLines = "ERROR: You must define at least 1 payline in Payline Setup";
inline constexpr std::string_view kErrClampScatters =
    "ERROR: You must clamp scatter symbols.  See notification area for more info.";

/// The best set of one line.
struct LineResult {
    int pay = 0;  ///< bestPay (0 = no win)
    int matches = 0;
    int setIndex = 0;
    uint32_t reels = 0;  ///< bit r set: the cell on reel r matched
};

/// A grid of symbol indexes: cell (reel, row) at `cells[reel * stride + row]`, rows counted
/// from the top with the hidden rows included (stride = reelHeight).
struct CellGrid {
    const int* cells = nullptr;
    int reels = 0;
    int stride = 0;
    int at(int reel, int row) const { return cells[reel * stride + row]; }
};

class WinRules {
public:
    /// Up to 64 sets are compiled into masks; later sets are ignored by the fast path and
    /// refused by the load.
    static constexpr int kMaxSets = 64;

    WinRules() = default;
    explicit WinRules(const SlotConfig& c) { build(c); }
    /// Compiles the tables; call again after the sets, pays or wilds change.
    void build(const SlotConfig& c);

    const SlotConfig& config() const { return *cfg_; }

    /// The pay of line `L` at `betPerLine`, before listeners (0 when nothing pays).
    LineResult evaluateLine(const CellGrid& g, int L, int betPerLine) const;
    /// `evaluateLine` without its quick check for lines that end at the second reel.
    LineResult evaluateLineFully(const CellGrid& g, int L, int betPerLine) const;
    /// Symbols of scatter set `s` on the visible rows (a member listed twice counts twice).
    int scatterCount(const CellGrid& g, int s) const;

    /// The screen's cells on the first three reels as set masks, so that each line's quick
    /// check is a few reads and no branch; false (nothing written) when the screen holds a
    /// symbol outside the list, has another shape, or the machine has anywhere sets.
    static constexpr int kMaxQuickRows = 32;
    struct QuickCells {
        uint64_t match[3 * kMaxQuickRows];   ///< [reel * reelHeight + row]
        uint64_t exactFirst[kMaxQuickRows];  ///< reel 0, exact matches
    };
    bool quickCells(const CellGrid& g, QuickCells& q) const;
    /// True when line `L` may pay (the quick check of `evaluateLine`, from the masks).
    bool lineMayPay(const QuickCells& q, int L) const {
        const int* off = lineCells_.data() + static_cast<size_t>(L) * static_cast<size_t>(reels_);
        const uint64_t first = normal_ & q.match[off[0]];
        const uint64_t two = first & q.match[off[1]];
        const uint64_t three = reels_ >= 3 ? two & (payTwo_ | q.match[off[2]]) : two;
        return ((first & q.exactFirst[off[0]] & payOne_) | three) != 0;
    }
    /// Bit L set: line L of the first `linesPlayed` (at most 64) may pay.
    uint64_t linesThatMayPay(const QuickCells& q, int linesPlayed) const {
        const int* off = lineCells_.data();
        const int stride = reels_;
        const uint64_t normal = normal_, payOne = payOne_, payTwo = payTwo_;
        uint64_t out = 0;
        if (reels_ >= 3) {
            for (int L = 0; L < linesPlayed; ++L, off += stride) {
                const uint64_t first = normal & q.match[off[0]];
                const uint64_t three = first & q.match[off[1]] & (payTwo | q.match[off[2]]);
                out |= static_cast<uint64_t>(((first & q.exactFirst[off[0]] & payOne) | three) != 0) << L;
            }
        } else {
            for (int L = 0; L < linesPlayed; ++L, off += stride) out |= static_cast<uint64_t>(lineMayPay(q, L)) << L;
        }
        return out;
    }
    /// The sets that pay for a run from the first reel, and those that pay anywhere on a line.
    uint64_t normalSets() const { return normal_; }
    uint64_t anywhereSets() const { return anywhere_; }
    /// The sets a cell of `symbol` on reel `reel` matches (exactly or as a wild).
    uint64_t matchMask(int reel, int symbol) const {
        return match_[static_cast<size_t>(reel) * static_cast<size_t>(symbols_) + static_cast<size_t>(symbol)];
    }
    /// Scatter sets in order, leaving out those that can neither pay nor outnumber their pays.
    const std::vector<int>& scatterSets() const { return scatterSets_; }
    /// Some symbol is part of a linked symbol.
    bool hasLinks() const { return hasLinks_; }

private:
    const SlotConfig* cfg_ = nullptr;
    int symbols_ = 0;
    int reels_ = 0;
    uint64_t normal_ = 0, anywhere_ = 0;
    uint64_t payOne_ = 0;  ///< sets that pay for a single match
    uint64_t payTwo_ = 0;  ///< sets that pay for two matches
    /// [reel * symbols + symbol]: sets the cell matches (exactly or as a wild), and exactly.
    std::vector<uint64_t> match_, exact_;
    std::vector<std::vector<int>> scatterMult_;  ///< [set][symbol]: times the symbol is listed
    /// [line * reels + r]: offset of the line's cell on reel r in a grid of stride reelHeight.
    std::vector<int> lineCells_;
    /// [set * (reels + 1) + matches]: the set's pay for that many matches (0 beyond its list).
    std::vector<int> payTable_;
    std::vector<int> scatterSets_;
    bool hasLinks_ = false;
};

/// What a whole spin's evaluation tells its sink. The sink keeps the win records; the
/// evaluation keeps the totals. In play it builds `SlotWinData` and raises the events; in
/// simulation it only sums.
///
///   int  add(const WinEvent&)        record a win, announce it, return its paid after listeners
///   int  reannounce()                announce the last record again, return its paid
///   int  lastPaid()                  paid of the last record
///   void removeLast()                drop the last record
///   void keepOnlyLast()              drop every record but the last
///   void error(std::string_view)     a configuration error line
///   void linked(int reelKey, const std::string& name)   a whole linked symbol is visible
struct WinEvent {
    int lineNumber = 0;  ///< -1 for a scatter win
    int paid = 0;
    int matches = 0;
    int setIndex = 0;
    SetsType setType = SetsType::normal;
    uint32_t reels = 0;  ///< line wins: matched reels
};

struct SpinTotals {
    int totalWon = 0;
    int totalWonAdjusted = 0;
};

/// The whole evaluation of one spin: played lines (highest line only when asked), then
/// scatters, then linked symbols.
template <class Sink>
SpinTotals evaluateSpin(const WinRules& rules, const CellGrid& g, int linesPlayed, int betPerLine,
                        bool payHighestLineWinOnly, Sink& sink);

// ---------------------------------------------------------------- inline rules

// Inline so that the simulator's spin loop and the enumeration compile them in place.
inline LineResult WinRules::evaluateLine(const CellGrid& g, int L, int betPerLine) const {
    // Most lines end at the second reel: with no set in a run of two and none paying for
    // one match, and no anywhere sets, nothing can pay. Checked here, in place; the rest of
    // the evaluation is out of line.
    if (g.stride == cfg_->reelHeight && g.reels >= reels_ && reels_ >= 2 && !anywhere_) {
        const int* off = lineCells_.data() + static_cast<size_t>(L) * static_cast<size_t>(reels_);
        const int s0 = g.cells[off[0]], s1 = g.cells[off[1]];
        const unsigned S = static_cast<unsigned>(symbols_);
        if (static_cast<unsigned>(s0) < S && static_cast<unsigned>(s1) < S) {
            const uint64_t first = normal_ & match_[static_cast<size_t>(s0)];
            const uint64_t two = first & match_[static_cast<size_t>(symbols_) + static_cast<size_t>(s1)];
            if (!(first & exact_[static_cast<size_t>(s0)] & payOne_)) {
                if (!two) return {};
                // A run of exactly two pays only for sets with a pay for two matches.
                if (reels_ >= 3 && !(two & payTwo_)) {
                    const int s2 = g.cells[off[2]];
                    if (static_cast<unsigned>(s2) < S &&
                        !(two & match_[2 * static_cast<size_t>(symbols_) + static_cast<size_t>(s2)]))
                        return {};
                }
            }
        }
    }
    return evaluateLineFully(g, L, betPerLine);
}

inline int WinRules::scatterCount(const CellGrid& g, int s) const {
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

// ---------------------------------------------------------------- templates

template <class Sink>
SpinTotals evaluateSpin(const WinRules& rules, const CellGrid& g, int linesPlayed, int betPerLine,
                        bool payHighestLineWinOnly, Sink& sink) {
    const SlotConfig& c = rules.config();
    SpinTotals t;
    if (c.lines.empty() || linesPlayed > static_cast<int>(c.lines.size())) {
        sink.error(kErrNoLines);
        return t;
    }
    int best = 0;
    const bool noSets = c.symbolSets.empty();
    // Most lines of most screens pay nothing: their quick check runs from masks of the
    // screen made once, and only the lines that pass it are evaluated in full.
    typename WinRules::QuickCells quick;
    const bool useQuick = !noSets && rules.quickCells(g, quick);
    const uint64_t mayPay = useQuick && linesPlayed <= 64 ? rules.linesThatMayPay(quick, linesPlayed) : 0;
    for (int L = 0; L < linesPlayed; ++L) {
        if (noSets) {
            sink.error(kErrNoSets);
            continue;
        }
        if (useQuick) {
            if (linesPlayed <= 64) {
                // Straight to the next line that may pay.
                const uint64_t left = mayPay >> L;
                if (!left) break;
                L += std::countr_zero(left);
            } else if (!rules.lineMayPay(quick, L)) {
                continue;
            }
        }
        const LineResult r =
            useQuick ? rules.evaluateLineFully(g, L, betPerLine) : rules.evaluateLine(g, L, betPerLine);
        if (r.pay < 1) continue;
        WinEvent w;
        w.lineNumber = L;
        w.paid = r.pay;
        w.matches = r.matches;
        w.setIndex = r.setIndex;
        w.setType = c.symbolSets[static_cast<size_t>(r.setIndex)].typeofSet;
        w.reels = r.reels;
        t.totalWon += r.pay;
        t.totalWonAdjusted += sink.add(w);
        if (!payHighestLineWinOnly) continue;
        if (r.pay < best) {
            const int paid = sink.lastPaid();
            sink.removeLast();
            t.totalWon -= paid;
            t.totalWonAdjusted -= paid;
        } else {
            sink.keepOnlyLast();
            t.totalWon = sink.lastPaid();
            const int again = sink.reannounce();
            best = r.pay;
            t.totalWonAdjusted = again;
        }
    }
    // Scatters pay anywhere on the visible rows; wilds never count for them.
    if (c.symbolSets.empty()) {
        sink.error(kErrNoSets);
    } else {
        for (const int si : rules.scatterSets()) {
            const auto s = static_cast<size_t>(si);
            const int count = rules.scatterCount(g, si);
            if (count < 1) continue;
            const std::vector<int>& pays = c.setPays[s].pays;
            if (static_cast<int>(pays.size()) < count) {
                sink.error(kErrClampScatters);
                break;
            }
            const int pay = pays[static_cast<size_t>(count - 1)] * betPerLine;
            if (pay < 1) continue;
            WinEvent w;
            w.lineNumber = -1;
            w.paid = pay;
            w.matches = count;
            w.setIndex = static_cast<int>(s);
            w.setType = SetsType::scatter;
            t.totalWon += pay;
            t.totalWonAdjusted += sink.add(w);
        }
    }
    // Whole linked symbols are reported; they pay nothing by themselves.
    if (c.symbolSets.empty()) {
        sink.error(kErrNoSets);
        return t;
    }
    if (!rules.hasLinks()) return t;
    const int nsym = static_cast<int>(c.symbolInfo.size());
    for (int r = 0; r < g.reels; ++r) {
        bool inChain = false;
        int stage = 0;
        const std::string* name = nullptr;
        for (int row = c.reelIndent; row < c.reelHeight - c.reelIndent; ++row) {
            const int sym = g.at(r, row);
            if (sym < 0 || sym >= nsym) continue;
            const SlotSymbolInfo& info = c.symbolInfo[static_cast<size_t>(sym)];
            if (!info.linked) continue;
            switch (info.linkPosition) {
                case LinkPosition::Top:
                    if (!inChain) name = &info.linkName;
                    inChain = true;
                    break;
                case LinkPosition::Mid:
                    if (inChain && name && info.linkName == *name) {
                        stage = 1;
                    } else {
                        inChain = false;
                        stage = 0;
                    }
                    break;
                case LinkPosition::Bottom:
                    if (!inChain) break;
                    if (!name || info.linkName != *name) break;
                    if (stage == 1) {
                        sink.linked(r, *name);
                        stage = 2;
                    } else {
                        stage = 0;
                    }
                    inChain = false;
                    break;
            }
        }
    }
    return t;
}

}  // namespace casino::slot
