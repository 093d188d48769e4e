/*
 * Tells whether a database path is write-protected or a broken link, applies the settings of a
 * fresh connection, and renames a damaged database along with its journals.
 */
#include "sqlite/sqlite_file.h"

#include <fmt/format.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>

namespace platform::sqlite_file {

bool fileReadOnly(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    return ::access(path.c_str(), W_OK) != 0;
}

bool danglingLink(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
    // `lstat` looked at the link itself, while `stat` follows it; only ENOENT means the target is
    // missing, so a permission error does not count.
    return ::stat(path.c_str(), &st) != 0 && errno == ENOENT;
}

void configure(sqlite3* db, bool readOnly, int busyTimeoutMs) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    if (readOnly) return;
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
}

SetAside setAside(const std::string& path) {
    namespace fs = std::filesystem;
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    SetAside out;
    out.target = fmt::format("{}.corrupt-{}", path, stamp);
    std::error_code ec;
    // The "-wal" name is tested too, so that moving the journal below does not overwrite one set
    // aside earlier.
    for (int n = 2; fs::exists(out.target, ec) || fs::exists(out.target + "-wal", ec); ++n)
        out.target = fmt::format("{}.corrupt-{}-{}", path, stamp, n);
    // The database moves first: if that fails, its journals stay beside it and the caller gets the
    // error.
    fs::rename(path, out.target, out.error);
    if (out.error) return out;
    for (const char* side : {"-wal", "-shm", "-journal"})
        if (fs::exists(path + side, ec)) fs::rename(path + side, out.target + side, ec);
    return out;
}

}  // namespace platform::sqlite_file
