#pragma once
// The settings file: `settings.json` in the data folder, one JSON object of text values. The
// defaults are the engine's settings as installed; the file is written from them when it is
// absent, and each of its values that can be read replaces its default.

#include <filesystem>
#include <string_view>

namespace platform {
class Engine;
}

namespace casino {

inline constexpr std::string_view kSettingsFileName = "settings.json";
/// The settings whose values are secrets: handed to their service, never logged or shown.
inline constexpr std::string_view kAdsKeySetting = "ads_app_key";

/// Applies `settings.json` from the folder of the engine's store (nothing for a store kept
/// in memory). A file that is not a JSON object, or a value of the wrong type or form, is
/// reported in one log line and the defaults stand for what could not be read.
void applySettingsFile(platform::Engine& engine);
/// The same with the file named explicitly.
void applySettingsFile(platform::Engine& engine, const std::filesystem::path& file);

/// True for 48 lowercase hexadecimal characters, the form of an advertising key.
bool validAdsKey(std::string_view key);

}  // namespace casino
