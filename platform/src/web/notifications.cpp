// The browser's notifications: the Notification API for the permission, the service worker's
// registration to show a reminder. Browsers differ in how much of this they have, so every
// step may find it missing; then the game says so once and its own toast shows the reminder
// at the next visit, as on the desktop. The JavaScript halves live in platform/web/pre.js.

#include <emscripten.h>

#include <memory>

#include "platform/log.h"
#include "platform/notify.h"
#include "platform/time.h"

namespace {

platform::Log* g_log = nullptr;
bool g_told = false;

// clang-format off
EM_JS(void, casino_notify_ask, (), { if (Module.casinoNotify) Module.casinoNotify.ask(); });
EM_JS(void, casino_notify_later, (const char* title, const char* body, double at), {
    if (Module.casinoNotify) Module.casinoNotify.later(UTF8ToString(title), UTF8ToString(body), at);
});
// clang-format on

class BrowserCentre final : public platform::Notifications::Centre {
public:
    void askPermission() override { casino_notify_ask(); }
    void scheduled(const platform::Notification& n) override {
        casino_notify_later(n.title.c_str(), n.text.c_str(), platform::unixSecondsFromTicks(n.fireTime) * 1000.0);
    }
};

}  // namespace

/// The page's news that the browser will not show a reminder itself, by reason: one line per
/// page, whichever comes first, since each leaves the player with the same reminder in the game.
extern "C" EMSCRIPTEN_KEEPALIVE void casino_web_notify_degraded(int reason) {
    if (g_told || !g_log) return;
    g_told = true;
    const char* why = reason == 0   ? "this browser has no notifications"
                      : reason == 1 ? "the player did not allow them"
                                    : "this browser cannot show one at a later time";
    g_log->infof("Notifications: {}; the daily reminder shows in the game at the next visit", why);
}

namespace platform {

std::unique_ptr<Notifications::Centre> browserNotifications(Log& log) {
    g_log = &log;
    return std::make_unique<BrowserCentre>();
}

}  // namespace platform
