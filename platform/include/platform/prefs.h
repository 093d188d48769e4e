#pragma once
// The preferences store: int, float and string values by key. Values live in memory;
// `save()` and an automatic flush (at most every 250 ms, and at exit) write the changed
// keys to SQLite in one transaction. A corrupt file is reported and set aside under a new
// name, never overwritten.
//
// A file that exists but cannot be read (locked past the wait, an I/O error, no permission,
// a full disk that keeps SQLite from opening it) is never taken for an empty store: `loaded()`
// stays false, nothing is written to it, and the game plays on in memory. `reload()` tries
// again; only once it succeeds do saves resume, with the file's values, since what memory
// holds by then was built without them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace platform {

class Log;

class Prefs {
public:
    using Value = std::variant<int32_t, float, std::string>;

    /// An in-memory store that never touches disk (tests, benchmarks).
    Prefs();
    struct OpenOptions {
        /// Read the file and never write it, as a second copy of the game on the same data
        /// folder must (the first copy owns the file).
        bool readOnly = false;
        /// How long the read at open waits for another process's lock, in milliseconds: a
        /// copy that is closing, a backup or a sync tool holds the file for a moment, and
        /// giving up would start the game without its saved values.
        int lockWaitMs = 5000;
    };

    /// A store kept in `path` (created with its folder when missing). Problems go to `log`.
    Prefs(std::string path, Log* log);
    Prefs(std::string path, Log* log, OpenOptions options);
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    int32_t getInt(std::string_view key, int32_t fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    std::string getString(std::string_view key, std::string fallback = "") const;
    bool hasKey(std::string_view key) const;
    /// Copies a string value into `out`, reusing its buffer (no allocation once it is large
    /// enough); false, and `out` unchanged, when the key is absent or holds no string.
    bool readString(std::string_view key, std::string& out) const;

    /// Writes in memory only; a write of the value already held marks nothing dirty.
    void setInt(std::string_view key, int32_t v);
    void setFloat(std::string_view key, float v);
    void setString(std::string_view key, std::string_view v);
    void deleteKey(std::string_view key);
    void deleteAll();

    /// Writes every changed key to disk now, in one transaction. False when it could not
    /// (read-only, locked by another copy, or no usable file): the values stay in memory and
    /// stay dirty, and a later save retries. An in-memory store just forgets its dirty marks.
    bool save();
    /// Called every frame with the real time; saves when something changed and 250 ms passed.
    void tick(double realtime);

    /// Every key and value, sorted by key (for `dump`).
    std::vector<std::pair<std::string, Value>> all() const;
    size_t dirtyCount() const { return dirty_; }
    /// True when the file opened and can be written.
    bool writable() const;
    /// True when every value the file holds is in memory: always for an in-memory store, a
    /// file that did not exist yet, and a file set aside as damaged. False while a file
    /// that exists could not be read: then nothing is saved until `reload()` succeeds.
    bool loaded() const;
    /// Reads a file that could not be read before (a short wait for a lock this time). On
    /// success the file's values replace the ones in memory, which were made without them,
    /// and saves resume; on failure memory stays as it is. Returns `loaded()`.
    bool reload();
    const std::string& path() const { return path_; }
    /// Number of transactions written so far (tests check that per-frame writes stay in memory).
    uint64_t diskWrites() const { return disk_writes_; }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    /// One key. A deleted key stays as an absent, dirty entry until the deletion is saved, so
    /// that steady per-frame writes reuse their node and never allocate.
    struct Entry {
        Value value;
        bool present = true;
        bool dirty = false;
    };
    template <typename T>
    void set(std::string_view key, const T& v);
    void mark(Entry& e);
    void openFile();
    bool load();
    int checkFile(std::string& damage);
    int readRows(std::string& damage);
    void setAside(const std::string& reason);
    /// Clears the dirty marks after a save and drops the deletions it carried out.
    void forgetSaved();
    /// Counts a failed save, logging only the first of a row; returns false.
    bool saveFailed(std::string_view reason);
    void warn(const std::string& text) const;
    void fail(const std::string& text) const;

    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> values_;
    size_t dirty_ = 0;         ///< entries with dirty set
    bool delete_all_ = false;  ///< the next save empties the table first
    std::string path_;
    Log* log_ = nullptr;
    OpenOptions options_;
    struct Db;
    std::unique_ptr<Db> db_;
    double last_flush_ = 0;      ///< real time of the last automatic save attempt
    double retry_after_ = 0.25;  ///< seconds between automatic attempts (grows while locked)
    int failed_saves_ = 0;       ///< saves failed in a row (only the first is logged)
    bool retrying_ = false;      ///< inside `reload()`: its failures were logged at open
    uint64_t disk_writes_ = 0;
};

}  // namespace platform
