#pragma once
// How a UI button of the bonus screens looks: grey while pressed, dimmed while it cannot be
// used, so the player sees when a reward is not ready yet.

#include "core/kit/kit.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::services {

class ButtonLook final : public platform::Component {
public:
    platform::Button* button = nullptr;
    platform::SpriteRenderer* Spr = nullptr;
    static constexpr float kDimmed = 0.45f;

    void start() override { apply(); }
    // One comparison a frame; the tint changes only when the state does.
    void update() override {
        if (button && button->interactable != shown_) apply();
    }
    void onPress() override {
        if (button && button->interactable) kit::tint(Spr, kit::kPressGrey);
    }
    void onRelease() override { apply(); }

private:
    void apply() {
        shown_ = button && button->interactable;
        kit::tint(Spr, shown_ ? platform::Color::white() : platform::Color{1, 1, 1, kDimmed});
    }
    bool shown_ = true;
};

}  // namespace casino::services
