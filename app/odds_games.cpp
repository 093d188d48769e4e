#include "app/odds_games.h"

#include "games/coinflip/odds.h"
#include "games/slot/odds.h"
#include "games/slot/scene/free_spins.h"

namespace casino::app {

const std::vector<odds::Game>& oddsGames() {
    // One line per game.
    static const std::vector<odds::Game> table = {
        coinflip::oddsGame(),
        slot::oddsGameWithFreeSpins(),
    };
    return table;
}

}  // namespace casino::app
