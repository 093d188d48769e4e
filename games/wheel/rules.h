#pragma once
// The colour wheel's rules, shared by the scene and `casino rtp`: the sectors, the colour
// under the pointer at a wheel angle, the speed and time draws, the slow-down steps and the
// payout of a bet.
//
// The wheel has 15 equal sectors of 24 degrees: one green, then red and dark by turns. The
// pointer stands at the top (90 degrees); at wheel angle 0 the green sector lies under it.

#include <array>
#include <cmath>

namespace casino::wheel {

// ---------------------------------------------------------------- sectors

/// `Triangle.color`: the colour under the pointer.
inline constexpr int kColourDark = 1, kColourRed = 2, kColourGreen = 3;
/// `ButtonWheel.betcolor`: the colour bet on.
inline constexpr int kBetRed = 1, kBetDark = 2, kBetGreen = 3;

inline constexpr int kSectors = 15;
inline constexpr float kSectorDegrees = 360.0f / kSectors;
/// Where the pointer stands, degrees counter-clockwise from the right.
inline constexpr float kPointerDegrees = 90;
/// The wheel-local angle at which sector 0 (green) begins: it is centred under the pointer.
inline constexpr float kFirstEdgeDegrees = kPointerDegrees - kSectorDegrees / 2;

/// Sector i's colour: 0 is green, odd ones red, even ones dark.
constexpr int sectorColour(int i) { return i == 0 ? kColourGreen : (i % 2 == 1 ? kColourRed : kColourDark); }

/// The sector under the pointer when the wheel is turned by `wheelDegrees` (counter-clockwise).
inline int sectorUnderPointer(double wheelDegrees) {
    double local = std::fmod(static_cast<double>(kPointerDegrees - kFirstEdgeDegrees) - wheelDegrees, 360.0);
    if (local < 0) local += 360.0;
    const int i = static_cast<int>(local / static_cast<double>(kSectorDegrees));
    return i < kSectors ? i : kSectors - 1;
}

inline int colourUnderPointer(double wheelDegrees) { return sectorColour(sectorUnderPointer(wheelDegrees)); }

// ---------------------------------------------------------------- the spin

/// The full-speed speed: uniform integer in [1000, 5320] degrees per second.
template <class Rng>
int drawSpeed(Rng& rng) {
    return rng.range(1000, 5321);
}

/// The full-speed time: uniform real in [0.5, 4] seconds.
template <class Rng>
float drawTime(Rng& rng) {
    return rng.range(0.5f, 4.0f);
}

struct SlowStep {
    int speed;   ///< degrees per second from this step on
    float wait;  ///< seconds before the next step
};
/// Steps 1 to 11 of the slow-down; step 12 stops the wheel.
inline constexpr std::array<SlowStep, 11> kSlowDown = {{
    {1000, 0.2f},
    {900, 0.25f},
    {800, 0.25f},
    {700, 0.25f},
    {600, 0.25f},
    {500, 0.25f},
    {400, 0.25f},
    {300, 0.25f},
    {200, 0.25f},
    {100, 0.25f},
    {50, 0.25f},
}};

/// Degrees the slow-down turns the wheel (1337.5).
constexpr double slowDownDegrees() {
    double d = 0;
    for (const SlowStep& s : kSlowDown) d += static_cast<double>(s.speed) * static_cast<double>(s.wait);
    return d;
}

/// Where a spin from `start` stops, with the phases turning for exactly their times.
inline double stopAngle(double start, int speed, float time) {
    return start + static_cast<double>(speed) * static_cast<double>(time) + slowDownDegrees();
}

// ---------------------------------------------------------------- the bet

/// The colour under the pointer that a bet wins on.
constexpr int winningColour(int betcolor) {
    return betcolor == kBetRed     ? kColourRed
           : betcolor == kBetDark  ? kColourDark
           : betcolor == kBetGreen ? kColourGreen
                                   : 0;
}

constexpr bool betWins(int betcolor, int colour) { return colour != 0 && winningColour(betcolor) == colour; }

/// 2.1 for red and dark, 14.7 for green.
constexpr float payoutMultiplier(int betcolor) { return betcolor == kBetGreen ? 14.7f : 2.1f; }

/// Share of the wheel in `colour`.
constexpr double share(int colour) {
    int n = 0;
    for (int i = 0; i < kSectors; ++i) n += sectorColour(i) == colour ? 1 : 0;
    return static_cast<double>(n) / kSectors;
}

}  // namespace casino::wheel
