// Whatever bytes the store file holds when the game starts: it opens (or sets the file aside
// and starts fresh), reads, and writes again without crashing.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "file_input.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path file = fuzzing::writeAlone("prefs.db", data, size);

    platform::Log log;
    log.echo = false;
    platform::Prefs p(file.string(), &log);
    for (const auto& kv : p.all()) (void)kv;
    const float balance = p.getFloat("Balance", 0);
    p.setFloat("Balance", balance + 1);
    p.setString("fuzz", "x");
    (void)p.save();
    return 0;
}
