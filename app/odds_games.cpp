#include "app/odds_games.h"

#include "games/cannon/odds.h"
#include "games/coinflip/odds.h"
#include "games/slot/odds.h"
#include "games/slot/scene/free_spins.h"
#include "games/crash/odds.h"
#include "games/mines/odds.h"
#include "games/tower/odds.h"
#include "games/computer/odds.h"
#include "games/luckycards/odds.h"

namespace casino::app {

const std::vector<odds::Game>& oddsGames() {
    // One line per game.
    static const std::vector<odds::Game> table = {
        coinflip::oddsGame(),
        slot::oddsGameWithFreeSpins(),
        crash::oddsGame(),
        mines::oddsGame(),
        tower::oddsGame(),
        cannon::oddsGame(),
        computer::oddsGame(),
        luckycards::oddsGame(),
    };
    return table;
}

}  // namespace casino::app
