/*
 * Bundles the colour wheel's scene builder, shared state visitor and odds game into the single
 * entry it returns.
 */
#include "games/wheel/entry.h"

#include "games/wheel/names.h"
#include "games/wheel/odds.h"
#include "games/wheel/scene.h"
#include "games/wheel/state.h"

namespace casino::wheel {

GameEntry entry() {
    return {
        .scenes = {{kScene, buildScene}},
        .forEachShared = [](SharedSink& sink) { forEachShared(sink); },
        .odds = {{oddsGame, kScene}},
    };
}

}  // namespace casino::wheel
