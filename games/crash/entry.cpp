/*
 * Hands the scene builder, the shared-state visitor and the odds game to the caller in one
 * GameEntry value.
 */
#include "games/crash/entry.h"

#include "games/crash/names.h"
#include "games/crash/odds.h"
#include "games/crash/scene.h"
#include "games/crash/state.h"

namespace casino::crash {

GameEntry entry() {
    return {
        .scenes = {{kScene, buildScene}},
        .forEachShared = [](SharedSink& sink) { forEachShared(sink); },
        .odds = {{oddsGame, kScene}},
    };
}

}  // namespace casino::crash
