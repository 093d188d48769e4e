// Whatever bytes the store file holds when the game starts: it opens (or sets the file aside
// and starts fresh), reads, and writes again without crashing.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log.h"
#include "platform/prefs.h"

namespace fs = std::filesystem;

namespace {

const fs::path& folder() {
    static const fs::path dir = [] {
        std::string tmpl = (fs::temp_directory_path() / "fuzz-store-XXXXXX").string();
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
    const fs::path file = dir / "prefs.db";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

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
