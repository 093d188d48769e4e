#pragma once
// Timers that survive restarts: instants kept in the store as the decimal text of the 64-bit
// binary date-time form, and the countdown texts shown from them.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/time.h"

namespace casino {

/// The instant under `key` (UTC ticks), or nothing when the key is absent. A value that is
/// not a number, or whose ticks lie outside years 1 to 9999, is reported in one error line
/// and also read as nothing, so that the next claim writes a good value again.
std::optional<platform::Ticks> readStoredTime(std::string_view key);
/// Writes `utc` under `key` with the given kind (the store is not saved here).
void writeStoredTime(std::string_view key, platform::Ticks utc, platform::DateKind kind);

/// The device's local wall-clock ticks of a UTC instant.
platform::Ticks toLocal(platform::Ticks utc);

/// A countdown text held in place, so that the per-second update allocates nothing.
struct CountdownText {
    char buffer[32] = {};
    size_t size = 0;
    std::string_view view() const { return {buffer, size}; }
};

/// "HH:MM:SS" from the hours, minutes and seconds components of `remaining` (days are not
/// shown, so a remainder past a day wraps). A remainder of exactly a whole second shows the
/// second below, so that a fresh 24-hour wait reads 23:59:59, not 00:00:00.
CountdownText countdownHms(platform::Ticks remaining);
/// "MM:SS" from the minutes and seconds components, as `countdownHms`.
CountdownText countdownMs(platform::Ticks remaining);

}  // namespace casino
