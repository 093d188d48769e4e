#include "services/clock/stored_time.h"

#include <fmt/format.h>

#include "platform/engine.h"

namespace casino {

namespace {

/// Ticks of 9999-12-31 23:59:59.9999999, the last instant the form can name.
constexpr platform::Ticks kMaxTicks = 3'155'378'975'999'999'999;

std::string d2(int64_t v) { return v < 0 ? fmt::format("-{:02}", -v) : fmt::format("{:02}", v); }

platform::Ticks shown(platform::Ticks remaining) { return remaining > 0 ? remaining - 1 : remaining; }

}  // namespace

std::optional<platform::Ticks> readStoredTime(std::string_view key) {
    auto& e = platform::engine();
    if (!e.prefs().hasKey(key)) return std::nullopt;
    const std::string text = e.prefs().getString(key);
    const auto date = platform::parse_binary(text);
    if (!date || date->utc_ticks < 0 || date->utc_ticks > kMaxTicks) {
        // Countdowns read every second: one line per bad value, not one per second.
        static std::string reported;
        if (reported == text) return std::nullopt;
        reported = text;
        std::string shownText = text.substr(0, 40);
        for (char& c : shownText)
            if (static_cast<unsigned char>(c) < 0x20) c = '?';
        e.log.errorf("FormatException: the stored time '{}' under \"{}\" is not a valid date-time; it counts as never set",
                     shownText, key);
        return std::nullopt;
    }
    return date->utc_ticks;
}

void writeStoredTime(std::string_view key, platform::Ticks utc, platform::DateKind kind) {
    platform::engine().prefs().setString(key, std::to_string(platform::to_binary(utc, kind)));
}

platform::Ticks toLocal(platform::Ticks utc) {
    return utc + platform::DeviceClock::local_offset_seconds(utc) * platform::kTicksPerSecond;
}

std::string countdownHms(platform::Ticks remaining) {
    const int64_t s = shown(remaining) / platform::kTicksPerSecond;
    return d2(s / 3600 % 24) + ":" + d2(s / 60 % 60) + ":" + d2(s % 60);
}

std::string countdownMs(platform::Ticks remaining) {
    const int64_t s = shown(remaining) / platform::kTicksPerSecond;
    return d2(s / 60 % 60) + ":" + d2(s % 60);
}

}  // namespace casino
