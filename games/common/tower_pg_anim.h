#pragma once
// The play panel's animator of the grid games: follows the running round of Mines or of
// Tower, whichever scene the lobby entered last.

#include "platform/anim.h"
#include "platform/scene.h"

namespace casino {

class TowerPGAnim final : public platform::Component {
public:
    /// The scene numbers whose round flag the panel follows.
    static constexpr int kTowerLvl = 1;
    static constexpr int kMinesLvl = 15;

    // Scene data: the round flags (the builder wires the one of its game; a game folder
    // never reaches into another one).
    const bool* minesRunning = nullptr;  ///< `BombGenerator.GameStarting`
    const bool* towerRunning = nullptr;  ///< `LogicsTower.isstarting`

    platform::Animator* Anim = nullptr;  ///< own animator (taken at start-up), bool "GameStart"

    void start() override;
    void update() override;
};

/// The play panel's animator, as both grid games build it: "Idle", and "Game" (the take
/// button pulsing) while the bool "GameStart" is set.
platform::Animator& addPlayPanelAnimator(platform::GameObject& playPanel);

}  // namespace casino
