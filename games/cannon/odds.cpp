#include "games/cannon/odds.h"

#include <cmath>

#include "games/cannon/rules.h"

namespace casino::cannon {

namespace {

int bombsOption(const odds::Options& o) { return odds::intOption(o, "bombs", 1, 3); }
// With three bombs 30 safe shots in a row come once in 1e18 rounds; no run sees more.
int shotsOption(const odds::Options& o) { return odds::intOption(o, "shots", 0, 30); }

}  // namespace

odds::Game oddsGame() {
    odds::Game g;
    g.name = "cannon";
    g.title = "Pirate cannon";
    g.options = {{"bombs", "2", "bombs among the four targets (1..3)"},
                 {"shots", "1", "take after this many safe shots (0 = take at once)"}};
    g.makeRound = [](const odds::Options& o) -> odds::RoundFn {
        const int bombs = bombsOption(o);
        const int shots = shotsOption(o);
        const double pay = multiplierAfter(bombs, shots);
        return [bombs, shots, pay](odds::FastRng& rng) {
            // Every shot draws afresh, so which target the player picks does not matter.
            constexpr int32_t kAim = 1;
            for (int i = 0; i < shots; ++i)
                if (isBomb(drawBombs(rng, bombs), kAim)) return odds::Round{1, 0};
            return odds::Round{1, pay};
        };
    };
    g.exact = [](const odds::Options& o) -> std::optional<double> {
        const int bombs = bombsOption(o);
        const int shots = shotsOption(o);
        const double survive = (4.0 - bombs) / 4.0;
        return static_cast<double>(multiplierAfter(bombs, shots)) * std::pow(survive, shots);
    };
    return g;
}

}  // namespace casino::cannon
