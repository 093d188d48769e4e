// The preferences store.
//
//  - in-memory values: get/set/delete, dirty marks
//  - opening a file: folder creation, read-only files, damaged files set aside
//  - loading: one SELECT, rows of the wrong type skipped; a file that cannot be read is
//    never taken for an empty one, and `reload()` tries it again
//  - saving: one transaction per save, retried while another copy holds the lock
//
// Values are read once at open and served from memory; the file is only written by `save()`
// (explicit, automatic from `tick`, and in the destructor), and only once it was read.
// Floats are stored as REAL, which holds every float exactly; NaN, which SQLite would turn
// into NULL, is stored as its four bytes.

#include "platform/prefs.h"

#include "platform/log.h"
#include "sqlite/sqlite_file.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>

namespace platform {

namespace {

enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

constexpr double kFlushInterval = 0.25;  // seconds between automatic saves
constexpr double kMaxRetryInterval = 8.0;
using sqlite_file::danglingLink;
using sqlite_file::fileReadOnly;
using sqlite_file::isBusy;
using sqlite_file::isDamage;
using sqlite_file::kBusyTimeoutMs;

/// A folder the player may not write into: no new file, and no journal beside an old one.
/// As root `access` says yes here too, so a folder without any write bit counts as well.
bool folder_read_only(const std::filesystem::path& folder) {
    struct stat st {};
    const std::string dir = folder.empty() ? std::string(".") : folder.string();
    if (::stat(dir.c_str(), &st) != 0) return false;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    return ::access(dir.c_str(), W_OK) != 0;
}

/// The file as an SQLite URI that reads it as it stands: the shared-memory index a
/// write-ahead-log file needs cannot be made in a read-only folder.
std::string immutable_uri(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else uri += c;
    }
    return uri + "?immutable=1";
}

bool same(const Prefs::Value& held, int32_t v) {
    const auto* p = std::get_if<int32_t>(&held);
    return p != nullptr && *p == v;
}
bool same(const Prefs::Value& held, float v) {
    // Bitwise, so that 0 over -0 and one NaN over another are changes that reach the file.
    const auto* p = std::get_if<float>(&held);
    return p != nullptr && std::bit_cast<uint32_t>(*p) == std::bit_cast<uint32_t>(v);
}
bool same(const Prefs::Value& held, std::string_view v) {
    const auto* p = std::get_if<std::string>(&held);
    return p != nullptr && *p == v;
}

void assign(Prefs::Value& held, int32_t v) { held = v; }
void assign(Prefs::Value& held, float v) { held = v; }
void assign(Prefs::Value& held, std::string_view v) {
    // Reuse the held string's buffer when the key already holds a string.
    if (auto* p = std::get_if<std::string>(&held)) {
        p->assign(v.data(), v.size());
    } else {
        held = std::string(v);
    }
}

}  // namespace

struct Prefs::Db {
    sqlite3* db = nullptr;
    bool read_only = false;
    bool schema_ready = false;
    bool loaded = false;  ///< the file's rows are in memory; until then nothing is written
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;

    ~Db() { close(); }

    void close() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        upsert = remove = nullptr;
        if (db != nullptr) sqlite3_close_v2(db);
        db = nullptr;
        schema_ready = false;
    }

    std::string message() const { return db != nullptr ? sqlite3_errmsg(db) : "cannot open"; }

    int exec(const char* sql) const { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

    /// Connection settings, right after a successful open.
    void configure() const { sqlite_file::configure(db, read_only, kBusyTimeoutMs); }

    /// Finds the table, and creates it when missing and `create` is set. Checking first keeps
    /// a store that another copy has locked readable: a CREATE would need the write lock.
    int ensure_schema(bool create = true) {
        if (schema_ready) return SQLITE_OK;
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1, &st,
                                    nullptr);
        if (rc != SQLITE_OK) return rc;
        rc = sqlite3_step(st);
        const bool exists = rc == SQLITE_ROW;
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return rc;
        if (!exists) {
            if (read_only || !create) return SQLITE_OK;  // nothing to read, nothing we may create
            rc = exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
            if (rc != SQLITE_OK) return rc;
        }
        schema_ready = true;
        return SQLITE_OK;
    }

    int prepare() {
        if (upsert != nullptr) return SQLITE_OK;
        int rc = sqlite3_prepare_v3(db,
                                    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                                    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                                    -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
        if (rc != SQLITE_OK) return rc;
        return sqlite3_prepare_v3(db, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &remove,
                                  nullptr);
    }
};

