/*
 * Hands over the game's one scene, a visitor for its shared state, and its odds function tied to
 * that scene's name.
 */
#include "games/blackjack/entry.h"

#include "games/blackjack/names.h"
#include "games/blackjack/odds.h"
#include "games/blackjack/scene.h"
#include "games/blackjack/state.h"

namespace casino::blackjack {

GameEntry entry() {
    return {
        .scenes = {{kScene, buildScene}},
        .forEachShared = [](SharedSink& sink) { forEachShared(sink); },
        .odds = {{oddsGame, kScene}},
    };
}

}  // namespace casino::blackjack
