#pragma once
// A slot round settled again from its record: each spin's cells are the draws its record
// names, mapped through the machine's own weights (the same table the reels and `casino rtp
// slot` draw from), and its pay is the machine's own win computation over them. The machine
// is loaded by the name the spin recorded. A run of free spins must also end where its free
// spins run out, counting those its spins won again.

#include <iosfwd>
#include <string>
#include <string_view>

#include "core/rounds/recorded_draws.h"

namespace casino::slot {

/// The words of a slot round's actions text ("v1 kind=paid spins=...").
struct SpinsRecord {
    bool free = false;  ///< a run of free spins, else one paid spin
    int lines = 0;      ///< a run's lines and bet per line (every spin must play them)
    int betPerLine = 0;
    int left = 0;            ///< free spins left when the run's round began
    int earlier = 0;         ///< the run's spins played before that round (in one set aside)
    int before = 0;          ///< what they won
    std::string_view spins;  ///< the spins' words, '/' between
};

struct SpinsSettled {
    bool ok = false;
    std::string why;      ///< what does not fit, when not ok
    double win = 0;       ///< what the rules pay for the round
    std::string outcome;  ///< the row's outcome text as the rules give it
    std::string note;     ///< what the line should add: free spins won, amounts the seeds do not vouch for
};

/// Settles the spins of `record` on the round's `draws`; `stake` is the row's.
SpinsSettled settleSpins(const SpinsRecord& record, double stake, const rounds::RecordedDraws& draws);

/// Writes each spin's screen at rest (the visible rows, by symbol name) and its pay, for
/// `casino replay`; stops at the first spin that does not settle.
void describeSpins(const SpinsRecord& record, const rounds::RecordedDraws& draws, std::ostream& steps);

}  // namespace casino::slot
