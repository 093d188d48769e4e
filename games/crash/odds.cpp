#include "games/crash/odds.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

namespace casino::crash {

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
        while (!(at < centsToFloat(cents))) ++cents;
        // ...is reached by every drawn myx from half a cent below it, and 1/(r - 1) >= t has
        // chance 1/t for r uniform in [1, 2]; 3 rounds in 100 are forced to 1.01.
        const double t = (static_cast<double>(cents) - 0.5) / 100.0;
        return (1.0 - kForcedCrashes / 100.0) * static_cast<double>(at) / t;
    };
    return g;
}

}  // namespace casino::crash
