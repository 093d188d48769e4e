/*
 * Hands the game's scene builder, its class-level state and its odds model to the program as one
 * value.
 */
#include "games/computer/entry.h"

#include "games/computer/names.h"
#include "games/computer/odds.h"
#include "games/computer/scene.h"
#include "games/computer/state.h"

namespace casino::computer {

GameEntry entry() {
    return {
        .scenes = {{kScene, buildScene}},
        .forEachShared = [](SharedSink& sink) { forEachShared(sink); },
        .odds = {{oddsGame, kScene}},
    };
}

}  // namespace casino::computer
