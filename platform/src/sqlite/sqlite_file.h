#pragma once
// What the two SQLite files of the runtime (the preferences and the play history) do alike:
// the connection settings that keep a file whole across a crash, and setting a damaged file
// aside under a name nothing else has.

#include <sqlite3.h>

#include <string>
#include <system_error>

namespace platform::sqlite_file {

/// How long a save waits on another copy's lock before it gives up for this time.
inline constexpr int kBusyTimeoutMs = 200;

/// The file is damaged (not a database, or corrupt), as opposed to busy or missing.
inline bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

/// Another copy holds the file for now; a later try may succeed.
inline bool isBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

/// Read-only means the user made it so: as root `access` says yes to everything, so a file
/// without any write permission bit counts as read-only too.
bool fileReadOnly(const std::string& path);

/// The name is a symbolic link whose target does not exist. Opening it would create the
/// file wherever the link points, outside the data folder; a link to an existing file is
/// fine and is followed.
bool danglingLink(const std::string& path);

/// Right after a successful open: extended result codes, a short wait on another copy's lock,
/// and (unless read-only) WAL with NORMAL syncing. The pragmas may fail while another copy
/// holds a lock; the file stays usable without them.
void configure(sqlite3* db, bool readOnly, int busyTimeoutMs);

struct SetAside {
    std::string target;     ///< the name the file now has (when `error` is empty)
    std::error_code error;  ///< why the file could not be moved
};

/// Moves `path` and its journal files to `path.corrupt-<local time>` (with "-2", "-3", ...
/// when taken). The connection must be closed first. A journal left beside a fresh file
/// would be replayed into it, so the journals go too.
SetAside setAside(const std::string& path);

}  // namespace platform::sqlite_file
