/*
 * Polls the slot's state on each update and sets the button's sprite and whether it can be
 * pressed. The slot is looked up once in start(); without one, the updates change nothing. The two
 * bet buttons share one state switch, while the spin button has its own.
 */
#include "games/slot/scene/slot_buttons.h"

#include "games/slot/core/slot.h"
#include "games/slot/core/slot_credits.h"
#include "games/slot/scene/names.h"

namespace casino::slot {

void SlotStateButton::start() {
    if (platform::GameObject* o = scene().find(kThemedSlot)) slot = o->get<Slot>();
    // A button already assigned is kept.
    if (!button) button = gameObject().get<platform::Button>();
}

void SlotStateButton::showSprite(const std::string& sprite) {
    if (auto* spr = gameObject().get<platform::SpriteRenderer>()) spr->setSprite(sprite);
}

void SlotStateButton::show(const std::string& sprite, bool interactable) {
    showSprite(sprite);
    if (button) button->interactable = interactable;
}

namespace {
// show is protected, so each caller passes a pointer to it; that pointer has the base's type,
// hence the explicit SlotStateButton.
template <class B>
void betLike(B& b, Slot* slot, void (B::*show)(const std::string&, bool)) {
    if (!slot) return;
    switch (slot->state) {
        case SlotState::ready:
        case SlotState::playingwins:
            (b.*show)(b.enabledSprite, true);
            break;
        case SlotState::spinning:
        case SlotState::snapping:
            (b.*show)(b.disabledSprite, false);
            break;
        // Dirty keeps the last look.
        case SlotState::dirty:
            break;
    }
}
}  // namespace

void BetButton::update() { betLike<SlotStateButton>(*this, slot, &BetButton::show); }
void MaxBetButton::update() { betLike<SlotStateButton>(*this, slot, &MaxBetButton::show); }

void SpinButton::update() {
    if (!slot) return;
    switch (slot->state) {
        case SlotState::ready:
        case SlotState::playingwins:
            show(enabledSprite, slot->refs.credits && slot->refs.credits->canPlaceBet());
            break;
        case SlotState::spinning:
            // Only the face changes; interactable keeps its earlier value, so an enabled button
            // still takes the tap that snaps the reels.
            showSprite(stopSprite);
            break;
        case SlotState::snapping:
            show(disabledSprite, false);
            break;
        case SlotState::dirty:
            break;
    }
}

}  // namespace casino::slot
