#include "games/crash/rules.h"

#include <cmath>
#include <cstdint>
#include <string>

#include <fmt/format.h>

namespace casino::crash {

namespace {

constexpr int64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

}  // namespace

// Dividing in double and narrowing can round twice, so the neighbours are compared exactly
// (a float times 100 is exact in double).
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

}  // namespace casino::crash