// ---- in-memory values

Prefs::Prefs() = default;

Prefs::Prefs(std::string path, Log* log) : Prefs(std::move(path), log, OpenOptions{}) {}

Prefs::Prefs(std::string path, Log* log, OpenOptions options) : path_(std::move(path)), log_(log), options_(options) {
    openFile();
}

Prefs::~Prefs() {
    if (db_ && (dirty_ > 0 || delete_all_)) save();
}

void Prefs::warn(const std::string& text) const {
    if (log_ != nullptr) log_->warning(text);
}

void Prefs::fail(const std::string& text) const {
    if (log_ != nullptr) log_->error(text);
}

int32_t Prefs::getInt(std::string_view key, int32_t fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end() || !it->second.present) return fallback;
    const auto* p = std::get_if<int32_t>(&it->second.value);
    return p != nullptr ? *p : fallback;
}

float Prefs::getFloat(std::string_view key, float fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end() || !it->second.present) return fallback;
    const auto* p = std::get_if<float>(&it->second.value);
    return p != nullptr ? *p : fallback;
}

std::string Prefs::getString(std::string_view key, std::string fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end() || !it->second.present) return fallback;
    const auto* p = std::get_if<std::string>(&it->second.value);
    return p != nullptr ? *p : fallback;
}

bool Prefs::readString(std::string_view key, std::string& out) const {
    const auto it = values_.find(key);
    if (it == values_.end() || !it->second.present) return false;
    const auto* p = std::get_if<std::string>(&it->second.value);
    if (!p) return false;
    out.assign(*p);
    return true;
}

bool Prefs::hasKey(std::string_view key) const {
    const auto it = values_.find(key);
    return it != values_.end() && it->second.present;
}

void Prefs::mark(Entry& e) {
    if (!e.dirty) {
        e.dirty = true;
        ++dirty_;
    }
}

template <typename T>
void Prefs::set(std::string_view key, const T& v) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        Entry e;
        assign(e.value, v);
        it = values_.emplace(std::string(key), std::move(e)).first;
        mark(it->second);
        return;
    }
    Entry& e = it->second;
    if (e.present && same(e.value, v)) return;
    assign(e.value, v);
    e.present = true;
    mark(e);
}

void Prefs::setInt(std::string_view key, int32_t v) { set(key, v); }
void Prefs::setFloat(std::string_view key, float v) { set(key, v); }
void Prefs::setString(std::string_view key, std::string_view v) { set(key, v); }

void Prefs::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end() || !it->second.present) return;
    it->second.present = false;
    mark(it->second);
}

void Prefs::deleteAll() {
    for (auto& [key, e] : values_) {
        if (e.present) {
            e.present = false;
            mark(e);
        }
    }
    // Rows that were never loaded (skipped as unreadable) go too.
    delete_all_ = true;
}

