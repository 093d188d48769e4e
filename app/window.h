#pragma once
// The window front end's entry points (SDL2), implemented in app/window_*.cpp. The rest of
// the command line (app/main.cpp) calls only these.

#include <string>

namespace casino::app {

struct CommonOptions {
    std::string dataDir;  ///< folder of the store; empty = the user's data folder
    std::string lang;     ///< device language override; empty = from the environment
};

/// True when a display can be opened (SDL's video subsystem starts with a real driver).
bool displayAvailable();
/// Opens the window and plays until it is closed. Returns the exit status.
int runWindow(const CommonOptions& options);
/// Renders `scene` offscreen after the optional play script and writes a PNG.
int runShot(const CommonOptions& options, const std::string& scene, const std::string& scriptPath,
            const std::string& outPng);
/// Plays a short scripted round in the lobby and in every built game offscreen, one PNG each,
/// always on a temporary store (`options.dataDir` is not used).
int runTour(const CommonOptions& options, const std::string& outDir, bool largeText = false);

}  // namespace casino::app
