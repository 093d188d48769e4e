// Local notifications, kept in SQLite on the desktop.

#include "platform/notify.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

#include "platform/log.h"
#include "sqlite/sqlite_file.h"

namespace platform {

// Keeps scheduled reminders until their time comes, in an SQLite table or, when that cannot be
// used, in the memory_ list. A reminder passes schedule only after some permission was granted and
// its channel registered; takeDue then returns those whose time has come and removes them. A null
// db_ is the sign that there is no usable file. Single reminders can also land in memory_ while
// the file is open, so reading and removing cover both places.
struct Notifications::Db {
    sqlite3* db = nullptr;
    ~Db() {
        if (db) sqlite3_close(db);
    }
};

Notifications::Notifications() = default;

Notifications::Notifications(const std::string& path, Log* log) : log_(log) { open(path); }

Notifications::~Notifications() = default;

void Notifications::warn(const std::string& text) const {
    // The log is optional; without one, failures pass silently and the fallback to memory still
    // applies.
    if (log_) log_->warning(text);
}

void Notifications::open(const std::string& path) {
    std::error_code ec;
    const auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (sqlite_file::danglingLink(path)) {
        if (log_)
            log_->error(
                "Notifications file is a link to a missing file; it is not created there, reminders are "
                "kept until the game ends only: " +
                path);
        return;
    }
    // Held locally until the table is known to work: each early return below closes the handle and
    // leaves db_ null. SQLite can hand out a handle even when opening fails, and that one has to
    // be closed too.
    auto db = std::make_unique<Db>();
    if (sqlite3_open(path.c_str(), &db->db) != SQLITE_OK) {
        warn("Notifications: cannot open " + path + "; reminders are kept until the game ends only");
        return;
    }
    // Waits up to 200 ms for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db->db, 200);
    char* err = nullptr;
    const char* schema =
        "CREATE TABLE IF NOT EXISTS notifications ("
        "id INTEGER PRIMARY KEY, channel TEXT, title TEXT, body TEXT, icon TEXT, fire INTEGER)";
    // SQLite reads the file only when a statement needs it, so a file that is no database usually
    // shows up here and not at the open. Rows from an earlier run are kept.
    if (sqlite3_exec(db->db, schema, nullptr, nullptr, &err) != SQLITE_OK) {
        warn(std::string("Notifications: unusable file ") + path + " (" + (err ? err : "?") +
             "); reminders are kept until the game ends only");
        // SQLite allocated the message, so it has to be freed with sqlite3_free, and only after
        // the warning has used it.
        sqlite3_free(err);
        return;
    }
    db_ = std::move(db);
}

void Notifications::registerChannel(const NotificationChannel& channel) {
    // Ids stay unique: registering one again replaces the channel in place.
    for (auto& c : channels_)
        if (c.id == channel.id) {
            c = channel;
            return;
        }
    channels_.push_back(channel);
}

bool Notifications::permissionGranted(std::string_view permission) const {
    return std::find(granted_.begin(), granted_.end(), permission) != granted_.end();
}

void Notifications::requestPermission(std::string_view permission) {
    ++permissionRequests;
    // Granted only while grantsPermission is set, and stored once however often it is asked for.
    // The request is counted and passed to the centre either way.
    if (grantsPermission && !permissionGranted(permission)) granted_.emplace_back(permission);
    if (centre_) centre_->askPermission();
}

bool Notifications::schedule(const Notification& n) {
    // Any one granted permission is enough; which one is not looked at.
    if (granted_.empty()) return false;
    const bool known = std::any_of(channels_.begin(), channels_.end(), [&](auto& c) { return c.id == n.channel; });
    if (!known) {
        warn("Notifications: no channel '" + n.channel + "'; the notification is dropped");
        return false;
    }
    // Told only of reminders that passed both checks, and before they are stored, so it hears of
    // them whether they end up in the file or in memory.
    if (centre_) centre_->scheduled(n);
    if (!db_) {
        memory_.push_back(n);
        return true;
    }
    sqlite3_stmt* st = nullptr;
    const char* sql = "INSERT INTO notifications (channel, title, body, icon, fire) VALUES (?, ?, ?, ?, ?)";
    bool ok = sqlite3_prepare_v2(db_->db, sql, -1, &st, nullptr) == SQLITE_OK;
    if (ok) {
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text, so the binding does not
        // depend on how long n lives.
        sqlite3_bind_text(st, 1, n.channel.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, n.title.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, n.text.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, n.smallIcon.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 5, n.fireTime);
        ok = sqlite3_step(st) == SQLITE_DONE;
    }
    // Also right after a failed prepare: st is then null, and finalizing null does nothing.
    sqlite3_finalize(st);
    if (!ok) {
        warn(std::string("Notifications: cannot keep a reminder (") + sqlite3_errmsg(db_->db) + ")");
        // A failed insert costs only persistence: the reminder stays in memory and the caller
        // still gets true.
        memory_.push_back(n);
    }
    return true;
}

std::vector<Notification> Notifications::pending() const {
    std::vector<Notification> all = memory_;
    if (db_) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_->db, "SELECT channel, title, body, icon, fire FROM notifications", -1, &st,
                               nullptr) == SQLITE_OK) {
            auto text = [st](int i) {
                const unsigned char* t = sqlite3_column_text(st, i);
                // A NULL column comes back as a null pointer and is read as an empty string. The
                // text is copied because SQLite reuses its buffer at the next step.
                return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
            };
            while (sqlite3_step(st) == SQLITE_ROW)
                all.push_back({text(0), text(1), text(2), text(3), sqlite3_column_int64(st, 4)});
        }
        sqlite3_finalize(st);
    }
    // Soonest first. The sort is stable, so at equal times those from memory stay ahead of those
    // from the file.
    std::stable_sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.fireTime < b.fireTime; });
    return all;
}

std::vector<Notification> Notifications::takeDue(Ticks now) {
    std::vector<Notification> due;
    for (const Notification& n : pending())
        if (n.fireTime <= now) due.push_back(n);
    // The same cut-off as in the loop above and the DELETE below; all three must agree, or a
    // reminder is lost or returned twice. With now at 100, those at 90 and 100 go out and 101
    // stays.
    std::erase_if(memory_, [now](const Notification& n) { return n.fireTime <= now; });
    if (db_ && !due.empty()) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_->db, "DELETE FROM notifications WHERE fire <= ?", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_int64(st, 1, now);
            // A failed delete is only logged: the reminders are still returned, and their rows
            // stay in the table for the next call to find.
            if (sqlite3_step(st) != SQLITE_DONE)
                warn(std::string("Notifications: cannot remove delivered reminders (") + sqlite3_errmsg(db_->db) + ")");
        }
        sqlite3_finalize(st);
    }
    return due;
}

}  // namespace platform
