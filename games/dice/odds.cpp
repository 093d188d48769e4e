#include "games/dice/odds.h"

#include <cmath>
#include <stdexcept>

namespace casino::dice {

namespace {

// The slider holds the chance in [1, 96] as whole numbers; "Less"/"More" take [1, 95].
int sliderChance(const odds::Options& o) { return odds::intOption(o, "chance", 1, 96); }
double lessMoreChance(const odds::Options& o) { return odds::realOption(o, "chance", 1, 95); }

bool sideIsMore(const odds::Options& o) {
    const std::string& side = o.at("side");
    if (side == "less") return false;
    if (side == "more") return true;
    throw std::invalid_argument("--side must be less or more, not '" + side + "'");
}

odds::RoundFn sliderRound(const odds::Options& o) {
    const float chance = static_cast<float>(sliderChance(o));
    const double pay = sliderPayout(chance, 1.0f);
    return [chance, pay](odds::FastRng& rng) {
        return sliderWins(chance, rollSlider(rng)) ? odds::Round{1, pay} : odds::Round{1, 0};
    };
}

odds::RoundFn lessMoreRound(const odds::Options& o) {
    const float chance = static_cast<float>(lessMoreChance(o));
    const bool more = sideIsMore(o);
    // The scene credits the payout less the bet on a win and debits the bet on a loss:
    // as stake and return that is a stake of 1 and a return of the whole payout.
    const double pay = lessMorePayout(chance, 1.0f);
    return [chance, more, pay](odds::FastRng& rng) {
        if (!lessMoreHits(more, chance, rollLessMore(rng))) return odds::Round{1, 0};
        return confirmLessMore(rng) ? odds::Round{1, pay} : odds::Round{1, 0};
    };
}

std::optional<double> sliderExact(const odds::Options& o) {
    const int chance = sliderChance(o);
    // Rolls 1..chance win, each 1 in 103 (chance is at most 96, below the capped 100).
    return static_cast<double>(chance) / 103.0 * static_cast<double>(sliderPayout(static_cast<float>(chance), 1.0f));
}

std::optional<double> lessMoreExact(const odds::Options& o) {
    const double chance = lessMoreChance(o);
    sideIsMore(o);
    // Whole rolls in [1, 100] at most the chance: floor(chance) of them, on either side.
    const double hits = std::floor(chance);
    return hits / 100.0 * 0.97 * static_cast<double>(lessMorePayout(static_cast<float>(chance), 1.0f));
}

const std::vector<odds::Option> kSliderOptions = {{"chance", "50", "the chance slider's value, 1..96"}};
const std::vector<odds::Option> kLessMoreOptions = {{"chance", "50", "the chance text, 1..95"},
                                                    {"side", "less", "less or more"}};

bool modeIsSlider(const odds::Options& o) {
    const std::string& mode = o.at("mode");
    if (mode == "slider") return true;
    if (mode == "lessmore") return false;
    throw std::invalid_argument("--mode must be slider or lessmore, not '" + mode + "'");
}

}  // namespace

odds::Game oddsSliderGame() {
    odds::Game g;
    g.name = "dice-slider";
    g.title = "Dice, slider roll";
    g.options = kSliderOptions;
    g.makeRound = sliderRound;
    g.exact = sliderExact;
    return g;
}

odds::Game oddsLessMoreGame() {
    odds::Game g;
    g.name = "dice-lessmore";
    g.title = "Dice, Less/More";
    g.options = kLessMoreOptions;
    g.makeRound = lessMoreRound;
    g.exact = lessMoreExact;
    return g;
}

odds::Game oddsGame() {
    odds::Game g;
    g.name = "dice";
    g.title = "Dice (slider or Less/More)";
    g.options = {{"mode", "slider", "slider or lessmore"},
                 {"chance", "50", "the chance: 1..96 on the slider, 1..95 for Less/More"},
                 {"side", "less", "less or more (Less/More only)"}};
    g.onlyWith = {{"side", "mode=lessmore"}};
    g.makeRound = [](const odds::Options& o) { return modeIsSlider(o) ? sliderRound(o) : lessMoreRound(o); };
    g.exact = [](const odds::Options& o) { return modeIsSlider(o) ? sliderExact(o) : lessMoreExact(o); };
    return g;
}

}  // namespace casino::dice
