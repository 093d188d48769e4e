#pragma once
// The themed slot's buttons: each shows and allows what the slot's state allows. The bet
// buttons are on while the slot rests or shows wins; the spin button also needs the money
// for the bet and shows its stop face while the reels turn.

#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::slot {

class Slot;

/// Common to the three: sprites by name, the slot of the object "RidedEzar", the button.
class SlotStateButton : public platform::Component {
public:
    std::string enabledSprite;
    std::string disabledSprite;
    Slot* slot = nullptr;
    platform::Button* button = nullptr;

    void start() override;

protected:
    void show(const std::string& sprite, bool interactable);
    void showSprite(const std::string& sprite);
};

class BetButton final : public SlotStateButton {
public:
    void update() override;
};

class MaxBetButton final : public SlotStateButton {
public:
    void update() override;
};

class SpinButton final : public SlotStateButton {
public:
    std::string autoSprite;  ///< declared for the scene format; not shown
    std::string stopSprite;
    void update() override;
};

}  // namespace casino::slot
