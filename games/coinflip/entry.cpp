/*
 * Gathers the coin flip's scene builder, shared-state visitor and odds into the one GameEntry
 * value that describes the game.
 */
#include "games/coinflip/entry.h"

#include "games/coinflip/names.h"
#include "games/coinflip/odds.h"
#include "games/coinflip/scene.h"
#include "games/coinflip/state.h"

namespace casino::coinflip {

GameEntry entry() {
    return {
        .scenes = {{kScene, buildScene}},
        .forEachShared = [](SharedSink& sink) { forEachShared(sink); },
        .odds = {{oddsGame, kScene}},
    };
}

}  // namespace casino::coinflip
