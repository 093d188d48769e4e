#include "games/crash/odds.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

namespace casino::crash {

namespace {

constexpr int64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

/// The float nearest to cents / 100, ties to even, as a correct parse of the text gives.
/// Dividing in double and narrowing can round twice, so the neighbours are compared exactly
/// (a float times 100 is exact in double).
float centsToFloat(int64_t cents) {
    const double target = static_cast<double>(cents);
    float best = static_cast<float>(target / 100.0);
    const float candidates[] = {std::nextafter(best, -INFINITY), std::nextafter(best, INFINITY)};
    double bestErr = std::fabs(static_cast<double>(best) * 100.0 - target);
    for (float c : candidates) {
        const double err = std::fabs(static_cast<double>(c) * 100.0 - target);
        if (err < bestErr) {
            best = c;
            bestErr = err;
        }
    }
    return best;
}

}  // namespace

float roundCrashPoint(float myx) {
    if (!std::isfinite(myx) || myx == 0) return myx;
    const bool negative = myx < 0;
    const double d = std::fabs(static_cast<double>(myx));
    // Decimal exponent of the leading digit.
    int e = static_cast<int>(std::floor(std::log10(d)));
    if (e < -3 || e > 9) {
        // Outside what a crash point can be; keep the text route's result without the speed.
        const std::string text = fmt::format("{:.2f}", std::stod(fmt::format("{:.6e}", d)));
        const float v = std::stof(text);
        return negative ? -v : v;
    }
    // Seven significant digits, ties to even on the exact binary value, as "{:.6e}" prints.
    // The scaled value is exact in double for these exponents (a float has 24 bits).
    double scaled = e <= 6 ? d * static_cast<double>(kPow10[6 - e]) : d / static_cast<double>(kPow10[e - 6]);
    double digits = std::nearbyint(scaled);
    if (digits >= 1e7) {  // log10 landed one short, or rounding carried into an eighth digit
        ++e;
        scaled = e <= 6 ? d * static_cast<double>(kPow10[6 - e]) : d / static_cast<double>(kPow10[e - 6]);
        digits = std::nearbyint(scaled);
    } else if (digits < 1e6) {
        --e;
        scaled = e <= 6 ? d * static_cast<double>(kPow10[6 - e]) : d / static_cast<double>(kPow10[e - 6]);
        digits = std::nearbyint(scaled);
    }
    const auto n7 = static_cast<int64_t>(digits);
    // The digits stand for n7 * 10^(e-6); to cents, ties away from zero.
    int64_t cents = 0;
    if (e >= 4) {
        cents = n7 * kPow10[e - 4];
    } else {
        const int64_t div = kPow10[4 - e];
        cents = (n7 + div / 2) / div;
    }
    const float v = centsToFloat(cents);
    return negative ? -v : v;
}

float multiplierShowing(int cents) {
    float v = 1;
    for (int steps = 0; steps < 10'000'000; ++steps) {
        v = climbStep(v);
        if (std::nearbyint(static_cast<double>(v) * 100.0) >= cents) return v;
    }
    return 0;
}

namespace {

constexpr double kLowestCashOut = 1.02;
constexpr double kHighestCashOut = 100000;

float targetOf(const odds::Options& o) {
    const double m = odds::realOption(o, "cashout", kLowestCashOut, kHighestCashOut);
    const auto cents = static_cast<int>(std::lround(m * 100));
    const float v = multiplierShowing(cents);
    if (std::nearbyint(static_cast<double>(v) * 100.0) != cents)
        throw std::invalid_argument(fmt::format("--cashout {} is not a multiplier the climb shows", m));
    return v;
}

}  // namespace

odds::Game oddsGame() {
    odds::Game g;
    g.name = "crash";
    g.title = "Crash";
    g.options = {{"cashout", "2.00", "cash out when the label shows this multiplier (from 1.02)"}};
    g.makeRound = [](const odds::Options& o) -> odds::RoundFn {
        const float at = targetOf(o);
        const double pay = at;
        return [at, pay](odds::FastRng& rng) {
            const CrashPoint p = drawCrashPoint(rng);
            // The label showed xM after the step; the rocket is still flying if that step
            // did not reach the crash point.
            return odds::Round{1, explodesAt(at, p.x) ? 0.0 : pay};
        };
    };
    g.exact = [](const odds::Options& o) -> std::optional<double> {
        const float at = targetOf(o);
        // The smallest crash point in cents that lets the step at `at` pass...
        int64_t cents = static_cast<int64_t>(std::floor(static_cast<double>(at) * 100.0));
        while (!(at < centsToFloat(cents)))
            ++cents;
        // ...is reached by every drawn myx from half a cent below it, and 1/(r - 1) >= t has
        // chance 1/t for r uniform in [1, 2]; 3 rounds in 100 are forced to 1.01.
        const double t = (static_cast<double>(cents) - 0.5) / 100.0;
        return (1.0 - kForcedCrashes / 100.0) * static_cast<double>(at) / t;
    };
    return g;
}

}  // namespace casino::crash
