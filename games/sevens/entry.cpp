/*
 * Bundles the sevens game into one GameEntry: its scene builder, the visitor of its shared state
 * and its odds.
 */
#include "games/sevens/entry.h"

#include "games/sevens/names.h"
#include "games/sevens/odds.h"
#include "games/sevens/scene.h"
#include "games/sevens/state.h"

namespace casino::sevens {

GameEntry entry() {
    return {
        .scenes = {{kScene, buildScene}},
        .forEachShared = [](SharedSink& sink) { forEachShared(sink); },
        .odds = {{oddsGame, kScene}},
    };
}

}  // namespace casino::sevens
