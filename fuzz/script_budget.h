#pragma once
// What a fuzzed play script may ask for: simulated time is run frame by frame, so a wait of
// a year (which the reader takes: it refuses only counts past a frame counter's range) runs
// for hours, which is what it says and no fault to find.

#include <cstdlib>
#include <sstream>
#include <string>

namespace fuzzing {

/// True when the script asks for more than `most` seconds of simulated time in all, or for
/// a `dump` when `dumps` is false (a dump writes every object of the scene as JSON: output
/// that would take most of the fuzzer's time).
inline bool longScript(const std::string& script, double most, bool dumps) {
    std::istringstream in(script);
    std::string line;
    double seconds = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string cmd, arg;
        words >> cmd >> arg;
        if (cmd == "dump" && !dumps) return true;
        if (cmd != "wait" && cmd != "frames") continue;
        const double v = std::strtod(arg.c_str(), nullptr);
        if (!(v <= most * 60)) return true;
        if (v > 0) seconds += cmd == "wait" ? v : v / 60;
        if (seconds > most) return true;
    }
    return false;
}

}  // namespace fuzzing
