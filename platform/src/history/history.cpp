// The play history.
//
//  - memory: per-scene totals, a ring of the latest plays, the plays waiting for the file
//  - opening: folder creation, read-only files, damaged files set aside, totals checked
//  - flushing: one transaction per batch, retried while another copy holds the lock
//
// The file is read once at open (the totals table and the latest rows only, so a long
// history opens as fast as a short one) and then only written.

#include "platform/history.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/log.h"
#include "sqlite/sqlite_file.h"

namespace platform {

namespace {

// After a successful flush the next one waits at least this long, so a quick run of plays shares
// one transaction. Failures stretch the wait up to kMaxRetryInterval.
constexpr double kFlushInterval = 0.25;
constexpr double kMaxRetryInterval = 8.0;
using sqlite_file::fileReadOnly;
using sqlite_file::isBusy;
using sqlite_file::isDamage;
using sqlite_file::kBusyTimeoutMs;

// Asks for the text before its length, so that sqlite3_column_bytes counts the UTF-8 form just
// produced. A NULL column becomes an empty string, and the explicit length keeps text with
// embedded zero bytes whole.
std::string column_text(sqlite3_stmt* st, int col) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return t != nullptr ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(st, col))) : std::string();
}

}  // namespace

// Owns the connection and the three write statements prepared on it. A Db whose db is null stands
// for a file that could not be opened or was given up; History keeps the object and runs from
// memory, so code using the file tests db or writable(), not just the pointer to this struct.
struct History::Db {
    sqlite3* db = nullptr;
    bool read_only = false;
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* reveal = nullptr;
    /// The plays table has the round columns (an older file opened read-only may not).
    bool rounds = false;
    /// The plays table has the column of the player's actions (added after the round columns).
    bool actions = false;

    ~Db() { close(); }

    // Finalizes the statements before the connection and nulls every pointer, so it can run again
    // from the destructor, and prepare() builds new statements after a reopen. Finalizing a null
    // statement does nothing.
    void close() {
        sqlite3_finalize(insert);
        sqlite3_finalize(upsert);
        sqlite3_finalize(reveal);
        insert = upsert = reveal = nullptr;
        if (db != nullptr) sqlite3_close_v2(db);
        db = nullptr;
    }

    std::string message() const { return db != nullptr ? sqlite3_errmsg(db) : "cannot open"; }
    int exec(const char* sql) const { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

    void configure() const { sqlite_file::configure(db, read_only, kBusyTimeoutMs); }

    bool has_column(const char* name) const {
        sqlite3_stmt* st = nullptr;
        bool found = false;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM pragma_table_info('plays') WHERE name = ?1", -1, &st,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, name, -1, SQLITE_STATIC);
            if (sqlite3_step(st) == SQLITE_ROW) found = sqlite3_column_int(st, 0) > 0;
        }
        sqlite3_finalize(st);
        return found;
    }
    bool has_round_columns() const { return has_column("draws"); }