std::vector<std::pair<std::string, Prefs::Value>> Prefs::all() const {
    std::vector<std::pair<std::string, Value>> out;
    out.reserve(values_.size());
    for (const auto& [key, e] : values_) {
        if (e.present) out.emplace_back(key, e.value);
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

bool Prefs::writable() const { return db_ && db_->db != nullptr && !db_->read_only; }

bool Prefs::loaded() const { return !db_ || db_->loaded; }

// ---- opening a file

void Prefs::openFile() {
    namespace fs = std::filesystem;
    db_ = std::make_unique<Db>();
    std::error_code ec;
    const fs::path file(path_);
    if (danglingLink(path_)) {
        // The file may be on a drive that is not there now: its values are not known, so
        // this is a store that could not be read, not an empty one.
        if (!retrying_)
            fail(
                fmt::format("Preferences file is a link to a missing file; it is not created there, changes are "
                            "kept in memory only: {}",
                            path_));
        return;
    }
    if (file.has_parent_path() && !options_.readOnly) fs::create_directories(file.parent_path(), ec);
    if (ec) fail(fmt::format("Preferences folder could not be created ({}): {}", ec.message(), path_));

    const bool exists = fs::exists(file, ec);
    const bool folder_locked = folder_read_only(file.parent_path());
    if (!exists && (folder_locked || options_.readOnly)) {
        if (!options_.readOnly)
            fail(fmt::format("Preferences folder is read-only, changes are kept in memory only: {}", path_));
        db_->loaded = true;  // nothing to read
        db_->read_only = true;
        return;
    }
    db_->read_only = exists && (options_.readOnly || folder_locked || fileReadOnly(path_));
    const int flags = db_->read_only ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // In a read-only folder the file is read as it stands; a log left beside it by a copy
    // that crashed cannot be applied there, which the warning below covers.
    const std::string name = folder_locked ? immutable_uri(path_) : path_;
    int rc = sqlite3_open_v2(name.c_str(), &db_->db, folder_locked ? flags | SQLITE_OPEN_URI : flags, nullptr);
    if (rc != SQLITE_OK) {
        if (!retrying_)
            fail(fmt::format("Preferences file could not be opened ({}): {}; changes are kept in memory only",
                             db_->message(), path_));
        db_->close();
        db_->loaded = !exists;
        return;
    }
    db_->configure();
    if (db_->read_only && !options_.readOnly && !retrying_)
        warn(fmt::format("Preferences {} is read-only, changes are kept in memory only: {}",
                         folder_locked ? "folder" : "file", path_));
    if (folder_locked && fs::file_size(path_ + "-wal", ec) > 0 && !ec)
        warn(
            fmt::format("Preferences: the last saves of a copy that stopped lie in {}-wal and cannot be read "
                        "in a read-only folder; the values before them are used",
                        path_));
    sqlite3_busy_timeout(db_->db, options_.lockWaitMs);
    const bool read = load();
    if (db_->db != nullptr) sqlite3_busy_timeout(db_->db, kBusyTimeoutMs);
    // Values rescued from a damaged file belong in the fresh one at once.
    if (read && dirty_ > 0) save();
}

bool Prefs::reload() {
    if (loaded()) return true;
    // What memory holds was made without the file; it comes back only if the file stays
    // unreadable.
    auto kept = std::move(values_);
    const size_t kept_dirty = dirty_;
    const bool kept_wipe = delete_all_;
    values_.clear();
    dirty_ = 0;
    delete_all_ = false;
    retrying_ = true;
    const int wait = options_.lockWaitMs;
    options_.lockWaitMs = kBusyTimeoutMs;  // a lobby visit, not the start: do not hold the frame
    openFile();
    options_.lockWaitMs = wait;
    retrying_ = false;
    if (!loaded()) {
        values_ = std::move(kept);
        dirty_ = kept_dirty;
        delete_all_ = kept_wipe;
        return false;
    }
    failed_saves_ = 0;
    if (log_ != nullptr)
        log_->infof(
            "Preferences could be read at last: {}; the values played in memory meanwhile are replaced by "
            "the saved ones",
            path_);
    return true;
}

/// Structure check of the whole file. A truncated file opens fine and fails only on the page
/// that is missing: better to find out now than at the first save.
int Prefs::checkFile(std::string& damage) {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db_->db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(check);
        if (rc == SQLITE_ROW) {
            const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            if (verdict != nullptr && std::strcmp(verdict, "ok") == 0) {
                rc = SQLITE_OK;
            } else {
                rc = SQLITE_CORRUPT;
                damage = verdict != nullptr ? verdict : "integrity check failed";
            }
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    if (isDamage(rc) && damage.empty()) damage = db_->message();
    // The verdict spans lines; the log keeps one line per message.
    std::replace(damage.begin(), damage.end(), '\n', ' ');
    sqlite3_finalize(check);
    return rc;
}

/// Reads every row into memory, keeping what was read before any error. Keys are texts: the
/// game binds every key as one, so a row keyed by a BLOB or a number is not the game's, and
/// must not stand in for the game's row of the same spelling.
int Prefs::readRows(std::string& damage) {
    // The table is made by the first save: a read needs no write lock, nor disk space.
    int rc = db_->ensure_schema(false);
    if (rc != SQLITE_OK) {
        if (isDamage(rc)) damage = db_->message();
        return rc;
    }
    if (!db_->schema_ready) return SQLITE_OK;  // a file without our table yet

    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db_->db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        // A table of another shape is not ours to write into: treat it like damage.
        if (isDamage(rc) || (rc & 0xff) == SQLITE_ERROR) {
            damage = db_->message();
            return SQLITE_CORRUPT;
        }
        return rc;
    }
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // The type first: reading the key as text converts it.
        const bool text_key = sqlite3_column_type(st, 0) == SQLITE_TEXT;
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (k == nullptr) continue;
        std::string key(k, static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        if (!text_key) {
            warn(fmt::format("Preferences row keyed \"{}\" by a value that is not a text was skipped",
                             std::string(key.c_str())));
            continue;
        }
        const int kind = sqlite3_column_int(st, 1);
        const int type = sqlite3_column_type(st, 2);
        Entry e;
        bool ok = false;
        if (kind == kInt && type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(st, 2);
            ok = v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
            e.value = static_cast<int32_t>(v);
        } else if (kind == kFloat && type == SQLITE_FLOAT) {
            const double v = sqlite3_column_double(st, 2);
            // A double that is not a float is not something this store wrote.
            const bool in_range = std::isinf(v) || std::fabs(v) <= std::numeric_limits<float>::max();
            const float f = in_range ? static_cast<float>(v) : 0.0f;
            ok = in_range && static_cast<double>(f) == v;
            e.value = f;
        } else if (kind == kFloat && type == SQLITE_BLOB && sqlite3_column_bytes(st, 2) == 4) {
            uint32_t raw = 0;
            std::memcpy(&raw, sqlite3_column_blob(st, 2), 4);
            e.value = std::bit_cast<float>(raw);
            ok = true;
        } else if (kind == kString && type == SQLITE_TEXT) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            e.value = std::string(t != nullptr ? t : "", static_cast<size_t>(sqlite3_column_bytes(st, 2)));
            ok = true;
        }
        if (!ok) {
            warn(fmt::format("Preferences value \"{}\" has an unexpected type and was skipped", key));
            continue;
        }
        values_.insert_or_assign(std::move(key), std::move(e));
    }
    if (isDamage(rc)) damage = db_->message();
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

/// Loads the file into memory at open. Until a load succeeds nothing is written, so that
/// values the game started without never overwrite the saved ones. A damaged file is set
/// aside, keeping whatever rows could still be read for the fresh store. False when the
/// file's values are not (all) in memory.
bool Prefs::load() {
    std::string damage;
    int rc = checkFile(damage);
    if (isDamage(rc)) {
        std::string ignored;
        readRows(ignored);  // rescue what the damaged file still gives
    } else if (rc == SQLITE_OK) {
        rc = readRows(damage);
    }
    if (isDamage(rc) && options_.readOnly) {
        // Moving the file aside is a write: the copy that owns the folder does it.
        if (!retrying_)
            fail(fmt::format("Preferences file is damaged ({}); left as it is for the copy that owns the folder: {}",
                             damage, path_));
        values_.clear();
        db_->close();
        return false;
    }
    if (isDamage(rc)) {
        setAside(damage);
        if (writable()) {
            for (auto& [key, e] : values_) {
                if (e.present) mark(e);
            }
        }
        return db_->loaded;
    }
    if (rc != SQLITE_OK) {
        if (!retrying_) {
            fail(
                fmt::format("Preferences could not be read ({}): {}; playing on in memory, saving nothing until "
                            "the file can be read",
                            db_->message(), path_));
        }
        // Half a file is not the file: a retry starts from nothing.
        values_.clear();
        return false;
    }
    db_->loaded = true;
    return true;
}

/// Moves a damaged file (and its journal files) out of the way under a name that is not
/// taken, then starts a fresh store. The old file is kept for whoever wants to recover it.
void Prefs::setAside(const std::string& reason) {
    db_->close();

    const sqlite_file::SetAside moved = sqlite_file::setAside(path_);
    if (moved.error) {
        fail(
            fmt::format("Preferences file is damaged ({}) and could not be set aside ({}): {}; "
                        "changes are kept in memory only",
                        reason, moved.error.message(), path_));
        return;
    }
    const std::string& target = moved.target;
    size_t rescued = 0;
    for (const auto& [key, e] : values_) rescued += e.present ? 1 : 0;
    fail(fmt::format("Preferences file is damaged ({}); set aside as {}, starting a fresh store{}", reason, target,
                     rescued > 0 ? fmt::format(" with the {} values that could still be read", rescued) : ""));

    db_->read_only = false;
    int rc = sqlite3_open_v2(path_.c_str(), &db_->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        db_->configure();
        rc = db_->ensure_schema();
    }
    if (rc != SQLITE_OK) {
        fail(fmt::format("Preferences store could not be created ({}): {}; changes are kept in memory only",
                         db_->message(), path_));
        db_->close();
        return;
    }
    db_->loaded = true;
}

// ---- saving

bool Prefs::save() {
    if (!db_) {
        // In memory only: there is nowhere to write, so the changes are as saved as they get.
        forgetSaved();
        return true;
    }
    if (!writable()) return false;
    if (dirty_ == 0 && !delete_all_) return true;

    Db& d = *db_;
    // Said once, at open; a save must not write what was never read.
    if (!d.loaded) return false;
    int rc = d.ensure_schema();
    if (rc == SQLITE_OK) rc = d.prepare();
    if (rc == SQLITE_OK) rc = d.exec("BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) {
        if (delete_all_) rc = d.exec("DELETE FROM prefs");
        for (auto& [key, e] : values_) {
            if (rc != SQLITE_OK) break;
            if (!e.dirty) continue;
            sqlite3_stmt* st = e.present ? d.upsert : d.remove;
            sqlite3_reset(st);
            sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (e.present) {
                if (const auto* i = std::get_if<int32_t>(&e.value)) {
                    sqlite3_bind_int(st, 2, kInt);
                    sqlite3_bind_int(st, 3, *i);
                } else if (const auto* f = std::get_if<float>(&e.value)) {
                    sqlite3_bind_int(st, 2, kFloat);
                    if (std::isnan(*f)) {
                        const uint32_t bits = std::bit_cast<uint32_t>(*f);
                        sqlite3_bind_blob(st, 3, &bits, 4, SQLITE_TRANSIENT);
                    } else {
                        sqlite3_bind_double(st, 3, static_cast<double>(*f));
                    }
                } else {
                    const auto& s = std::get<std::string>(e.value);
                    sqlite3_bind_int(st, 2, kString);
                    sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
                }
            }
            rc = sqlite3_step(st);
            rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
        if (rc == SQLITE_OK) rc = d.exec("COMMIT");
        if (rc != SQLITE_OK) {
            // Keep the message of the failure, not of the rollback.
            const std::string msg = d.message();
            d.exec("ROLLBACK");
            return saveFailed(msg);
        }
    } else {
        return saveFailed(isBusy(rc) ? d.message() + ", another copy may be running" : d.message());
    }

    forgetSaved();
    ++disk_writes_;
    if (failed_saves_ > 0) {
        if (log_ != nullptr) log_->infof("Preferences saved after {} failed attempts: {}", failed_saves_, path_);
        failed_saves_ = 0;
    }
    return true;
}

void Prefs::forgetSaved() {
    for (auto it = values_.begin(); it != values_.end();) {
        it->second.dirty = false;
        it = it->second.present ? std::next(it) : values_.erase(it);
    }
    dirty_ = 0;
    delete_all_ = false;
}

bool Prefs::saveFailed(std::string_view reason) {
    if (failed_saves_ == 0) {
        warn(fmt::format("Preferences could not be saved ({}); keeping the changes in memory and retrying: {}", reason,
                         path_));
    }
    ++failed_saves_;
    return false;
}

void Prefs::tick(double realtime) {
    if (dirty_ == 0 && !delete_all_) return;
    if (!loaded()) return;  // nothing is written until `reload()` reads the file
    if (realtime - last_flush_ < retry_after_) return;
    last_flush_ = realtime;
    if (save()) {
        retry_after_ = kFlushInterval;
    } else if (writable()) {
        // Each attempt against a locked file can block for the busy timeout: back off.
        retry_after_ = std::min(retry_after_ * 2, kMaxRetryInterval);
    } else {
        retry_after_ = kMaxRetryInterval;
    }
}

}  // namespace platform
