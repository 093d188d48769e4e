/*
 * Models one game for the odds runner in two ways: as a drawn round and as an exact mean over
 * every pair of numbers. Both turn the option into a choice value first, so an unknown word throws
 * before a number is drawn, and both settle through the same function.
 */
#include "games/computer/odds.h"

#include <stdexcept>
#include <string>

#include "games/computer/rules.h"

namespace casino::computer {

namespace {

int32_t choiceOption(const odds::Options& o) {
    const auto it = o.find("choice");
    const std::string v = it == o.end() ? std::string() : it->second;
    if (v == "more") return kMore;
    if (v == "less") return kLess;
    if (v == "eq") return kEqual;
    if (v == "odd") return kOdd;
    if (v == "even") return kEven;
    throw std::invalid_argument("--choice takes more, less, eq, odd or even, not \"" + v + "\"");
}

}  // namespace

odds::Game oddsGame() {
    odds::Game g;
    g.name = "computer";
    g.title = "Computer";
    g.options = {{"choice", "more", "the bet on the second number: more, less, eq, odd or even"}};
    g.makeRound = [](const odds::Options& o) -> odds::RoundFn {
        const int32_t butt = choiceOption(o);
        // Holds the parsed choice by value, so the option is read once and not in each round.
        return [butt](odds::FastRng& rng) {
            // Only the last draw of each roll stands; the ones before it are only shown.
            const int32_t first = rollNumber(rng);
            const int32_t second = rollNumber(rng);
            return odds::Round{1, settle(butt, first, second, lessMultiplier(first), moreMultiplier(first))};
        };
    };
    g.exact = [](const odds::Options& o) -> std::optional<double> {
        const int32_t butt = choiceOption(o);
        double sum = 0;
        for (int32_t a = kLowest; a <= kHighest; ++a)
            for (int32_t b = kLowest; b <= kHighest; ++b)
                sum += settle(butt, a, b, lessMultiplier(a), moreMultiplier(a));
        // The loops visit 99 * 99 = 9801 equally likely pairs; kHighest equals the count of
        // numbers only because kLowest is 1.
        constexpr double kPairs = double(kHighest) * double(kHighest);
        return sum / kPairs;
    };
    return g;
}

}  // namespace casino::computer