    // Brings a writable file up to the current tables in steps: base tables, then the round
    // columns, then actions. The column steps are skipped when their column is already there. A
    // read-only file is left as it is, and the rounds and actions flags only record which columns
    // select_plays() and read_row() may use.
    int ensure_schema() {
        if (read_only) {
            rounds = has_round_columns();
            // read_row() takes actions from index 11, right behind the round columns, so the flag
            // is set only when those are present too.
            actions = rounds && has_column("actions");
            return SQLITE_OK;
        }
        int rc = exec(
            "CREATE TABLE IF NOT EXISTS plays(id INTEGER PRIMARY KEY, time INTEGER NOT NULL, scene TEXT NOT NULL, "
            "stake REAL NOT NULL, win REAL NOT NULL, balance REAL NOT NULL, outcome TEXT NOT NULL);"
            "CREATE TABLE IF NOT EXISTS totals(scene TEXT PRIMARY KEY NOT NULL, plays INTEGER NOT NULL, "
            "staked REAL NOT NULL, won REAL NOT NULL, biggest REAL NOT NULL);"
            "CREATE TABLE IF NOT EXISTS seeds(hash TEXT PRIMARY KEY NOT NULL, secret TEXT NOT NULL)");
        // A history from before checkable rounds gains their columns; its rows keep the
        // defaults, which say "not checkable".
        if (rc == SQLITE_OK && !has_round_columns())
            rc = exec(
                "ALTER TABLE plays ADD COLUMN checkable INTEGER NOT NULL DEFAULT 0;"
                "ALTER TABLE plays ADD COLUMN round INTEGER NOT NULL DEFAULT -1;"
                "ALTER TABLE plays ADD COLUMN server_hash TEXT NOT NULL DEFAULT '';"
                "ALTER TABLE plays ADD COLUMN client_seed TEXT NOT NULL DEFAULT '';"
                "ALTER TABLE plays ADD COLUMN draws TEXT NOT NULL DEFAULT ''");
        rounds = rc == SQLITE_OK;
        // Rows from before the actions were kept read as "actions not recorded".
        if (rc == SQLITE_OK && !has_column("actions"))
            rc = exec("ALTER TABLE plays ADD COLUMN actions TEXT NOT NULL DEFAULT ''");
        actions = rc == SQLITE_OK;
        return rc;
    }

    // The column order here is the index order in read_row(), so both must change together. The
    // latest rows come newest first and load() turns them round; their LIMIT must not exceed
    // kRecentKept, because load() fills the ring without wrapping. The full list runs oldest first
    // for the export.
    const char* select_plays(bool latest) const {
        if (actions)
            return latest ? "SELECT time, scene, stake, win, balance, outcome, checkable, round, server_hash, "
                            "client_seed, draws, actions FROM plays ORDER BY id DESC LIMIT 200"
                          : "SELECT time, scene, stake, win, balance, outcome, checkable, round, server_hash, "
                            "client_seed, draws, actions FROM plays ORDER BY id";
        if (rounds)
            return latest ? "SELECT time, scene, stake, win, balance, outcome, checkable, round, server_hash, "
                            "client_seed, draws FROM plays ORDER BY id DESC LIMIT 200"
                          : "SELECT time, scene, stake, win, balance, outcome, checkable, round, server_hash, "
                            "client_seed, draws FROM plays ORDER BY id";
        return latest ? "SELECT time, scene, stake, win, balance, outcome FROM plays ORDER BY id DESC LIMIT 200"
                      : "SELECT time, scene, stake, win, balance, outcome FROM plays ORDER BY id";
    }

    // Sets every field, including those the file has no column for, because forEachPlay() reuses
    // one PlayRecord for all rows and a value from the row before would otherwise remain. Without
    // round columns a row reads as not checkable, round -1.
    void read_row(sqlite3_stmt* st, PlayRecord& r) const {
        r.time = sqlite3_column_int64(st, 0);
        r.scene = column_text(st, 1);
        r.stake = sqlite3_column_double(st, 2);
        r.win = sqlite3_column_double(st, 3);
        r.balance = sqlite3_column_double(st, 4);
        r.outcome = column_text(st, 5);
        if (rounds) {
            r.checkable = sqlite3_column_int(st, 6) != 0;
            r.round = sqlite3_column_int64(st, 7);
            r.serverHash = column_text(st, 8);
            r.clientSeed = column_text(st, 9);
            r.draws = column_text(st, 10);
            if (actions) r.actions = column_text(st, 11);
            else r.actions.clear();
        } else {
            r.checkable = false;
            r.round = -1;
            r.serverHash.clear();
            r.clientSeed.clear();
            r.draws.clear();
            r.actions.clear();
        }
    }

