#pragma once
// How a UI button looks under the finger and while it is switched off: a press greys it, and
// a button that is not interactable is drawn dimmed, so the player sees why a tap does
// nothing (a reward not ready yet, a slot spinning).

#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::kit {

class ButtonLook final : public platform::Component {
public:
    platform::Button* button = nullptr;        ///< the button it follows; default: the one on the same object
    platform::SpriteRenderer* face = nullptr;  ///< the sprite that carries the tint; default: the object's own
    platform::Text* caption = nullptr;         ///< optional caption, faded with the button
    /// The tint of a switched-off button.
    platform::Color dimmed = platform::Color::grey(0.45f);

    void start() override;
    /// One comparison a frame; the tint changes only when the state does.
    void update() override;
    void onPress() override;
    void onRelease() override;

private:
    void apply();
    bool pressed_ = false;
    int shown_ = -1;  ///< 1 interactable, 0 not, -1 not drawn yet
};

}  // namespace casino::kit
