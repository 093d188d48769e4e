/*
 * Fills the registry record with the slot scenes, a visitor for their shared state and the fruit
 * scene's odds; the scene builders are only named here, not called.
 */
#include "games/slot/entry.h"

#include "games/slot/scene/free_spins.h"
#include "games/slot/scene/names.h"
#include "games/slot/scene/scene.h"
#include "games/slot/scene/slot_manager.h"
#include "games/slot/scene/state.h"
#include "games/slot/scene/themed_scene.h"
#include "games/slot/state.h"

namespace casino::slot {

GameEntry entry() {
    return {
        .scenes =
            {
                {kFruitScene, buildFruitScene},
                {kThemedScene, buildThemedScene, kThemedBuildIndex},
                {kChooserScene, buildChooserScene, SceneEntry::kAfterRoutes},
            },
        .forEachShared =
            [](SharedSink& sink) {
                // Each namespace lists its own state, so dropping either call would hide that part
                // from the sink.
                forEachShared(sink);
                scene::forEachShared(sink);
            },
        .odds = {{oddsGameWithFreeSpins, kFruitScene}},
    };
}

}  // namespace casino::slot
