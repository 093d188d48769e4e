/*
 * Builds the options from which a headless harness starts the whole game, and reads this process's
 * resident memory from Linux's /proc.
 */
#include "app/game_harness.h"

#include <fstream>

#include "app/install.h"

namespace casino::app {

platform::testing::HarnessOptions gameHarnessOptions(const std::string& dataDir, uint64_t seed,
                                                     const std::string& lang) {
    platform::testing::HarnessOptions o;
    o.seed = seed;
    o.dataDir = dataDir;
    o.install = [](platform::Engine& e) {
        install(e);
        loadStoredBalance(e);
    };
    o.resetState = [] { resetSharedState(); };
    // No override: the device culture of the environment's locale, as on a phone.
    o.culture = lang;
    return o;
}

double residentMiB() {
    std::ifstream in("/proc/self/status");
    std::string line;
    // The kernel gives the figure in kB: "VmRSS: 204800 kB" returns 200, as stod skips the leading
    // blanks and stops at the unit.
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

}  // namespace casino::app
