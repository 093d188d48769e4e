#pragma once
// How the slot's buttons look under the finger and while they are switched off: a press
// greys the button, and a button that is not interactable is drawn dimmed so the player sees
// why a tap does nothing (during spins and free spins).

#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::slot {

class ButtonLook final : public platform::Component {
public:
    platform::Button* button = nullptr;         ///< the button on the same object
    platform::SpriteRenderer* face = nullptr;   ///< its sprite (carries the tint)
    platform::Text* caption = nullptr;          ///< optional caption dimmed with it

    void start() override;
    void update() override;
    void onPress() override;
    void onRelease() override;

private:
    void apply();
    bool pressed_ = false;
    int shown_ = -1;  ///< 1 interactable, 0 not, -1 not drawn yet
};

}  // namespace casino::slot
