#pragma once
// The two ways back from a game scene to the lobby: the back key and the visible button.

#include "platform/scene.h"
#include "platform/ui.h"

namespace casino {

namespace kit {
class InfoPanel;
}

/// The back key of every scene that returns to the lobby.
class BackToMenu final : public platform::Component {
public:
    kit::InfoPanel* infoPanel = nullptr;  ///< closed by the back key before it leaves the scene

    void start() override;   // target frame rate 300
    void update() override;  // Android back key held: bet 0, load "Main"
};

/// The visible back button of a game scene: the back key's effect, on every platform.
class BackButton final : public platform::Component {
public:
    platform::SpriteRenderer* Spr = nullptr;

    void start() override;
    void onPress() override;
    void onRelease() override;
    void onTap() override;
};

/// Leaves a game scene for the lobby: clears the bet and loads "Main".
void returnToLobby();

}  // namespace casino
