/*
 * Bundles the scene builder, the walk over shared state and the odds model into one entry, both
 * tables naming kScene.
 */
#include "games/luckycards/entry.h"

#include "games/luckycards/names.h"
#include "games/luckycards/odds.h"
#include "games/luckycards/scene.h"
#include "games/luckycards/state.h"

namespace casino::luckycards {

GameEntry entry() {
    return {
        .scenes = {{kScene, buildScene}},
        .forEachShared = [](SharedSink& sink) { forEachShared(sink); },
        .odds = {{oddsGame, kScene}},
    };
}

}  // namespace casino::luckycards
