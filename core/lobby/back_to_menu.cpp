/*
 * Takes the player from a game scene back to the lobby, by back key or button, both through
 * `returnToLobby`.
 */
#include "core/lobby/back_to_menu.h"

#include "core/kit/info_panel.h"
#include "core/kit/kit.h"
#include "core/wallet/bet_tower.h"
#include "platform/engine.h"

namespace casino {

void returnToLobby() {
    BetTower::shared.betTower = 0;
    platform::engine().loadScene("Main");
}

void BackToMenu::start() { platform::engine().screen.targetFrameRate = 300; }

void BackToMenu::update() {
    auto& e = platform::engine();
    // An open panel uses up the press, so leaving the scene takes another one.
    if (infoPanel && infoPanel->closeOnBack()) return;
    if (e.runtimePlatform == platform::RuntimePlatform::Android && e.input.backKey()) returnToLobby();
}

// Fetched once for the press and release tints.
void BackButton::start() { Spr = gameObject().get<platform::SpriteRenderer>(); }

void BackButton::onPress() { kit::holdTint(Spr, true); }

void BackButton::onRelease() { kit::holdTint(Spr, false); }

void BackButton::onTap() { returnToLobby(); }

}  // namespace casino
