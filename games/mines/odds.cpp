#include "games/mines/odds.h"

#include <stdexcept>
#include <string>

namespace casino::mines {

namespace {

int bombsOption(const odds::Options& o) {
    const int b = odds::intOption(o, "bombs", 3, 24);
    if (ladderFor(b).size == 0) throw std::invalid_argument("--bombs must be 3, 5, 10 or 24");
    return b;
}

int picksOption(const odds::Options& o, const Ladder& l) { return odds::intOption(o, "picks", 1, l.size); }

/// C(n, k) as a double; the field is small enough for it to be exact.
double choose(int n, int k) {
    if (k < 0 || k > n) return 0;
    double r = 1;
    for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
    return r;
}

}  // namespace

odds::Game oddsGame() {
    odds::Game g;
    g.name = "mines";
    g.title = "Mines";
    g.options = {{"bombs", "3", "bombs on the field: 3, 5, 10 or 24"},
                 {"picks", "1", "cells opened before the take (1 .. 25 - bombs)"}};
    g.makeRound = [](const odds::Options& o) -> odds::RoundFn {
        const Ladder l = ladderFor(bombsOption(o));
        const int picks = picksOption(o, l);
        return [l, picks](odds::FastRng& rng) {
            int bombs[kCells];
            placeBombs(rng, l.bombs, bombs);
            // The bombs are a uniform set, so opening cells 1 .. K is as good as any order.
            for (int i = 0; i < l.bombs; ++i)
                if (bombs[i] <= picks) return odds::Round{1, 0};
            return odds::Round{1, static_cast<double>(cashOut(1.0f, l, picks))};
        };
    };
    g.exact = [](const odds::Options& o) -> std::optional<double> {
        const Ladder l = ladderFor(bombsOption(o));
        const int picks = picksOption(o, l);
        const double safe = choose(kCells - picks, l.bombs) / choose(kCells, l.bombs);
        return safe * static_cast<double>(cashOut(1.0f, l, picks));
    };
    return g;
}

}  // namespace casino::mines
