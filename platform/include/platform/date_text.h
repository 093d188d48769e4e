#pragma once
// Dates as text: reading a date and time written by a server or in a culture's own form, and
// the one form the log shows them in.

#include <optional>
#include <string>
#include <string_view>

#include "platform/time.h"

namespace platform {

/// Reads a date and time into UTC ticks. Accepts ISO 8601 ("2026-12-23T11:04:04.123456+00:00",
/// with or without fraction, with "Z", an offset, or none, which counts as UTC) and the short
/// and medium date-time forms of `culture` (a BCP 47 tag, read as UTC). Nothing for anything
/// else, including text longer than 64 characters.
std::optional<Ticks> parseDateTime(std::string_view text, const std::string& culture);

/// "2026-12-23 11:04:04" (UTC, whole seconds).
std::string formatDateTime(Ticks utc);
/// "2026-12-23T11:04:04.123456+00:00", the form a world-time service replies with.
std::string isoUtc(Ticks utc);

}  // namespace platform
