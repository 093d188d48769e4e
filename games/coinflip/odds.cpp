#include "games/coinflip/odds.h"

#include <cmath>

namespace casino::coinflip {

namespace {

// Past 60 calls the chance of getting there is below 1e-18: no run would see one.
int callsOption(const odds::Options& o) { return odds::intOption(o, "calls", 0, 60); }

}  // namespace

odds::Game oddsGame() {
    odds::Game g;
    g.name = "coinflip";
    g.title = "Coin flip";
    g.options = {{"calls", "1", "take after this many right calls (0 = take at once)"}};
    g.makeRound = [](const odds::Options& o) -> odds::RoundFn {
        const int calls = callsOption(o);
        const double pay = multiplierAfter(calls);
        return [calls, pay](odds::FastRng& rng) {
            // By symmetry clip 1 stands for the clip that lands on the call.
            for (int i = 0; i < calls; ++i)
                if (drawFlipClip(rng) != 1) return odds::Round{1, 0};
            return odds::Round{1, pay};
        };
    };
    g.exact = [](const odds::Options& o) -> std::optional<double> {
        const int calls = callsOption(o);
        return std::ldexp(static_cast<double>(multiplierAfter(calls)), -calls);
    };
    return g;
}

}  // namespace casino::coinflip
