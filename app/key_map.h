#pragma once
// The keyboard of the window: which object of each game scene the play key (Space, Enter)
// and the digits tap. One table for every scene, so that no game carries key code of its own.

#include <span>
#include <string_view>

#include "platform/scene.h"

namespace casino::app {

struct SceneKeys {
    std::string_view scene;
    /// What the play key taps: the main button, then what stands in its place while a round
    /// runs (the cash-out), tried in this order.
    std::span<const std::string_view> play;
    /// What digit 1, 2, ... taps: the game's choices, left to right and top row first.
    std::span<const std::string_view> digits;
    /// The choices of a later stage of the round on the same digits (the blackjack hand's
    /// actions after its chips): a digit taps whichever of its two a finger can reach.
    std::span<const std::string_view> laterDigits = {};
    /// Where PLAY and TAKE stand side by side (Mines, Tower): whether a round runs. Then the
    /// play key taps TAKE while it does and PLAY only while it does not, since PLAY in the
    /// middle of a round would stake the next one and give up the picks made so far.
    bool (*roundRunning)() = nullptr;
};

/// Every scene that has keys.
std::span<const SceneKeys> sceneKeys();

/// Puts the key shortcuts of `s` on its objects (a scene without a row gets none).
void addKeyShortcuts(platform::Scene& s);

}  // namespace casino::app
