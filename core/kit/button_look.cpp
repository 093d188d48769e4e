/*
 * Keeps a button's tint and caption opacity in step with its state: press and release redraw at
 * once, while `update` redraws only when `interactable` differs from what was last shown.
 */
#include "core/kit/button_look.h"

#include "core/kit/kit.h"

namespace casino::kit {

void ButtonLook::start() {
    if (!button) button = gameObject().get<platform::Button>();
    if (!face) face = gameObject().get<platform::SpriteRenderer>();
    apply();
}

void ButtonLook::update() {
    if (button && (button->interactable ? 1 : 0) != shown_) apply();
}

void ButtonLook::onPress() {
    pressed_ = true;
    apply();
}

void ButtonLook::onRelease() {
    pressed_ = false;
    apply();
}

void ButtonLook::apply() {
    const bool on = !button || button->interactable;
    shown_ = on ? 1 : 0;
    if (on) holdTint(face, pressed_);
    else tint(face, dimmed);
    // Only the alpha changes, so the caption keeps its own colour.
    if (caption) {
        platform::Color c = caption->color();
        c.a = on ? 1.0f : 0.45f;
        caption->setColor(c);
    }
}

}  // namespace casino::kit
