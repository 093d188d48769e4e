#include "app/odds_games.h"

#include "games/blackjack/odds.h"
#include "games/cannon/odds.h"
#include "games/coinflip/odds.h"
#include "games/slot/scene/free_spins.h"
#include "games/crash/odds.h"
#include "games/mines/odds.h"
#include "games/tower/odds.h"
#include "games/computer/odds.h"
#include "games/luckycards/odds.h"
#include "games/dice/odds.h"
#include "games/sevens/odds.h"
#include "games/sevendice/odds.h"
#include "games/wheel/odds.h"
#include "games/slot/odds.h"

namespace casino::app {

const std::vector<odds::Game>& oddsGames() {
    // One line per game.
    static const std::vector<odds::Game> table = {
        coinflip::oddsGame(),
        blackjack::oddsGame(),
        crash::oddsGame(),
        mines::oddsGame(),
        tower::oddsGame(),
        cannon::oddsGame(),
        computer::oddsGame(),
        luckycards::oddsGame(),
        dice::oddsGame(),
        dice::oddsSliderGame(),
        dice::oddsLessMoreGame(),
        sevens::oddsGame(),
        sevendice::oddsGame(),
        wheel::oddsGame(),
        slot::oddsGameWithFreeSpins(),
    };
    return table;
}

}  // namespace casino::app
