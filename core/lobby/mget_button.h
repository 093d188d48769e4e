#pragma once
// The lobby's get-money shortcut.

#include "platform/scene.h"
#include "platform/ui.h"

namespace casino {

/// The get-money shortcut: opens "GetMoney" without touching the lobby's memory.
class MGetButton final : public platform::Component {
public:
    platform::SpriteRenderer* Spr = nullptr;

    void start() override;
    void onPress() override;
    void onRelease() override;
    void onTap() override;
    /// Loads "GetMoney" (bound to a button).
    void gts();
};

}  // namespace casino
