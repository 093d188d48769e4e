#pragma once
// The dice scene's slider roll: the play button (`DicePlay`), the direction toggle
// (`SliderControl`) and the clamp of the chance slider (`SliderController`).

#include <cstdint>

#include "platform/audio.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::dice {

class DicePlay final : public platform::Component {
public:
    struct Shared {
        float localdicebet = 0;  ///< float, the stake of the last slider roll; initial 0
        bool moving = false;     ///< bool, the result slider is walking to the roll; initial false
        void reset() { *this = Shared{}; }
    };
    static Shared shared;  ///< defined below the class

    /// Marker tints: the result lies above the chance (lost) or within it (won).
    static constexpr platform::Color kAbove{0.8392158f, 0.1137255f, 0.2392157f, 1};
    static constexpr platform::Color kWithin{0.1294118f, 0.8980393f, 0.1294118f, 1};

    // Scene data.
    platform::SpriteRenderer* ShowerSpr = nullptr;  ///< the result marker
    platform::Slider* checkslider = nullptr;        ///< the chance, 0..100 held in [1, 96]
    platform::Slider* showSlider = nullptr;         ///< the walking result, 0..100
    platform::Text* textplan = nullptr;
    platform::Text* textresult = nullptr;
    platform::Text* textwin = nullptr;
    platform::GameObject* TextEffectWin = nullptr;
    platform::GameObject* TextEffectLoose = nullptr;
    platform::AudioSource* Asource = nullptr;
    platform::AudioClip PlaySound{"play"};
    platform::AudioClip WinSound{"win"};

    platform::SpriteRenderer* spr = nullptr;  ///< own sprite (taken at start-up)
    int32_t rand = 0;                         ///< the last roll, 1..100 (0 before the first)

    void start() override;
    void update() override;
    void onPress() override;
    void onRelease() override;
    void onTap() override;

    /// Walk `showSlider` down or up to the roll, 1 to 3 steps a frame.
    platform::Routine showWaitminus();
    platform::Routine showWaitplus();

private:
    /// The marker reached the roll: shows it, the balance and the win.
    void arrived();
    void tintMarker();
    void placeMarker();
    // Last shown values, so that the labels are formatted only when they change.
    float shownChance_ = -1;
    float shownBet_ = -1;
    float shownResult_ = -1;
    float pendingWin_ = 0;  ///< the last roll's win (stake included), shown on arrival; 0 for a loss
};

inline DicePlay::Shared DicePlay::shared{};

/// The direction toggle: flips both sliders and mirrors the result so the marker stays put.
class SliderControl final : public platform::Component {
public:
    platform::Slider* checkslider = nullptr;
    platform::Slider* showSlider = nullptr;
    platform::SpriteRenderer* spr = nullptr;  ///< own sprite (taken at start-up)

    void start() override;
    void onPress() override;
    void onRelease() override;
    void onTap() override;
};

/// Holds the chance slider in [`MyMinValue`, `MyMaxValue`].
class SliderController final : public platform::Component {
public:
    platform::Slider* MainSlider = nullptr;
    int32_t MyMaxValue = 96;
    int32_t MyMinValue = 1;

    void update() override;
};

}  // namespace casino::dice
