/*
 * Gives the odds table two views of the sevens, a random round and an exact mean, both through the
 * same evaluate().
 */
#include "games/sevens/odds.h"

namespace casino::sevens {

odds::Game oddsGame() {
    odds::Game g;
    g.name = "sevens";
    g.title = "Sevens";
    g.makeRound = [](const odds::Options&) -> odds::RoundFn {
        return [](odds::FastRng& rng) {
            const int f = drawSymbol(rng), s = drawSymbol(rng), t = drawSymbol(rng);
            // The stake is 1, so the multiplier is itself the payout.
            return odds::Round{1, static_cast<double>(evaluate(f, s, t).multiplier)};
        };
    };
    g.exact = [](const odds::Options&) -> std::optional<double> {
        // All 1000 results are equally likely.
        double sum = 0;
        for (int f = 1; f <= kSymbols; ++f)
            for (int s = 1; s <= kSymbols; ++s)
                for (int t = 1; t <= kSymbols; ++t) sum += static_cast<double>(evaluate(f, s, t).multiplier);
        // The divisor is kSymbols cubed, written out, and has to change with it.
        return sum / 1000.0;
    };
    return g;
}

}  // namespace casino::sevens