    /// Both statements or neither: a file whose tables cannot take one of them (a totals table
    /// without its key, say) must not leave the other half-ready for a write.
    int prepare() {
        // The statements are kept between flushes, so this usually returns here; after close()
        // they are null and are compiled again against the reopened file.
        if (insert != nullptr && upsert != nullptr && reveal != nullptr) return SQLITE_OK;
        int rc = sqlite3_prepare_v3(
            db,
            "INSERT INTO plays(time, scene, stake, win, balance, outcome, checkable, round, "
            "server_hash, client_seed, draws, actions) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)",
            -1, SQLITE_PREPARE_PERSISTENT, &insert, nullptr);
        // Totals are stored as absolute values, not added to the old ones, so writing the same
        // scene twice gives the same row.
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v3(db,
                                    "INSERT INTO totals(scene, plays, staked, won, biggest) VALUES(?1, ?2, ?3, ?4, ?5) "
                                    "ON CONFLICT(scene) DO UPDATE SET plays = excluded.plays, "
                                    "staked = excluded.staked, won = excluded.won, biggest = excluded.biggest",
                                    -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v3(db, "INSERT OR IGNORE INTO seeds(hash, secret) VALUES(?1, ?2)", -1,
                                    SQLITE_PREPARE_PERSISTENT, &reveal, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(insert);
            sqlite3_finalize(upsert);
            sqlite3_finalize(reveal);
            insert = nullptr;
            upsert = nullptr;
            reveal = nullptr;
        }
        return rc;
    }

    // Runs a statement that returns no rows and makes it ready for the next use, success or not.
    // The text parameters are bound as SQLITE_STATIC, pointers into the caller's strings, so the
    // bindings are dropped before those strings can change or go.
    int step_done(sqlite3_stmt* st) const {
        int rc = sqlite3_step(st);
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return rc;
    }
};

// ---- memory

History::History() { recent_.resize(kRecentKept); }

History::History(std::string path, Log* log, bool readOnly)
    : path_(std::move(path)), log_(log), second_copy_(readOnly) {
    recent_.resize(kRecentKept);
    openFile();
}

// Writes what no tick() has taken yet; a failure here has no later retry.
History::~History() {
    if (db_ && (!pending_.empty() || clear_pending_ || !pending_reveals_.empty())) flush();
}

// Index 0 is the oldest play kept and recent_size_ - 1 the latest. With recent_head_ at 3,
// recent(0) is slot 3, and later indexes wrap round to slot 0 after the last one.
const PlayRecord& History::recent(size_t i) const {
    assert(i < recent_size_ && "History::recent: index past recentCount()");
    return recent_[(recent_head_ + i) % kRecentKept];
}

// Counts a play into the totals and the ring, without touching the file. record() calls it for a
// new play, setAside() to count waiting plays again after resetMemory(), so a play must not pass
// through it twice without a reset between.
void History::remember(const PlayRecord& play) {
    auto it = totals_.find(play.scene);
    if (it == totals_.end()) it = totals_.emplace(play.scene, PlayTotals{}).first;
    PlayTotals& t = it->second;
    ++t.plays;
    t.staked += play.stake;
    t.won += play.win;
    t.biggestWin = std::max(t.biggestWin, play.win);
    ++count_;

    // The ring's slots keep their strings' buffers, so a steady stream of plays reuses them.
    size_t slot = 0;
    // While the ring fills, the next free slot is used and the head stays. Once full, the oldest
    // slot is overwritten and the head moves on: in a ring of 4 with head 1, the new play lands in
    // slot 1 and slot 2 becomes the oldest.
    if (recent_size_ < kRecentKept) {
        slot = (recent_head_ + recent_size_) % kRecentKept;
        ++recent_size_;
    } else {
        slot = recent_head_;
        recent_head_ = (recent_head_ + 1) % kRecentKept;
    }
    PlayRecord& r = recent_[slot];
    r.time = play.time;
    r.scene.assign(play.scene);
    r.stake = play.stake;
    r.win = play.win;
    r.balance = play.balance;
    r.outcome.assign(play.outcome);
    r.checkable = play.checkable;
    r.round = play.round;
    r.serverHash.assign(play.serverHash);
    r.clientSeed.assign(play.clientSeed);
    r.draws.assign(play.draws);
    r.actions.assign(play.actions);
}

// The ring's records stay in place, since recent_size_ decides how many are valid. pending_ and
// revealed_ are untouched.
void History::resetMemory() {
    totals_.clear();
    count_ = 0;
    recent_head_ = 0;
    recent_size_ = 0;
}

// Memory is updated at once, the file only at a later flush(). A second copy stops after the
// memory step, so its plays never wait for a file it must not write.
void History::record(const PlayRecord& play) {
    remember(play);
    if (!db_ || second_copy_) return;
    // The queue stays bounded at kMaxPending: the oldest play is removed before the new one is
    // added. The warning is given once and allowed again after a successful flush.
    if (pending_.size() >= kMaxPending) {
        // Only a file that cannot be written lets this many wait: keep the latest.
        if (!dropped_logged_ && log_ != nullptr) {
            log_->warningf("Play history could not be written for {} plays; the oldest waiting plays are dropped: {}",
                           kMaxPending, path_);
        }
        dropped_logged_ = true;
        pending_.erase(pending_.begin());
    }
    pending_.push_back(play);
}

// Memory is emptied now, while the rows in the file go with the next flush(). Plays that were
// waiting are dropped here, so whatever pending_ holds at that flush was recorded after the clear
// and must survive it. Revealed secrets are kept.
void History::clear() {
    resetMemory();
    pending_.clear();
    if (db_) clear_pending_ = true;
}

// The secret is available from revealed() at once and is queued for the seeds table; without a
// file, or in a second copy, it lives in memory only.
void History::reveal(std::string_view hashHex, std::string_view secretHex) {
    revealed_.insert_or_assign(std::string(hashHex), std::string(secretHex));
    if (db_ && !second_copy_) pending_reveals_.emplace_back(hashHex, secretHex);
}

std::string History::revealed(std::string_view hashHex) const {
    const auto it = revealed_.find(hashHex);
    return it == revealed_.end() ? std::string() : it->second;
}

// False as well when db_ exists but its connection was closed, which is how a failed open or an
// abandoned file looks.
bool History::writable() const { return db_ && db_->db != nullptr && !db_->read_only; }

// ---- opening

void History::openFile() {
    namespace fs = std::filesystem;
    db_ = std::make_unique<Db>();
    std::error_code ec;
    const fs::path file(path_);
    if (sqlite_file::danglingLink(path_)) {
        if (log_ != nullptr)
            log_->errorf(
                "Play history file is a link to a missing file; it is not created there, plays are kept "
                "in memory only: {}",
                path_);
        return;
    }
    const bool exists = fs::exists(file, ec);
    if (second_copy_) {
        // The first copy writes this file; a second one only shows what it holds.
        if (!exists) return;
    } else if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
    }
    db_->read_only = exists && (second_copy_ || fileReadOnly(path_));
    const int flags = db_->read_only ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (sqlite3_open_v2(path_.c_str(), &db_->db, flags, nullptr) != SQLITE_OK) {
        if (log_ != nullptr)
            log_->errorf("Play history could not be opened ({}): {}; plays are kept in memory only", db_->message(),
                         path_);
        db_->close();
        return;
    }
    db_->configure();
    if (db_->read_only && !second_copy_ && log_ != nullptr)
        log_->warningf("Play history is read-only, new plays are kept in memory only: {}", path_);
    load();
}

