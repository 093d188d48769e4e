#pragma once
// The colour wheel's rules, shared by the scene and `casino rtp`: the sectors, the colour
// under the pointer at a wheel angle, the speed and time draws, the slow-down steps and the
// payout of a bet.
//
// The wheel has 15 equal sectors of 24 degrees: one green, then red and dark by turns. The
// pointer stands at the top (90 degrees); at wheel angle 0 the green sector lies under it.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>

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

// ---------------------------------------------------------------- the frames of a spin

/// One frame's turn, as the wheel makes it: the angle is kept within one turn, so that it
/// keeps its precision over any number of spins.
inline float turnFrame(float angle, float dt, int speed) {
    return std::fmod(angle + dt * static_cast<float>(speed), 360.0f);
}

/// A spin's phases, each a run of frames at one speed: the frame that draws (still at the
/// speed the wheel had), the drawn speed for the drawn time, then the slow-down's steps.
inline constexpr int kPhases = 2 + static_cast<int>(kSlowDown.size());

/// Phase `p`'s speed, with `before` the speed the wheel had when the spin began.
constexpr int phaseSpeed(int p, int before, int drawn) {
    return p == 0 ? before : p == 1 ? drawn : kSlowDown[static_cast<size_t>(p - 2)].speed;
}
/// The timed wait that ends phase `p` (1 and on; the draw frame is one frame).
constexpr double phaseWait(int p, float drawnTime) {
    return static_cast<double>(p == 1 ? drawnTime : kSlowDown[static_cast<size_t>(p - 2)].wait);
}
/// Whether the wheel can be turning at `speed` when a spin begins: standing (0), at a
/// slow-down step's speed, or at a drawn one (a spin left before it stopped).
constexpr bool aWheelSpeed(int speed) {
    if (speed == 0 || (speed >= 1000 && speed <= 5320)) return true;
    for (const SlowStep& s : kSlowDown)
        if (s.speed == speed) return true;
    return false;
}

/// What the frames of one spin were: per phase their number, their summed time and the last
/// one's length. The scene adds each frame as it turns, so a record of the spin says how far
/// the frames, not only the draws, turned the wheel.
struct SpinFrames {
    struct Phase {
        int frames = 0;
        double seconds = 0;
        float last = 0;
    };
    std::array<Phase, kPhases> phases{};
    float dt = 0;       ///< the first frame's length
    bool fixed = true;  ///< every frame had the first one's length
    int at = 0;         ///< the phase being turned

    void add(float frameDt) {
        if (phases[0].frames == 0) dt = frameDt;
        fixed = fixed && frameDt == dt;
        Phase& p = phases[static_cast<size_t>(at)];
        ++p.frames;
        p.seconds += static_cast<double>(frameDt);
        p.last = frameDt;
    }
    void next() {
        if (at + 1 < kPhases) ++at;
    }
};

/// The longest frame the game runs: the window and the browser cut a longer one (a stall, a
/// tab in the background) to this, so that the game does not fast-forward.
inline constexpr double kLongestFrame = 0.1;

/// Whether a phase of `frames` frames summing `seconds`, the last `last` long, is the run of
/// frames a timed wait of `wait` seconds gives: the routine wakes on the first frame whose
/// clock has reached the wait, give or take the scheduler's rounding. `slack` covers the
/// clocks' own rounding (the frame clock sums doubles, the frame length is a float).
inline bool framesFitWait(int frames, double seconds, double last, double wait, double slack) {
    constexpr double kSchedulerEpsilon = 1e-6;
    // A float frame length of 0.1 s is a little over it.
    constexpr double kFloatFrame = kLongestFrame * (1 + 0x1p-23);
    if (frames < 1 || !(last > 0) || last > seconds + slack || last > kFloatFrame ||
        seconds > frames * kFloatFrame + slack)
        return false;
    return seconds + kSchedulerEpsilon + slack >= wait && seconds - last + kSchedulerEpsilon - slack < wait;
}

/// How far the float turning of frames summing `turned` degrees (speed × time over all
/// phases) over `frames` frames can stray from the exact sum: half a float step for each
/// product and each addition.
inline double turningTolerance(double turned, int frames) { return (2 * turned + 360.0 * frames) * 0x1p-24 + 1e-9; }

/// How far, in degrees, the pointer stands from the nearest sector edge at `wheelDegrees`.
inline double edgeDistance(double wheelDegrees) {
    double local = std::fmod(static_cast<double>(kPointerDegrees - kFirstEdgeDegrees) - wheelDegrees, 360.0);
    if (local < 0) local += 360.0;
    const double into = std::fmod(local, static_cast<double>(kSectorDegrees));
    return std::min(into, static_cast<double>(kSectorDegrees) - into);
}

// ---------------------------------------------------------------- the bet

/// The colour under the pointer that a bet wins on.
constexpr int winningColour(int betcolor) {
    return betcolor == kBetRed     ? kColourRed
           : betcolor == kBetDark  ? kColourDark
           : betcolor == kBetGreen ? kColourGreen
                                   : 0;
}

/// The bet's word in a round's record.
constexpr std::string_view betName(int betcolor) {
    return betcolor == kBetRed ? "red" : betcolor == kBetDark ? "dark" : betcolor == kBetGreen ? "green" : "";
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
