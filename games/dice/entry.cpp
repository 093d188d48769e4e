/*
 * Assembles the registry value afresh on each call; it holds function pointers and a small lambda,
 * so no scene or odds game is built here.
 */
#include "games/dice/entry.h"

#include "games/dice/names.h"
#include "games/dice/odds.h"
#include "games/dice/scene.h"
#include "games/dice/state.h"

namespace casino::dice {

GameEntry entry() {
    return {
        .scenes = {{kScene, buildScene}},
        .forEachShared = [](SharedSink& sink) { forEachShared(sink); },
        .odds =
            {
                {oddsGame, kScene},  // both modes, as the scene opens
                {oddsSliderGame, {}},
                {oddsLessMoreGame, {}},
            },
    };
}

}  // namespace casino::dice
