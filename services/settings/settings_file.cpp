#include "services/settings/settings_file.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine.h"

namespace casino {

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kLargestFile = 1 << 20;

void writeDefaults(platform::Engine& e, const fs::path& file) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [k, v] : e.settings) j[k] = v;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const fs::path tmp = file.string() + ".tmp";
    // Whatever lies under the temporary name goes first: a link planted there would have the
    // write land wherever it points, outside the data folder.
    fs::remove(tmp, ec);
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << j.dump(2) << '\n';
        if (!out) {
            e.log.warningf("Settings: cannot write {}; the defaults are used", file.string());
            fs::remove(tmp, ec);
            return;
        }
    }
    // Whole or not at all: a reader never sees half a file.
    fs::rename(tmp, file, ec);
    if (ec) e.log.warningf("Settings: cannot write {} ({}); the defaults are used", file.string(), ec.message());
}

/// A link the game may hand to the system: http(s) only, so that a settings file can never
/// make it open a local file, a script or a program.
bool webUrl(std::string_view url) {
    for (std::string_view scheme : {"https://", "http://"})
        if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) return true;
    return false;
}

std::string joined(const std::vector<std::string>& keys) {
    std::string s;
    for (const auto& k : keys) s += (s.empty() ? "\"" : ", \"") + k + "\"";
    return s;
}

}  // namespace

bool validAdsKey(std::string_view key) {
    if (key.size() != 48) return false;
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

void applySettingsFile(platform::Engine& e) {
    const std::string& store = e.prefs().path();
    if (store.empty()) return;
    applySettingsFile(e, fs::path(store).parent_path() / kSettingsFileName);
}

void applySettingsFile(platform::Engine& e, const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        writeDefaults(e, file);
        return;
    }
    const std::string name = file.string();
    const auto size = fs::file_size(file, ec);
    if (ec || size > kLargestFile) {
        e.log.warningf("Settings: {} cannot be read{}; the defaults are used", name, ec ? "" : " (larger than 1 MiB)");
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& err) {
        // The parser's own message quotes the text around the fault, which may be a secret.
        e.log.warningf("Settings: {} is not valid JSON (at byte {}); the defaults are used", name, err.byte);
        return;
    } catch (const nlohmann::json::exception&) {
        // A number too large for a double is an out-of-range error, not a parse error.
        e.log.warningf("Settings: {} is not valid JSON (a number out of range); the defaults are used", name);
        return;
    }
    if (!j.is_object()) {
        e.log.warningf("Settings: {} does not hold a JSON object; the defaults are used", name);
        return;
    }
    std::vector<std::string> wrong;
    for (auto& [key, value] : e.settings) {
        const auto it = j.find(key);
        if (it == j.end()) continue;
        if (!it->is_string() || (key == kAdsKeySetting && !validAdsKey(it->get_ref<const std::string&>())) ||
            ((key.ends_with("_url") || key.starts_with("link_")) && !webUrl(it->get_ref<const std::string&>()))) {
            wrong.push_back(key);
            continue;
        }
        value = it->get<std::string>();
    }
    if (!wrong.empty())
        e.log.warningf("Settings: {} in {} {} not a valid text; {} default{} used", joined(wrong), name,
                       wrong.size() == 1 ? "is" : "are", wrong.size() == 1 ? "its" : "their",
                       wrong.size() == 1 ? " is" : "s are");
}

}  // namespace casino
