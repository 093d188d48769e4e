/*
 * Keeps a button's tint and caption opacity in step with its state: start, press and release
 * redraw at once, while a change of the interactable flag is noticed by polling in update.
 */
#include "games/slot/scene/button_look.h"

#include "core/kit/kit.h"

namespace casino::slot {

namespace {
constexpr platform::Color kDimmed = platform::Color::grey(0.45f);
}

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
    // Disabled wins over pressed, so a button switched off under the finger dims at the next
    // update.
    kit::tint(face, !on ? kDimmed : pressed_ ? kit::kPressGrey : platform::Color::white());
    if (caption) {
        platform::Color c = caption->color();
        c.a = on ? 1.0f : 0.45f;
        caption->setColor(c);
    }
}

}  // namespace casino::slot
