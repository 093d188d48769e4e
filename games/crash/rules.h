#pragma once
// Crash's rules, shared by the scene and the odds runner: the crash-point draw, the climb's
// single-precision steps with their speed-ups, and when a cash-out is allowed.

#include <cstdint>
#include <limits>

namespace casino::crash {

inline constexpr float kStep = 0.01f;          ///< what one step adds to the multiplier
inline constexpr float kFirstWait = 0.07f;     ///< seconds between the first steps
inline constexpr float kSpeedUp = 0.96f;       ///< the wait's factor at each speed-up
inline constexpr float kFirstSpeedUp = 1.05f;  ///< the multiplier of the first speed-up
inline constexpr float kSpeedUpEvery = 0.05f;  ///< multiplier distance between speed-ups
inline constexpr float kLowest = 1.01f;        ///< the lowest crash point, also the forced one
inline constexpr int kForcedCrashes = 3;       ///< out of 100 rounds crash at the first step
inline constexpr double kFirstCashOut = 1.01;  ///< cash-out needs a multiplier at least this (in double)

/// `myx` rounded to two decimals as the pattern "0.00" writes it and a parse reads it
/// back: from the value's seven significant digits, ties away from zero. Culture plays no
/// part in the value, only in the separator of the text in between.
float roundCrashPoint(float myx);

/// The float nearest to cents / 100, ties to even, as a correct parse of the text gives.
float centsToFloat(int64_t cents);

struct CrashPoint {
    float myx = 1;  ///< as drawn
    float x = 1;    ///< in force: `myx` rounded to cents
};

/// The draw at the start of a climb: a real in [1, 2], then the forced-crash integer.
template <class Rng>
CrashPoint drawCrashPoint(Rng& rng) {
    const float r = rng.range(1.0f, 2.0f);
    const float d = 1.0f - r;
    // -1 / (1 - r); r = 1 gives minus infinity, spelled out rather than divided by zero.
    float myx = d == 0.0f ? -std::numeric_limits<float>::infinity() : -1.0f / d;
    const int n = rng.range(1, 101);
    if (n <= kForcedCrashes || static_cast<double>(myx) < static_cast<double>(1.01)) myx = kLowest;
    return {myx, roundCrashPoint(myx)};
}

/// One step of the climb.
inline float climbStep(float visiblex) { return visiblex + kStep; }

/// The speed-up that follows each step (and the explosion): only exact single-precision
/// equality counts, so it holds at 1.05 .. 4.00 and never later.
inline void speedUpCheck(float visiblex, float& sec, float& nextsec) {
    if (visiblex == nextsec) {
        sec = sec * kSpeedUp;
        nextsec = nextsec + kSpeedUpEvery;
    }
}

/// The rocket explodes before the wait when the multiplier reached the crash point.
inline bool explodesAt(float visiblex, float x) { return visiblex >= x; }

/// A cash-out is taken from the first multiplier at least 1.01 in double precision: the
/// first step's 1.0099999 is below, so x1.02 is the earliest.
inline bool cashOutAllowed(float visiblex) { return static_cast<double>(visiblex) >= kFirstCashOut; }

/// The accumulated multiplier shown as `label` cents ("x2.00" is 200) after the fewest
/// steps, or 0 when the climb never shows it (the step stops adding far above any target).
float multiplierShowing(int cents);

}  // namespace casino::crash
