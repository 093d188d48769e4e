#include "services/clock/stored_time.h"

#include <fmt/format.h>

#include "platform/engine.h"

namespace casino {

namespace {

/// Ticks of 9999-12-31 23:59:59.9999999, the last instant the form can name.
constexpr platform::Ticks kMaxTicks = 3'155'378'975'999'999'999;

/// Appends `v` as "D2" does: at least two digits, a minus sign before them when negative.
void d2(CountdownText& t, int64_t v) {
    const auto r = v < 0 ? fmt::format_to_n(t.buffer + t.size, sizeof t.buffer - t.size, "-{:02}", -v)
                         : fmt::format_to_n(t.buffer + t.size, sizeof t.buffer - t.size, "{:02}", v);
    t.size = static_cast<size_t>(r.out - t.buffer);
}

void colon(CountdownText& t) {
    if (t.size < sizeof t.buffer) t.buffer[t.size++] = ':';
}

platform::Ticks shown(platform::Ticks remaining) { return remaining > 0 ? remaining - 1 : remaining; }

}  // namespace

std::optional<platform::Ticks> readStoredTime(std::string_view key) {
    auto& e = platform::engine();
    // Read every second by the countdowns: one buffer, kept, so the read allocates nothing.
    static std::string text;
    text.clear();
    if (!e.prefs().hasKey(key)) return std::nullopt;
    e.prefs().readString(key, text);
    const auto date = platform::parseBinary(text);
    if (!date || date->utc_ticks < 0 || date->utc_ticks > kMaxTicks) {
        std::string shownText = text.substr(0, 40);
        for (char& c : shownText)
            if (static_cast<unsigned char>(c) < 0x20) c = '?';
        const std::string line = fmt::format(
            "FormatException: the stored time '{}' under \"{}\" is not a valid date-time; it counts as never set",
            shownText, key);
        // Countdowns read every second: one line per bad value, not one a second.
        if (!e.log.contains(line)) e.log.error(line);
        return std::nullopt;
    }
    return date->utc_ticks;
}

void writeStoredTime(std::string_view key, platform::Ticks utc, platform::DateKind kind) {
    platform::engine().prefs().setString(key, std::to_string(platform::toBinary(utc, kind)));
}

platform::Ticks toLocal(platform::Ticks utc) {
    return utc + platform::DeviceClock::localOffsetSeconds(utc) * platform::kTicksPerSecond;
}

CountdownText countdownHms(platform::Ticks remaining) {
    const int64_t s = shown(remaining) / platform::kTicksPerSecond;
    CountdownText t;
    d2(t, s / 3600 % 24);
    colon(t);
    d2(t, s / 60 % 60);
    colon(t);
    d2(t, s % 60);
    return t;
}

CountdownText countdownMs(platform::Ticks remaining) {
    const int64_t s = shown(remaining) / platform::kTicksPerSecond;
    CountdownText t;
    d2(t, s / 60 % 60);
    colon(t);
    d2(t, s % 60);
    return t;
}

}  // namespace casino
