#pragma once
// Local notifications: channels, the permission to post, and notifications scheduled for a
// moment. The desktop has no notification centre, so scheduled notifications are kept in a
// small SQLite file and handed to the window front end when they are due (at the next start).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time.h"

namespace platform {

class Log;

enum class Importance { Low, Default, High };

struct NotificationChannel {
    std::string id;
    std::string name;
    Importance importance = Importance::Default;
    std::string description;
};

struct Notification {
    std::string channel;  ///< id of a registered channel
    std::string title;
    std::string text;
    std::string smallIcon;  ///< icon name ("icon_0")
    Ticks fireTime = 0;     ///< the moment it is due, UTC ticks
};

class Notifications {
public:
    /// The device's own notification service, where there is one (the browser's): told when
    /// the game asks for the permission and of every reminder it keeps, so that it can ask the
    /// player and show the reminder at its time. Without one (the desktop) due reminders show
    /// in the game at its next start, as they do with one too.
    class Centre {
    public:
        virtual ~Centre() = default;
        virtual void askPermission() = 0;
        virtual void scheduled(const Notification& n) = 0;
    };

    /// Kept in memory only (tests, tools).
    Notifications();
    /// Kept in `path` (created when missing); problems go to `log` and the service goes on in memory.
    Notifications(const std::string& path, Log* log);
    ~Notifications();
    Notifications(const Notifications&) = delete;
    Notifications& operator=(const Notifications&) = delete;

    /// Registers (or updates) a channel. Channels live for the process, as the system keeps them.
    void registerChannel(const NotificationChannel& channel);
    const std::vector<NotificationChannel>& channels() const { return channels_; }

    bool permissionGranted(std::string_view permission) const;
    /// Asks the player; the desktop answers at once with `grantsPermission`.
    void requestPermission(std::string_view permission);
    bool grantsPermission = true;  ///< the answer the desktop stand-in gives
    void setCentre(std::unique_ptr<Centre> centre) { centre_ = std::move(centre); }
    int permissionRequests = 0;  ///< how often the permission was asked for

    /// Schedules one notification. Not kept (false) without the permission or on an unknown
    /// channel: the system would not show it either.
    bool schedule(const Notification& n);
    /// Every notification not yet delivered, by fire time.
    std::vector<Notification> pending() const;
    /// Removes and returns the notifications due at `now` (UTC ticks), oldest first.
    std::vector<Notification> takeDue(Ticks now);

private:
    void open(const std::string& path);
    void warn(const std::string& text) const;

    std::vector<NotificationChannel> channels_;
    std::vector<std::string> granted_;
    std::vector<Notification> memory_;  ///< used when there is no file
    Log* log_ = nullptr;
    struct Db;
    std::unique_ptr<Db> db_;
    std::unique_ptr<Centre> centre_;
};

#ifdef __EMSCRIPTEN__
/// The browser's Notification API behind the service worker (platform/src/web/): asks on the
/// player's next touch, shows a reminder at its time where the browser can, and otherwise says
/// so once in `log` and leaves the reminder to the game's next start.
std::unique_ptr<Notifications::Centre> browserNotifications(Log& log);
#endif

}  // namespace platform
