/*
 * Registers the more-or-less dice as a GameEntry: the scene builder, a visitor over the shared
 * state, and the odds game for that scene.
 */
#include "games/sevendice/entry.h"

#include "games/sevendice/names.h"
#include "games/sevendice/odds.h"
#include "games/sevendice/scene.h"
#include "games/sevendice/state.h"

namespace casino::sevendice {

GameEntry entry() {
    return {
        .scenes = {{kScene, buildScene}},
        .forEachShared = [](SharedSink& sink) { forEachShared(sink); },
        .odds = {{oddsGame, kScene}},
    };
}

}  // namespace casino::sevendice
