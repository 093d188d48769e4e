// The settings file in the data folder, whatever it holds: the game starts with each value
// it can read and the defaults for the rest, never with an advertising key of the wrong
// form or a link that is not a web page, and never logs the key it was given.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "services/settings/settings_file.h"

namespace fs = std::filesystem;

namespace {

const fs::path& folder() {
    static const fs::path dir = [] {
        std::string tmpl = (fs::temp_directory_path() / "fuzz-settings-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        return fs::path(tmpl);
    }();
    return dir;
}

constexpr const char* kDefaultKey = "5f3b8c2e9a41d07e6b2c8f91a3d4e5b60718293a4b5c6d7e";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path file = folder() / "settings.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    static auto engine = std::make_unique<platform::Engine>();
    platform::Engine& e = *engine;
    e.log.echo = false;
    e.log.clear();
    e.settings = {{"ads_app_key", kDefaultKey},
                  {"rate_us_url", "https://example.com/rate"},
                  {"link_vk", "https://vk.com/x"},
                  {"time_server", "worldtimeapi.org"}};
    casino::applySettingsFile(e, file);
    const std::string key = e.setting("ads_app_key");
    if (!casino::validAdsKey(key)) std::abort();
    for (const char* link : {"rate_us_url", "link_vk"}) {
        const std::string url = e.setting(link);
        if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) std::abort();
    }
    for (const auto& l : e.log.lines())
        if (l.text.find(key) != std::string::npos) std::abort();
    return 0;
}
