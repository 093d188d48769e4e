#pragma once
// For targets that read a file the game opens at start: the fuzzer's bytes become that file,
// alone in a folder of the process's own, as if the game found them there.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzzing {

/// Writes `data` as `name` in an emptied folder of this process and returns its path.
inline std::filesystem::path writeAlone(std::string_view name, const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const fs::path dir = [] {
        std::string tmpl = (fs::temp_directory_path() / "fuzz-file-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        return fs::path(tmpl);
    }();
    std::error_code ec;
    for (const auto& f : fs::directory_iterator(dir, ec)) fs::remove(f.path(), ec);
    const fs::path file = dir / name;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

}  // namespace fuzzing
