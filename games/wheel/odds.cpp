#include "games/wheel/odds.h"

#include <memory>
#include <stdexcept>

namespace casino::wheel {

namespace {

int colorOption(const odds::Options& o) {
    const std::string& c = o.at("color");
    if (c == "red") return kBetRed;
    if (c == "dark") return kBetDark;
    if (c == "green") return kBetGreen;
    throw std::invalid_argument("--color must be red, dark or green, not '" + c + "'");
}

}  // namespace

odds::Game oddsGame() {
    odds::Game g;
    g.name = "wheel";
    g.title = "Colour wheel";
    g.options = {{"color", "red", "red, dark or green"}};
    g.makeRound = [](const odds::Options& o) -> odds::RoundFn {
        const int bet = colorOption(o);
        const double pay = static_cast<double>(payoutMultiplier(bet));
        // The wheel is never reset: each spin starts where the last one stopped.
        auto angle = std::make_shared<double>(0.0);
        return [bet, pay, angle](odds::FastRng& rng) {
            const int speed = drawSpeed(rng);
            const float time = drawTime(rng);
            *angle = std::fmod(stopAngle(*angle, speed, time), 360.0);
            return odds::Round{1, betWins(bet, colourUnderPointer(*angle)) ? pay : 0};
        };
    };
    g.exact = [](const odds::Options& o) -> std::optional<double> {
        // A spin turns the wheel by an amount that does not depend on where it starts and
        // that has a density spread over many turns; carried from spin to spin, the stop
        // angle settles to uniform, so each colour comes up with its share of the circle.
        const int bet = colorOption(o);
        return share(winningColour(bet)) * static_cast<double>(payoutMultiplier(bet));
    };
    return g;
}

}  // namespace casino::wheel
