/*
 * Describes the tower to the odds runner in two ways, a simulated round and a closed formula. Both
 * read the options with the same bounds and pay through `cashOut`, so their results can be
 * compared.
 */
#include "games/tower/odds.h"

#include <cmath>

namespace casino::tower {

odds::Game oddsGame() {
    odds::Game g;
    g.name = "tower";
    g.title = "Tower";
    g.options = {{"bombs", "2", "bombs per row: 1 .. 4"},
                 {"rows", "1", "rows cleared before the take (0 = take at once)"}};
    g.makeRound = [](const odds::Options& o) -> odds::RoundFn {
        const int bombs = odds::intOption(o, "bombs", 1, kMaxBombs);
        const int rows = odds::intOption(o, "rows", 0, kRows);
        const double pay = cashOut(1.0f, bombs, rows);
        return [bombs, rows, pay](odds::FastRng& rng) {
            // The row is drawn at the tap, so which cell is tapped does not matter.
            for (int k = 0; k < rows; ++k)
                if (isBomb(drawRow(rng, bombs), 1)) return odds::Round{1, 0};
            return odds::Round{1, pay};
        };
    };
    g.exact = [](const odds::Options& o) -> std::optional<double> {
        const int bombs = odds::intOption(o, "bombs", 1, kMaxBombs);
        const int rows = odds::intOption(o, "rows", 0, kRows);
        // Rows are drawn independently, so their chances multiply: 2 bombs and 2 rows give 0.6 *
        // 0.6 = 0.36, and times 2.69 that returns 0.9684 per unit staked.
        const double safe = std::pow(static_cast<double>(kRowCells - bombs) / kRowCells, rows);
        return safe * static_cast<double>(cashOut(1.0f, bombs, rows));
    };
    return g;
}

}  // namespace casino::tower
