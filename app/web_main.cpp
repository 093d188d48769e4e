// The game's page in the browser. The engine, the window and their services are made once
// and live as long as the page: the browser's animation frames run the loop after `main`
// has returned, so nothing here may sit on `main`'s stack.

#include <iostream>
#include <memory>
#include <vector>

#include "app/install.h"
#include "core/history/recorder.h"
#include "platform/engine.h"
#include "platform/round_stream.h"
#include "platform/reachability.h"
#include "platform/render.h"
#include "services/scenes/notification_toast.h"

namespace {

// The page mounts the browser's persistent storage here before `main` runs.
constexpr const char* kDataDir = "/data";

}  // namespace

namespace casino::app {
/// The profile tab's odds figures, worked out at build time (app/web_odds_table.cpp).
const std::vector<history::TheoreticalReturn>& builtTheoreticalReturns();
}  // namespace casino::app

int main() {
    static platform::Log frontLog;
    static platform::SdlContext sdl(false, &frontLog);
    if (!sdl.ok()) {
        std::cerr << "casino: cannot start the page's front end\n";
        return 1;
    }
    platform::EngineConfig config;
    config.prefsPath = std::string(kDataDir) + "/prefs.db";
    config.ads = std::make_unique<platform::SimulatedAds>();
    config.audio = std::make_unique<platform::SdlAudio>(&frontLog);
    config.url = std::make_unique<platform::DesktopUrlOpener>(frontLog);
    config.http = std::make_unique<platform::FetchHttp>();
    config.notifications =
        std::make_unique<platform::Notifications>(std::string(kDataDir) + "/notifications.db", &frontLog);
    // The operating system's entropy (in the browser, crypto.getRandomValues through
    // libsodium), not a clock: a clock's value can be guessed to the second.
    config.seed = platform::entropySeed();
    static platform::Engine engine(std::move(config));
    // Before the install, whose own provider would work the figures out on the first lobby frame.
    casino::history::setTheoreticalReturns([] { return casino::app::builtTheoreticalReturns(); });
    // The browser asks the player and shows the reminder itself where it can.
    engine.notifications().setCentre(platform::browserNotifications(engine.log));
    casino::install(engine);
    engine.setReachability(std::make_unique<platform::Reachability>(
        platform::Reachability::Options{platform::Reachability::tcpProbeTo(engine.setting("time_server")), 10, true}));
    std::vector<platform::Notification> due = engine.notifications().takeDue(engine.clock.utcNow());
    if (!due.empty()) {
        constexpr double kToastSeconds = 6;
        engine.onSceneLoaded = [n = due.back()](platform::Scene& s) {
            const double left = kToastSeconds - engine.time.realtimeSinceStartup;
            if (left > 0) casino::services::showNotificationToast(s, n, left);
        };
    }
    engine.loadScene(casino::kFirstScene);

    static platform::Window window("Casino", engine.screen.landscape(), engine.screen.fullScreen, &engine.log);
    if (!window.ok()) {
        std::cerr << "casino: " << window.error() << '\n';
        return 1;
    }
    // Returns at once: from here on the page's animation frames play.
    window.run(engine);
    return 0;
}
