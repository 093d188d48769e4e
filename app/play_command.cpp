/*
 * Plays a script file against a fully installed game without the caller touching the engine. The
 * script is read whole before the harness is built, so an unreadable file creates no game state.
 */
#include "app/play_command.h"

#include <ostream>
#include <sstream>

#include "app/game_harness.h"
#include "platform/files.h"
#include "platform/testing/harness.h"
#include "platform/testing/play_script.h"

namespace casino::app {

int runPlay(const std::string& scriptPath, uint64_t seed, const std::string& dataDir, const std::string& lang,
            std::ostream& out, std::ostream& err) {
    std::string text, error;
    if (!platform::readSmallFile(scriptPath, platform::kLargestInputFile, text, error)) {
        err << "casino play: the script: " << error << '\n';
        return 2;
    }
    try {
        platform::testing::Harness h(gameHarnessOptions(dataDir, seed, lang));
        // Set before the script starts; an empty language leaves the engine's existing setting
        // alone.
        if (!lang.empty()) h.engine().settings["lang"] = lang;
        std::istringstream in(text);
        return platform::testing::runPlayScript(h, in, out, err);
    } catch (const std::exception& e) {
        err << "casino play: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace casino::app
