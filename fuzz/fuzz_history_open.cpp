// Whatever bytes the play history's file holds when the game starts: it opens (or sets the
// file aside and starts fresh), shows its figures, and records and writes again without
// crashing.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "file_input.h"
#include "platform/history.h"
#include "platform/log.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path file = fuzzing::writeAlone("history.db", data, size);

    platform::Log log;
    log.echo = false;
    platform::History h(file.string(), &log);
    double sum = 0;
    for (const auto& [scene, t] : h.totals()) sum += t.staked + t.won;
    for (size_t i = 0; i < h.recentCount(); ++i) sum += h.recent(i).balance;
    (void)sum;
    h.record({1, "Crash", 10, 0, 90, "fuzz"});
    (void)h.flush();
    return 0;
}
