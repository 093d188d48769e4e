#pragma once
// The floating win/lose amount: an animated label that shows `BalanceMemory.effectval`.

#include "platform/scene.h"
#include "platform/ui.h"

namespace casino {

class TextEffectLogic final : public platform::Component {
public:
    /// The label inside the animated object (scene data).
    platform::Text* TextEffect = nullptr;

    /// Animation event at the start: shows the amount with "0.00" in the device culture.
    void OnStart();
    /// Animation event at the end: deactivates the object, so the next activation replays.
    void OnEnd();
};

}  // namespace casino
