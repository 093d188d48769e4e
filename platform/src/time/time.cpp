#include "platform/time.h"

#include <charconv>
#include <cmath>
#include <ctime>

namespace platform {

namespace {

constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;
constexpr uint64_t kKindShift = 62;
// The tick count one past the largest representable: a negative stored value wraps below it.
constexpr Ticks kTicksCeiling = static_cast<Ticks>(uint64_t{1} << 62);
constexpr Ticks kTicksPerDay = 86'400 * kTicksPerSecond;

Ticks system_now_ticks() {
    const auto since =
        std::chrono::duration_cast<std::chrono::nanoseconds>(DeviceClock::Clock::now().time_since_epoch());
    return kUnixEpochTicks + since.count() / 100;
}

}  // namespace

Ticks ticksFromUnixSeconds(double s) {
    return kUnixEpochTicks + static_cast<Ticks>(std::llround(s * static_cast<double>(kTicksPerSecond)));
}

double unixSecondsFromTicks(Ticks t) {
    const Ticks d = t - kUnixEpochTicks;
    // Split so that whole seconds stay exact in the double.
    return static_cast<double>(d / kTicksPerSecond) +
           static_cast<double>(d % kTicksPerSecond) / static_cast<double>(kTicksPerSecond);
}

Ticks DeviceClock::utcNow() const {
    const Ticks base = frozen_ ? *frozen_ : system_now_ticks();
    const double extra = (offset_seconds_ + (frozen_ ? frozen_fraction_ : 0.0)) * static_cast<double>(kTicksPerSecond);
    return base + static_cast<Ticks>(std::llround(extra));
}

Ticks DeviceClock::localNow() const {
    const Ticks utc = utcNow();
    return utc + localOffsetSeconds(utc) * kTicksPerSecond;
}

void DeviceClock::advance(double seconds) {
    if (!frozen_) return;
    // Whole ticks go into the frozen instant, the rest accumulates, so 1/60 s frames do not drift.
    frozen_fraction_ += seconds;
    const double whole = std::trunc(frozen_fraction_ * static_cast<double>(kTicksPerSecond));
    *frozen_ += static_cast<Ticks>(whole);
    frozen_fraction_ -= whole / static_cast<double>(kTicksPerSecond);
}

int64_t DeviceClock::localOffsetSeconds(Ticks utc) {
    const double unix_s = std::floor(unixSecondsFromTicks(utc));
    // Outside time_t's comfortable range the zone rules are meaningless anyway.
    if (!(unix_s > -1e15 && unix_s < 1e15)) return 0;
    const std::time_t t = static_cast<std::time_t>(unix_s);
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr) return 0;
    return static_cast<int64_t>(tm.tm_gmtoff);
}

int64_t toBinary(Ticks utc_ticks, DateKind kind) {
    Ticks stored = utc_ticks;
    if (stored < 0) stored += kTicksCeiling;
    const uint64_t bits = (static_cast<uint64_t>(stored) & kTicksMask) | (static_cast<uint64_t>(kind) << kKindShift);
    return static_cast<int64_t>(bits);
}

BinaryDate fromBinary(int64_t value) {
    const uint64_t bits = static_cast<uint64_t>(value);
    BinaryDate d;
    d.utc_ticks = static_cast<Ticks>(bits & kTicksMask);
    const uint64_t kind = bits >> kKindShift;
    d.kind = kind == 1 ? DateKind::Utc : kind == 2 ? DateKind::Local : DateKind::Unspecified;
    // A local time in the first day, east of Greenwich, is before 0001-01-01 in UTC: its
    // stored ticks wrapped below the ceiling.
    if (d.kind == DateKind::Local && d.utc_ticks > kTicksCeiling - kTicksPerDay) d.utc_ticks -= kTicksCeiling;
    return d;
}

std::optional<BinaryDate> parseBinary(const std::string& text) {
    int64_t v = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(first, last, v);
    if (ec != std::errc{} || ptr != last || first == last) return std::nullopt;
    return fromBinary(v);
}

}  // namespace platform
