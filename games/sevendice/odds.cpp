/*
 * Describes the dice game to the odds runner in two ways, by simulated rounds and by an exact sum
 * over the 36 rolls. Both take the choice from the same option and use the same wins() and
 * multiplier().
 */
#include "games/sevendice/odds.h"

#include <stdexcept>

namespace casino::sevendice {

namespace {

int choiceOption(const odds::Options& o) {
    const std::string& c = o.at("choice");
    if (c == "less") return kLess;
    if (c == "seven") return kSeven;
    if (c == "more") return kMore;
    throw std::invalid_argument("--choice must be less, seven or more, not '" + c + "'");
}

}  // namespace

odds::Game oddsGame() {
    odds::Game g;
    g.name = "sevendice";
    g.title = "More-or-less dice";
    g.options = {{"choice", "seven", "less, seven or more"}};
    g.makeRound = [](const odds::Options& o) -> odds::RoundFn {
        // Parsed once per run, so an unknown choice throws before a round is played.
        const int but = choiceOption(o);
        const double pay = static_cast<double>(multiplier(but));
        return [but, pay](odds::FastRng& rng) { return odds::Round{1, wins(but, rollSum(rng).sum()) ? pay : 0}; };
    };
    g.exact = [](const odds::Options& o) -> std::optional<double> {
        const int but = choiceOption(o);
        // The first roll's sums by count of 36; a first 7 is rolled again with 5 in 100,
        // and whatever the second roll gives stands.
        double once = 0;
        for (int a = 1; a <= 6; ++a)
            for (int b = 1; b <= 6; ++b) once += wins(but, a + b) ? 1.0 / 36.0 : 0;
        const double seven = 1.0 / 6.0;
        // A choice winning on 15 of the 36 rolls, none a 7, gets 15/36 + 1/6 * 0.05 * 15/36, about
        // 0.4201; one winning on 7 alone gets 1/6 * 0.95 + 1/6 * 0.05 * 1/6, about 0.1597.
        const double p = (once - (wins(but, 7) ? seven : 0)) + (wins(but, 7) ? seven * 0.95 : 0) + seven * 0.05 * once;
        return p * static_cast<double>(multiplier(but));
    };
    return g;
}

}  // namespace casino::sevendice
