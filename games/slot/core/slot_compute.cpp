// The evaluation of a spin in play: the plain rules over the reels' cells, with a sink that
// keeps `SlotWinData` records of the instances and raises `OnLineWinComputed` for each.

#include "games/slot/core/slot_compute.h"

#include <fmt/format.h>

#include <iterator>

#include "games/slot/core/slot.h"
#include "games/slot/core/slot_credits.h"
#include "games/slot/core/slot_reel.h"
#include "games/slot/core/slot_rules.h"
#include "platform/engine.h"

namespace casino::slot {

/// Builds and announces the records of one spin's wins.
struct PlaySink {
    // Owns the record lists the sink fills: `lineResultData` for this spin's wins and `spare_` for
    // records waiting to be reused.
    SlotCompute& compute;
    Slot& slot;
    // A view over the compute's `cells_`, so that buffer must not be resized while the sink is in
    // use.
    const CellGrid& grid;

    /// Upper-cases in place: plain ASCII needs no culture (and no allocation); anything else
    /// goes through the device culture.
    static void upper(std::string& s) {
        bool ascii = true;
        for (char ch : s) ascii = ascii && static_cast<unsigned char>(ch) < 0x80;
        if (!ascii) {
            s = platform::engine().locale().toUpper(s);
            return;
        }
        for (char& ch : s)
            if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    }

