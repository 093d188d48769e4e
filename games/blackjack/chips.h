#pragma once
// The stake chips, the chip picker and the action buttons.
//
// Sections: Chip, UIChipsPanel, UIButtonsPanel.

#include <cstdint>
#include <string>
#include <vector>

#include "games/blackjack/ref_singleton.h"
#include "platform/math.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::blackjack {

// ---------------------------------------------------------------- Chip

/// A stake chip on the table: the amount placed, flown aside while the hand is played and to
/// the banker or the player when it is settled.
class Chip final : public RefSingleton<Chip> {
public:
    /// The scene name of the chip that flies to the right.
    static constexpr std::string_view kCurrentChip = "CurrentChip";

    platform::Image* image = nullptr;    ///< the chip's picture on the table
    platform::Text* text = nullptr;      ///< the amount on it
    platform::Image* flyChip = nullptr;  ///< flies from where the chip was picked to `image`
    platform::Vec2 initPos;              ///< local position at scene start

    static constexpr float kFly = 0.3f;  ///< seconds of every chip motion

    void start() override;
    /// Hides the picture, the flying picture and the amount (the object stays where it is).
    void Clear();
    /// Home, active; `flyChip` flies in from world position `from` (with `sprite` when given)
    /// and, on arrival, the chip shows it and the stake.
    void ShowChips(const std::string* sprite, platform::Vec2 from);
    void FlyToSide();
    void FlyToBanker();
    void FlyToPlayer();
    /// The amount after a double: the second hand's stake while it is played, else the first's.
    void Doub();
    void ResetPosition() { gameObject().localPosition = initPos; }

private:
    void setAmount(int32_t v);
    static void show(platform::Component* c, bool on);
    uint32_t flights_ = 0;  ///< a newer flight makes an older arrival do nothing
};

// ---------------------------------------------------------------- UIChipsPanel

/// The chip picker: button i is worth 10^i; only the chips the balance pays for show.
class UIChipsPanel final : public RefSingleton<UIChipsPanel> {
public:
    Chip* chip1 = nullptr;                     ///< the first hand's stake chip
    std::vector<platform::GameObject*> chips;  ///< the chip buttons (each with a Button and an Image)
    platform::Vec2 initPos;                    ///< world position at scene start (shown)

    static constexpr float kSlide = 0.5f;
    static constexpr float kDrop = 5.0f;    ///< world units the panel goes down while a round runs
    static constexpr float kSpacing = 120;  ///< between the centres of shown chips (table pixels)

    void start() override;
    void RefreshChips();
    void ChipClick(int id);
    void HidePanel();
    void ShowPanel();

    /// The value of chip button `i`.
    static int32_t chipValue(int i);
};

// ---------------------------------------------------------------- UIButtonsPanel

/// Hit, Stand, Double and Split: scale animations, and the guard that makes them ignore taps
/// while the table is busy.
class UIButtonsPanel final : public platform::Component {
public:
    bool process = false;  ///< a hide is under way: the delayed re-enabling does nothing
    platform::GameObject* buttonHit = nullptr;
    platform::GameObject* buttonStand = nullptr;
    platform::GameObject* buttonDouble = nullptr;
    platform::GameObject* buttonSplit = nullptr;

    static constexpr float kPop = 0.5f;

    void start() override;
    void ShowButtons(bool showDouble, bool showSplit);
    void HideButtons();
    void ShowDouble();
    void HideDouble();
    void HideSplit();
    void InterFalse();
    void InterFalseF();

    /// True when `b` is active and takes taps (for tests and the guard in `Game`).
    static bool usable(const platform::GameObject* b);

private:
    platform::Routine InterTrue();
    platform::Routine Proc();
    void setInteractable(bool on);
    void hideOne(platform::GameObject* b);
    platform::GameObject* all_[4] = {};
};

}  // namespace casino::blackjack
