/*
 * Bundles the tower's scene builder, its shared-state visitor and its odds game into the one
 * `GameEntry` value returned here.
 */
#include "games/tower/entry.h"

#include "games/tower/names.h"
#include "games/tower/odds.h"
#include "games/tower/scene.h"
#include "games/tower/state.h"

namespace casino::tower {

GameEntry entry() {
    return {
        .scenes = {{kScene, buildScene}},
        .forEachShared = [](SharedSink& sink) { forEachShared(sink); },
        .odds = {{oddsGame, kScene}},
    };
}

}  // namespace casino::tower
