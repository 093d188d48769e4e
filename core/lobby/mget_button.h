#pragma once
// The lobby's get-money shortcut.

#include "platform/scene.h"
#include "platform/ui.h"

namespace casino {

/// The get-money shortcut: opens "GetMoney" without touching the lobby's memory.
class MGetButton final : public platform::Component {
public:
    platform::SpriteRenderer* Spr = nullptr;

    /// The tint while pressed, and the button's own rose colour that a release restores.
    static constexpr platform::Color kPressed{0.7830189f, 0.3353685f, 0.3438147f, 1};
    static constexpr platform::Color kReleased{0.9058824f, 0.4901961f, 0.4980392f, 1};

    void start() override;
    void onPress() override;
    void onRelease() override;
    void onTap() override;
    /// Loads "GetMoney" (bound to a button).
    void gts();
};

}  // namespace casino
