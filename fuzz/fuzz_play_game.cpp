// Play scripts: any text runs line by line against the whole game, or stops at the first line
// it cannot run with a reason. One game per process, as `casino play` has; lines that would
// only make the run long (waits, dumps) are left out so that the fuzzer explores breadth.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "app/game_harness.h"
#include "platform/testing/harness.h"
#include "platform/testing/play_script.h"

namespace {

/// True when the script would only make the run long: more than a second of simulated time
/// in all, or a `dump` (which writes every object of the scene as JSON: it is output, and
/// it took most of the fuzzer's time).
bool long_run(const std::string& script) {
    std::istringstream in(script);
    std::string line;
    double seconds = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string cmd, arg;
        words >> cmd >> arg;
        if (cmd == "dump") return true;
        if (cmd != "wait" && cmd != "frames") continue;
        const double v = std::strtod(arg.c_str(), nullptr);
        if (!(v <= 60)) return true;
        if (v > 0) seconds += cmd == "wait" ? v : v / 60;
        if (seconds > 1) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);
    if (size > 4096 || long_run(script)) return 0;
    static auto harness = std::make_unique<platform::testing::Harness>(casino::app::gameHarnessOptions());
    std::istringstream in(script);
    std::ostringstream out, err;
    (void)platform::testing::runPlayScript(*harness, in, out, err);
    return 0;
}