/// Reads the totals and the latest plays. False (after setting the file aside when it is
/// damaged) when the file could not be read.
bool History::load() {
    Db& d = *db_;
    int rc = SQLITE_OK;
    std::string damage;
    {
        // A damaged page deep in the table would otherwise surface only at some later write.
        sqlite3_stmt* check = nullptr;
        rc = sqlite3_prepare_v2(d.db, "PRAGMA quick_check", -1, &check, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(check);
            // quick_check returns the single row ok when it finds nothing, otherwise descriptions
            // of problems. The first one is kept for the log, and the result becomes
            // SQLITE_CORRUPT so the code below treats it as damage.
            if (rc == SQLITE_ROW) {
                const std::string verdict = column_text(check, 0);
                rc = verdict == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
                if (rc != SQLITE_OK) damage = verdict;
            } else if (rc == SQLITE_DONE) {
                rc = SQLITE_OK;
            }
        }
        if (isDamage(rc) && damage.empty()) damage = d.message();
        sqlite3_finalize(check);
    }
    if (rc == SQLITE_OK) rc = d.ensure_schema();

    uint64_t rows = 0;
    bool totals_agree = true;
    // Runs a query and hands each row to the callback. rc is shared by all the reads: once one
    // fails, the later ones return at once, so the reads below need few checks between them and rc
    // is judged at the end.
    auto read = [&](const char* sql, auto&& each) {
        if (rc != SQLITE_OK) return;
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(d.db, sql, -1, &st, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            each(st);
            rc = SQLITE_OK;
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        // A table of another shape is not ours: treat it like damage.
        if (rc != SQLITE_OK && !isBusy(rc) && damage.empty()) damage = d.message();
        sqlite3_finalize(st);
    };
    // A read-only file may lack the tables, as nothing could create them. That is not damage: it
    // is shown as an empty history.
    const bool tables = [&] {
        if (rc != SQLITE_OK) return false;
        int found = 0;
        read("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('plays', 'totals')",
             [&](sqlite3_stmt* st) { found = sqlite3_column_int(st, 0); });
        return found == 2;
    }();
    if (tables) {
        read("SELECT scene, plays, staked, won, biggest FROM totals", [&](sqlite3_stmt* st) {
            PlayTotals t;
            t.plays = static_cast<uint64_t>(std::max<sqlite3_int64>(0, sqlite3_column_int64(st, 1)));
            t.staked = sqlite3_column_double(st, 2);
            t.won = sqlite3_column_double(st, 3);
            t.biggestWin = sqlite3_column_double(st, 4);
            totals_[column_text(st, 0)] = t;
        });
        read("SELECT count(*) FROM plays",
             [&](sqlite3_stmt* st) { rows = static_cast<uint64_t>(sqlite3_column_int64(st, 0)); });
        uint64_t summed = 0;
        for (const auto& [scene, t] : totals_) summed += t.plays;
        // Totals of 3 and 2 plays match 5 rows in the table; with 6 rows they are thrown away and
        // rebuilt from the plays.
        totals_agree = summed == rows;
        if (rc == SQLITE_OK && !totals_agree) {
            // Totals are written with their rows in one transaction; a file that disagrees was
            // changed by hand. The rows are the record: count them again.
            totals_.clear();
            read("SELECT scene, count(*), total(stake), total(win), max(win) FROM plays GROUP BY scene",
                 [&](sqlite3_stmt* st) {
                     PlayTotals t;
                     t.plays = static_cast<uint64_t>(sqlite3_column_int64(st, 1));
                     t.staked = sqlite3_column_double(st, 2);
                     t.won = sqlite3_column_double(st, 3);
                     t.biggestWin = sqlite3_column_double(st, 4);
                     totals_[column_text(st, 0)] = t;
                 });
            if (log_ != nullptr)
                log_->warningf("Play history totals did not match its plays and were recounted: {}", path_);
        }
        std::vector<PlayRecord> latest;
        read(d.select_plays(true), [&](sqlite3_stmt* st) {
            PlayRecord r;
            d.read_row(st, r);
            latest.push_back(std::move(r));
        });
        if (d.rounds) {
            read("SELECT hash, secret FROM seeds",
                 [&](sqlite3_stmt* st) { revealed_[column_text(st, 0)] = column_text(st, 1); });
        }
        // Rows arrived newest first and are stored in reverse, so that slot 0 holds the oldest and
        // recent_head_ can stay 0.
        for (auto it = latest.rbegin(); it != latest.rend(); ++it) {
            recent_[recent_size_++] = std::move(*it);
        }
        count_ = rows;
    }

    // Damage is either a corruption code or an error that read() met in a table of another shape,
    // such as a missing column. A lock held elsewhere is excluded, as the file itself may be
    // whole; it falls to the branch below and the history runs in memory.
    if (isDamage(rc) || (rc != SQLITE_OK && !isBusy(rc) && !damage.empty())) {
        if (second_copy_) {
            // Not this copy's file to move: the first copy meets the damage itself.
            resetMemory();
            d.close();
            return false;
        }
        setAside(damage.empty() ? d.message() : damage);
        return false;
    }
    if (rc != SQLITE_OK) {
        if (log_ != nullptr)
            log_->errorf("Play history could not be read ({}): {}; starting without it", d.message(), path_);
        resetMemory();
        // Writing into a file we could not read would mix two histories: keep to memory.
        d.close();
        return false;
    }
    // The old totals are deleted and the recounted ones written in one transaction. If a step
    // fails it is rolled back, the recount in memory stays valid, and the next open finds the
    // mismatch and counts again.
    if (!totals_agree && writable()) {
        // Store the recount so the next open agrees.
        if (d.prepare() == SQLITE_OK && d.exec("BEGIN IMMEDIATE") == SQLITE_OK) {
            int wrc = d.exec("DELETE FROM totals");
            for (const auto& [scene, t] : totals_) {
                if (wrc != SQLITE_OK) break;
                sqlite3_bind_text(d.upsert, 1, scene.data(), static_cast<int>(scene.size()), SQLITE_STATIC);
                sqlite3_bind_int64(d.upsert, 2, static_cast<sqlite3_int64>(t.plays));
                sqlite3_bind_double(d.upsert, 3, t.staked);
                sqlite3_bind_double(d.upsert, 4, t.won);
                sqlite3_bind_double(d.upsert, 5, t.biggestWin);
                wrc = d.step_done(d.upsert);
            }
            d.exec(wrc == SQLITE_OK ? "COMMIT" : "ROLLBACK");
        }
    }
    return true;
}

/// Moves a damaged file (and its journal files) aside under a name that is not taken and
/// starts a fresh history. Plays already waiting belong to the fresh one.
void History::setAside(const std::string& reason) {
    db_->close();
    resetMemory();
    // resetMemory() also wiped the waiting plays from the totals and the ring; they are still in
    // pending_, to be written to the fresh file, so they are counted again.
    for (const PlayRecord& p : pending_) remember(p);

    const sqlite_file::SetAside moved = sqlite_file::setAside(path_);
    if (moved.error) {
        if (log_ != nullptr)
            log_->errorf(
                "Play history is damaged ({}) and could not be set aside ({}): {}; plays are kept in "
                "memory only",
                reason, moved.error.message(), path_);
        return;
    }
    std::string target = moved.target;
    std::replace(target.begin(), target.end(), '\n', ' ');
    std::string why = reason;
    std::replace(why.begin(), why.end(), '\n', ' ');
    if (log_ != nullptr)
        log_->errorf("Play history is damaged ({}); set aside as {}, starting a fresh history", why, target);

    // The same Db object is opened again, so the reference flush() holds to it stays valid. The
    // damaged file may have been read-only; the fresh one is not.
    db_->read_only = false;
    int rc = sqlite3_open_v2(path_.c_str(), &db_->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        db_->configure();
        rc = db_->ensure_schema();
    }
    if (rc != SQLITE_OK) {
        if (log_ != nullptr)
            log_->errorf("Play history could not be created ({}): {}; plays are kept in memory only", db_->message(),
                         path_);
        db_->close();
    }
    // A clear asked for applies to the damaged file, which is gone.
    clear_pending_ = false;
}

// ---- flushing

bool History::flush() {
    if (!db_) {
        pending_.clear();
        return true;
    }
    if (pending_.empty() && !clear_pending_ && pending_reveals_.empty()) return true;
    if (!writable()) return false;

    Db& d = *db_;
    int rc = d.prepare();
    if (rc != SQLITE_OK && !isBusy(rc) && !isDamage(rc)) {
        // Tables of some other shape: the game can read them but never write its plays there,
        // so they go aside like a damaged file. The fresh file has our own tables.
        setAside(d.message());
        // setAside() has put an empty file in place. Preparing on it first keeps this from calling
        // itself without end: if our own tables still refuse the statements, flush() gives up with
        // false.
        return writable() && d.prepare() == SQLITE_OK ? flush() : false;
    }
    // IMMEDIATE takes the write lock at the start, so a lock held by another copy is met here,
    // before any row is written, and not halfway through the batch.
    if (rc == SQLITE_OK) rc = d.exec("BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) {
        if (isDamage(rc)) {
            setAside(d.message());
            return writable() ? flush() : false;
        }
        return flushFailed(isBusy(rc) ? d.message() + ", another copy may be running" : d.message());
    }
    // The deletes come before the inserts, because pending_ holds only plays recorded after the
    // clear. The seeds table is left alone.
    if (clear_pending_) {
        rc = d.exec("DELETE FROM plays");
        if (rc == SQLITE_OK) rc = d.exec("DELETE FROM totals");
    }
    for (const PlayRecord& p : pending_) {
        if (rc != SQLITE_OK) break;
        sqlite3_bind_int64(d.insert, 1, p.time);
        sqlite3_bind_text(d.insert, 2, p.scene.data(), static_cast<int>(p.scene.size()), SQLITE_STATIC);
        sqlite3_bind_double(d.insert, 3, p.stake);
        sqlite3_bind_double(d.insert, 4, p.win);
        sqlite3_bind_double(d.insert, 5, p.balance);
        sqlite3_bind_text(d.insert, 6, p.outcome.data(), static_cast<int>(p.outcome.size()), SQLITE_STATIC);
        sqlite3_bind_int(d.insert, 7, p.checkable ? 1 : 0);
        sqlite3_bind_int64(d.insert, 8, p.round);
        sqlite3_bind_text(d.insert, 9, p.serverHash.data(), static_cast<int>(p.serverHash.size()), SQLITE_STATIC);
        sqlite3_bind_text(d.insert, 10, p.clientSeed.data(), static_cast<int>(p.clientSeed.size()), SQLITE_STATIC);
        sqlite3_bind_text(d.insert, 11, p.draws.data(), static_cast<int>(p.draws.size()), SQLITE_STATIC);
        sqlite3_bind_text(d.insert, 12, p.actions.data(), static_cast<int>(p.actions.size()), SQLITE_STATIC);
        rc = d.step_done(d.insert);
    }
    for (const auto& [hash, secret] : pending_reveals_) {
        if (rc != SQLITE_OK) break;
        sqlite3_bind_text(d.reveal, 1, hash.data(), static_cast<int>(hash.size()), SQLITE_STATIC);
        sqlite3_bind_text(d.reveal, 2, secret.data(), static_cast<int>(secret.size()), SQLITE_STATIC);
        rc = d.step_done(d.reveal);
    }
    // The totals in memory are the file's plus the waiting plays': write those touched.
    for (size_t i = 0; i < pending_.size() && rc == SQLITE_OK; ++i) {
        const std::string& scene = pending_[i].scene;
        bool seen = false;
        for (size_t j = 0; j < i && !seen; ++j) seen = pending_[j].scene == scene;
        if (seen) continue;
        const auto it = totals_.find(scene);
        if (it == totals_.end()) continue;  // cleared since; nothing of it is written
        const PlayTotals& t = it->second;
        sqlite3_bind_text(d.upsert, 1, scene.data(), static_cast<int>(scene.size()), SQLITE_STATIC);
        sqlite3_bind_int64(d.upsert, 2, static_cast<sqlite3_int64>(t.plays));
        sqlite3_bind_double(d.upsert, 3, t.staked);
        sqlite3_bind_double(d.upsert, 4, t.won);
        sqlite3_bind_double(d.upsert, 5, t.biggestWin);
        rc = d.step_done(d.upsert);
    }
    if (rc == SQLITE_OK) rc = d.exec("COMMIT");
    if (rc != SQLITE_OK) {
        // Copied first, because running ROLLBACK replaces the connection's error message.
        const std::string msg = d.message();
        d.exec("ROLLBACK");
        if (isDamage(rc)) {
            setAside(msg);
            return writable() ? flush() : false;
        }
        return flushFailed(msg);
    }
    // The queues are emptied only after COMMIT; after a failure they remain, so the next attempt
    // writes the same batch.
    pending_.clear();
    pending_reveals_.clear();
    clear_pending_ = false;
    ++disk_writes_;
    if (failed_flushes_ > 0) {
        if (log_ != nullptr) log_->infof("Play history written after {} failed attempts: {}", failed_flushes_, path_);
        failed_flushes_ = 0;
    }
    dropped_logged_ = false;
    return true;
}

// Logs only the first failure in a row; the count is reported when a flush succeeds again. It
// returns false so flush() can end with it.
bool History::flushFailed(std::string_view reason) {
    if (failed_flushes_ == 0 && log_ != nullptr) {
        log_->warningf("Play history could not be written ({}); keeping the plays in memory and retrying: {}", reason,
                       path_);
    }
    ++failed_flushes_;
    return false;
}

void History::tick(double realtime) {
    if (pending_.empty() && !clear_pending_ && pending_reveals_.empty()) return;
    if (realtime - last_flush_ < retry_after_) return;
    last_flush_ = realtime;
    if (flush()) {
        retry_after_ = kFlushInterval;
    } else {
        // With retry_after_ at 0.25, failures in a row give 0.5, 1, 2, 4 and then 8. A file that
        // is not open for writing goes straight to 8.
        retry_after_ = writable() ? std::min(retry_after_ * 2, kMaxRetryInterval) : kMaxRetryInterval;
    }
}

}  // namespace platform

// ---- reading every play (the export)

namespace platform {

// Delivers plays oldest first: the file's rows, then the waiting ones, which are not in the file
// yet and so come only once. On a read error it returns false; some rows may already have been
// delivered by then, and the waiting plays are left out.
bool History::forEachPlay(const std::function<void(const PlayRecord&)>& each, std::string* error) const {
    // Not from the file when a clear waits: its rows are already gone for the player.
    if (db_ && db_->db != nullptr && !clear_pending_) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db_->db, db_->select_plays(false), -1, &st, nullptr);
        PlayRecord r;
        while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            db_->read_row(st, r);
            each(r);
            rc = SQLITE_OK;
        }
        if (rc != SQLITE_DONE) {
            if (error != nullptr) *error = db_->message();
            sqlite3_finalize(st);
            return false;
        }
        sqlite3_finalize(st);
    } else if (!db_ || db_->db == nullptr) {
        // Memory only: the ring holds what is known, the waiting plays among them.
        for (size_t i = 0; i < recent_size_; ++i) each(recent(i));
        // Returns here because going on to the loop over pending_ would deliver the waiting plays
        // a second time.
        return true;
    }
    for (const PlayRecord& p : pending_) each(p);
    return true;
}

}  // namespace platform
