// `casino`: the game in a window. The engine runs with the real store in the data folder,
// the simulated advertising provider, synthesised sound and the desktop URL opener.

#include <iostream>
#include <memory>
#include <vector>

#include "app/install.h"
#include "app/window.h"
#include "platform/engine.h"
#include "platform/round_stream.h"
#include "platform/render.h"
#include "services/scenes/notification_toast.h"

namespace casino::app {

bool displayAvailable() { return platform::Window::displayAvailable(); }

namespace {

// The window's log file in the data folder: at most 1 MiB, and three older ones beside it.
constexpr const char* kLogFileName = "casino.log";
constexpr size_t kLogFileBytes = size_t{1} << 20;
constexpr size_t kLogBackups = 3;

}  // namespace

int runWindow(const CommonOptions& options) {
    // Info lines are for whoever reads the log later, not for a player at a terminal: some
    // tell what the game is about to do (the crash point of a round as it launches).
    std::string logError;
    if (!platform::logToFile((std::filesystem::path(options.dataDir) / kLogFileName).string(), kLogFileBytes,
                             kLogBackups, &logError))
        std::cerr << "casino: " << logError << "; info lines go to no file\n";
    // Outlives the engine: the sound and link services are made before it and report here.
    platform::Log frontLog;
    platform::SdlContext sdl(false, &frontLog);
    if (!sdl.ok()) {
        std::cerr << "casino: cannot start the window front end\n";
        return 1;
    }

    platform::EngineConfig config;
    config.dataDir = options.dataDir;
    config.ads = std::make_unique<platform::SimulatedAds>();
    config.audio = std::make_unique<platform::SdlAudio>(&frontLog);
    config.url = std::make_unique<platform::DesktopUrlOpener>(frontLog);
    config.http = std::make_unique<platform::CurlHttp>();
    // The operating system's entropy (in the browser, crypto.getRandomValues through
    // libsodium), not a clock: a clock's value can be guessed to the second.
    config.seed = platform::entropySeed();
    if (!options.lang.empty()) config.culture = options.lang;
    platform::Engine engine(std::move(config));
    if (!options.lang.empty()) engine.settings["lang"] = options.lang;
    install(engine);
    // Reachability as a phone would report it: can the time service be reached at all.
    platform::Reachability::Options probe;
    probe.probe = platform::Reachability::tcpProbeTo(engine.setting("time_server"));
    engine.setReachability(std::make_unique<platform::Reachability>(std::move(probe)));
    // A reminder that fell due while the game was closed shows over the first scenes.
    std::vector<platform::Notification> due = engine.notifications().takeDue(engine.clock.utcNow());
    if (!due.empty()) {
        constexpr double kToastSeconds = 6;
        engine.onSceneLoaded = [&engine, n = due.back()](platform::Scene& s) {
            const double left = kToastSeconds - engine.time.realtimeSinceStartup;
            if (left > 0) services::showNotificationToast(s, n, left);
        };
    }
    engine.loadScene(kFirstScene);

    platform::Window window("Casino", engine.screen.landscape(), engine.screen.fullScreen, &engine.log);
    if (!window.ok()) {
        std::cerr << "casino: " << window.error() << '\n';
        return 1;
    }
    window.run(engine);
    // Closing the window ends the game: whatever the store holds in memory goes to disk now.
    // A copy that may not write (a second copy, a store it could not read) said so at start.
    platform::Prefs& prefs = engine.prefs();
    if (prefs.writable() && prefs.loaded() && !prefs.save()) std::cerr << "casino: the store could not be saved\n";
    return 0;
}

}  // namespace casino::app
