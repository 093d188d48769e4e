#pragma once
// What a spin leaves in its round's record, so that `casino verify` can settle it again: the
// machine (the file it was read from), the lines and bet per line it was played at, which of
// the round's draws it made, which of them stand on each cell at rest, what it paid, and any
// pay a listener set that the table does not give (the themed machine's jackpot).
//
// One spin is the word "machine:lines:bet:from-to:cells:won[:set=paid,...]": `from`-`to` the
// spin's draws (places in the round's list of draws, `to` one past its last), `cells` the
// draw that put each cell there, reel by reel, rows from the top with the hidden rows, -1
// for a cell no draw of the round gave.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/rounds/rounds.h"

namespace casino::slot {

/// The number of draws the open round has recorded so far (every kind; 0 when none is open):
/// the place the next draw takes in the round's list.
inline size_t roundDrawCount() {
    const rounds::Rounds::Shared& r = rounds::Rounds::shared;
    return r.open ? r.draws.size() : 0;
}

/// The place of the draw a cell was just given by, when the round's list grew past `before`
/// (the last draw: a refused draw is drawn again), else -1.
inline int drawThatStands(size_t before) {
    const size_t now = roundDrawCount();
    return now > before ? static_cast<int>(now - 1) : -1;
}

/// Appends one spin's word to `out`.
void appendSpinWord(std::string& out, std::string_view machine, int lines, int betPerLine, size_t from, size_t to,
                    const std::vector<const std::vector<int>*>& columns, int won,
                    const std::vector<std::pair<int, int>>& changedPays);

}  // namespace casino::slot
