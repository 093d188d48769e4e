#pragma once
// Runtime time (scaled, unscaled and real time since start-up, driven by the frame clock),
// the device's UTC and local clocks (which tests can move), and the 64-bit binary
// date-time form used to keep instants in the store across restarts.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

/// The frame clock. Advanced once per frame by the engine; read anywhere.
struct Time {
    double time = 0;                  ///< scaled seconds since start-up
    double unscaledTime = 0;          ///< unscaled seconds since start-up
    double realtimeSinceStartup = 0;  ///< real seconds since start-up (keeps running while paused)
    float deltaTime = 0;              ///< scaled length of the current frame, seconds
    float unscaledDeltaTime = 0;      ///< unscaled length of the current frame, seconds
    float timeScale = 1;              ///< multiplier of scaled time; default 1
    uint64_t frameCount = 0;          ///< frames run so far

    /// Moves every clock by one frame of `dt` real seconds.
    void advance(double dt) { advance(dt, dt); }
    /// One step of a sped-up frame: scaled time moves by a whole frame of `dt`, the unscaled
    /// and real clocks by `realDt`, the step's share of the real frame.
    void advance(double dt, double realDt) {
        unscaledDeltaTime = static_cast<float>(realDt);
        deltaTime = static_cast<float>(dt * timeScale);
        time += dt * timeScale;
        unscaledTime += realDt;
        realtimeSinceStartup += realDt;
        ++frameCount;
    }
};

/// Ticks: units of 100 ns since 0001-01-01 00:00:00 (the binary date-time form's unit).
using Ticks = int64_t;

/// The device clocks. Real by default; `offset` moves both the UTC and local readings
/// (a player changing the phone's clock), without moving runtime time.
class DeviceClock {
public:
    using Clock = std::chrono::system_clock;

    /// Ticks of the current UTC instant, including the offset.
    Ticks utcNow() const;
    /// Ticks of the current local wall-clock time (UTC plus the zone's offset for that instant).
    Ticks localNow() const;

    /// Moves the device clocks by `seconds` (may be negative).
    void move(double seconds) { offset_seconds_ += seconds; }
    /// How far the clocks were moved in total, seconds (what a network time service would show).
    double offsetSeconds() const { return offset_seconds_; }
    /// Fixes the clocks at a given UTC instant (tests); later readings advance with `advance`.
    void freezeAt(Ticks utc) { frozen_ = utc; }
    /// Advances a frozen clock (the harness advances it with each frame).
    void advance(double seconds);
    bool frozen() const { return frozen_.has_value(); }

    /// Offset of local time from UTC at the instant `utc`, in seconds (device time zone).
    static int64_t localOffsetSeconds(Ticks utc);

private:
    double offset_seconds_ = 0;
    std::optional<Ticks> frozen_;
    double frozen_fraction_ = 0;
};

constexpr Ticks kTicksPerSecond = 10'000'000;
/// Ticks of 1970-01-01 00:00:00 UTC.
constexpr Ticks kUnixEpochTicks = 621'355'968'000'000'000;

Ticks ticksFromUnixSeconds(double s);
double unixSecondsFromTicks(Ticks t);

/// The 64-bit binary date-time form: low 62 bits ticks, top two bits the kind.
enum class DateKind { Unspecified = 0, Utc = 1, Local = 2 };

struct BinaryDate {
    Ticks utc_ticks = 0;  ///< the instant, always as UTC ticks
    DateKind kind = DateKind::Utc;
};

/// Encodes an instant. The stored ticks are the instant's UTC ticks for every kind; the kind
/// only says how the value is meant to be shown (a `Local` one in the device's time zone), so a
/// value read back names the same instant whatever zone the device moved to meanwhile.
int64_t toBinary(Ticks utc_ticks, DateKind kind);
/// Decodes into the instant (UTC ticks) and its kind. Local wall-clock ticks, where wanted,
/// are `utc_ticks + DeviceClock::localOffsetSeconds(utc_ticks) * kTicksPerSecond`.
BinaryDate fromBinary(int64_t value);
/// Parses the decimal text of the binary form; nothing for text that is not a 64-bit integer.
std::optional<BinaryDate> parseBinary(const std::string& text);

}  // namespace platform
