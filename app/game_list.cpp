/*
 * Gathers the games' registry entries into one vector, which scene registration and the walk over
 * the shared state go through in this order.
 */
#include "app/game_list.h"

#include "games/blackjack/entry.h"
#include "games/cannon/entry.h"
#include "games/coinflip/entry.h"
#include "games/computer/entry.h"
#include "games/crash/entry.h"
#include "games/dice/entry.h"
#include "games/luckycards/entry.h"
#include "games/mines/entry.h"
#include "games/sevendice/entry.h"
#include "games/sevens/entry.h"
#include "games/slot/entry.h"
#include "games/tower/entry.h"
#include "games/wheel/entry.h"

namespace casino::app {

// The vector is built on the first call and lives until exit, so callers may keep references to
// its entries.
const std::vector<GameEntry>& gameList() {
    // One line per game.
    static const std::vector<GameEntry> list = {
        coinflip::entry(),  blackjack::entry(), crash::entry(),      mines::entry(), tower::entry(),
        cannon::entry(),    computer::entry(),  luckycards::entry(), dice::entry(),  sevens::entry(),
        sevendice::entry(), wheel::entry(),     slot::entry(),
    };
    return list;
}

}  // namespace casino::app
