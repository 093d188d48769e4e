// Whatever bytes the play history's file holds when the game starts: it opens (or sets the
// file aside and starts fresh), shows its figures, and records and writes again without
// crashing.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/history.h"
#include "platform/log.h"

namespace fs = std::filesystem;

namespace {

const fs::path& folder() {
    static const fs::path dir = [] {
        std::string tmpl = (fs::temp_directory_path() / "fuzz-history-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        return fs::path(tmpl);
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& dir = folder();
    std::error_code ec;
    for (const auto& f : fs::directory_iterator(dir, ec)) fs::remove(f.path(), ec);
    const fs::path file = dir / "history.db";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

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
