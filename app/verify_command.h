#pragma once
// `casino verify --data-dir D [--round N]` checks every recorded round (or play N) again from
// its seed pair; `casino replay --round N` prints play N's draws and settlement step by step.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace casino::app {

/// Play numbers count the history's rows from 1, oldest first (the export's `play` column).
/// Returns 0 when every checkable round matched, 1 when one failed, the folder holds no
/// history or play N is not in it.
int runVerify(const std::string& dataDir, std::optional<uint64_t> play, std::ostream& out, std::ostream& err);
/// Returns 0 when the play's round matched, 1 otherwise.
int runReplay(const std::string& dataDir, uint64_t play, std::ostream& out, std::ostream& err);

}  // namespace casino::app
