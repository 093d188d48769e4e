/*
 * Sets the title scene's rotation flags at start and loads build index 1 on request.
 */
#include "core/lobby/ui_main.h"

#include "platform/engine.h"

namespace casino {

void UIMain::start() {
    auto& screen = platform::engine().screen;
    screen.autorotateToPortrait = false;
    screen.autorotateToPortraitUpsideDown = false;
}

void UIMain::StartGame() { platform::engine().loadScene(1); }

}  // namespace casino
