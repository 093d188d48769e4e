#pragma once
// `casino history export --data-dir D --format csv|json [--out FILE]`: every recorded play of
// a data folder's history, oldest first, in a documented schema (README, "Play history export").

#include <iosfwd>
#include <string>

namespace casino::app {

/// Writes the export of the history in `dataDir` to `outPath` (standard output when empty).
/// Returns 0 when written, 1 when the folder holds no history or the history or the output
/// cannot be read or written (a line on `err`), 2 for a format other than "csv" or "json".
int runHistoryExport(const std::string& dataDir, const std::string& format, const std::string& outPath,
                     std::ostream& out, std::ostream& err);

}  // namespace casino::app