    // Turns one win into a record, lets the listeners adjust it, and returns the pay they leave,
    // which may differ from `e.paid`.
    int add(const WinEvent& e) {
        // Records of earlier spins are reused, with their lists and texts, so that a winning
        // spin allocates nothing once the game has run a while.
        std::unique_ptr<SlotWinData> w;
        if (!compute.spare_.empty()) {
            w = std::move(compute.spare_.back());
            compute.spare_.pop_back();
            // The lists and texts below are appended to, so a reused record must be emptied first
            // or it would still show its earlier win.
            w->symbols.clear();
            w->readout.clear();
            w->lineNumber = e.lineNumber;
        } else {
            w = std::make_unique<SlotWinData>(e.lineNumber);
        }
        w->paid = e.paid;
        w->matches = e.matches;
        w->setIndex = e.setIndex;
        w->setType = e.setType;
        // A negative index becomes a huge unsigned value and fails this test too, so the name is
        // cleared instead of keeping the reused record's old one.
        if (static_cast<size_t>(e.setIndex) < slot.symbolSetNames.size())
            w->setName = slot.symbolSetNames[static_cast<size_t>(e.setIndex)];
        else w->setName.clear();
        // A line number of 0 or more is a line win; a negative one is a scatter win, which has no
        // line.
        if (e.lineNumber >= 0) {
            const auto& pos = slot.lines[static_cast<size_t>(e.lineNumber)].positions;
            // Bit r of `e.reels` marks reel r as part of the win: a value of 7 (binary 111) takes
            // the cells of reels 0, 1 and 2.
            for (int r = 0; r < static_cast<int>(slot.reels.size()) && r < static_cast<int>(pos.size()); ++r)
                if (e.reels >> r & 1) w->symbols.push_back(cellObject(r, pos[static_cast<size_t>(r)]));
            fmt::format_to(std::back_inserter(w->readout), "{} {} ON LINE {} PAYS {}", w->matches, w->setName,
                           e.lineNumber + 1, w->paid);
            upper(w->readout);
        } else {
            // A scatter counts anywhere on the visible rows. With a height of 5 and an indent of
            // 1, rows 1 to 3 are searched and the hidden rows 0 and 4 are skipped.
            const auto& members = slot.symbolSets[static_cast<size_t>(e.setIndex)].symbols;
            for (int r = 0; r < grid.reels; ++r)
                for (int row = slot.reelIndent; row < slot.reelHeight - slot.reelIndent; ++row)
                    for (int m : members)
                        if (m == grid.at(r, row)) w->symbols.push_back(cellObject(r, row));
            fmt::format_to(std::back_inserter(w->readout), "{} {} SCATTER PAYS {}", w->matches, w->setName, w->paid);
            upper(w->readout);
        }
        // The record must be stored before it is announced, since `reannounce` works on the last
        // one in the list.
        compute.lineResultData.push_back(std::move(w));
        const int paid = reannounce();
        // Only pays that listeners altered are noted, with the final amount: 50 raised to 100
        // stores the set index with 100.
        if (paid != e.paid) compute.changedPays.emplace_back(e.setIndex, paid);
        return paid;
    }
    // Gives null when the reel's column is shorter than `row`, so a record's symbol list can hold
    // nulls.
    platform::GameObject* cellObject(int r, int row) const {
        const auto& col = slot.reels[static_cast<size_t>(r)]->symbols;
        return static_cast<size_t>(row) < col.size() ? col[static_cast<size_t>(row)] : nullptr;
    }
    // Raises the event for the newest record without resetting `paid`, so a second call starts
    // from what listeners left: a doubling listener takes 50 to 100, then to 200.
    int reannounce() {
        SlotWinData& w = *compute.lineResultData.back();
        slot.computedWinLine(w);
        return w.paid;
    }
    int lastPaid() const { return compute.lineResultData.back()->paid; }
    void removeLast() {
        compute.spare_.push_back(std::move(compute.lineResultData.back()));
        compute.lineResultData.pop_back();
    }
    // The last record is taken out first so that the loop recycles only the others; `clear` then
    // drops the emptied pointers.
    void keepOnlyLast() {
        auto last = std::move(compute.lineResultData.back());
        compute.lineResultData.pop_back();
        for (auto& w : compute.lineResultData) compute.spare_.push_back(std::move(w));
        compute.lineResultData.clear();
        compute.lineResultData.push_back(std::move(last));
    }
    void error(std::string_view text) { slot.logConfigError(text); }
    void linked(int reelKey, const std::string& name) { slot.linkedSymbolLanded(reelKey, name); }
};

void SlotCompute::start() {
    // A slot already assigned is kept; the lookup is only for a component set up without one.
    if (!slot) slot = gameObject().get<Slot>();
}

void SlotCompute::readCells() {
    const int reels = static_cast<int>(slot->reels.size());
    const int h = slot->reelHeight;
    // Cells start at -1, which stays wherever a column is short, a place is empty or the instance
    // has no `SlotSymbol`.
    cells_.assign(static_cast<size_t>(reels) * static_cast<size_t>(h), -1);
    // The instances' markers are what stands on screen.
    for (int r = 0; r < reels; ++r) {
        const auto& col = slot->reels[static_cast<size_t>(r)]->symbols;
        for (int row = 0; row < h && row < static_cast<int>(col.size()); ++row)
            if (col[static_cast<size_t>(row)])
                if (const auto* m = col[static_cast<size_t>(row)]->get<SlotSymbol>())
                    cells_[static_cast<size_t>(r) * static_cast<size_t>(h) + static_cast<size_t>(row)] = m->symbolIndex;
    }
}

SlotWinSpin SlotCompute::calculateAllLinesWins() {
    if (!slot) slot = gameObject().get<Slot>();
    // Last spin's records are recycled, so a pointer kept to one will later show another win.
    for (auto& w : lineResultData) spare_.push_back(std::move(w));
    lineResultData.clear();
    changedPays.clear();
    // Cleared before the early return, so a slot without rules reports zero totals.
    slotWinSpin = {};
    if (!slot || !slot->rules()) return slotWinSpin;
    readCells();
    const CellGrid grid{cells_.data(), static_cast<int>(slot->reels.size()), slot->reelHeight};
    auto* credits = slot->refs.credits;
    // Without a credits component the spin is evaluated as one line at a bet of 1.
    const int linesPlayed = credits ? credits->linesPlayed : 1;
    const int betPerLine = credits ? credits->betPerLine : 1;
    PlaySink sink{*this, *slot, grid};
    const SpinTotals t = evaluateSpin(*slot->rules(), grid, linesPlayed, betPerLine, payHighestLineWinOnly, sink);
    slotWinSpin.totalWon = t.totalWon;
    slotWinSpin.totalWonAdjusted = t.totalWonAdjusted;
    return slotWinSpin;
}

}  // namespace casino::slot
