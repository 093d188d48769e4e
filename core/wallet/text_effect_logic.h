#pragma once
// The floating win/lose amount: an animated label that shows `BalanceMemory.effectval`.

#include <string_view>

#include "platform/scene.h"
#include "platform/ui.h"

namespace casino {

class TextEffectLogic final : public platform::Component {
public:
    /// The label inside the animated object (scene data).
    platform::Text* TextEffect = nullptr;
    /// Put before the amount: "+" on a win, the minus sign on a loss, so that the colour is
    /// not the only thing that tells them apart. Empty: the amount alone.
    std::string_view sign;
    /// The other floating amount at the same place (may be null): hidden when this one starts,
    /// so that a win shown after its stake's loss text does not lie over it.
    platform::GameObject* other = nullptr;

    /// Animation event at the start: shows the amount with "0.00" in the device culture.
    void OnStart();
    /// Animation event at the end: deactivates the object, so the next activation replays.
    void OnEnd();
};

}  // namespace casino
