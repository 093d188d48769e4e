/*
 * Registers mines as a GameEntry: the scene builder, a visitor over the shared state, and the odds
 * game tied to that scene.
 */
#include "games/mines/entry.h"

#include "games/mines/names.h"
#include "games/mines/odds.h"
#include "games/mines/scene.h"
#include "games/mines/state.h"

namespace casino::mines {

GameEntry entry() {
    return {
        .scenes = {{kScene, buildScene}},
        .forEachShared = [](SharedSink& sink) { forEachShared(sink); },
        .odds = {{oddsGame, kScene}},
    };
}

}  // namespace casino::mines
