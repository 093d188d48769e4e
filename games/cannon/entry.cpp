/*
 * Bundles the cannon's scene builder, the visitor of its shared state and its odds model into one
 * game entry.
 */
#include "games/cannon/entry.h"

#include "games/cannon/names.h"
#include "games/cannon/odds.h"
#include "games/cannon/scene.h"
#include "games/cannon/state.h"

namespace casino::cannon {

GameEntry entry() {
    return {
        .scenes = {{kScene, buildScene}},
        .forEachShared = [](SharedSink& sink) { forEachShared(sink); },
        .odds = {{oddsGame, kScene}},
    };
}

}  // namespace casino::cannon
