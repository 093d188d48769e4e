#pragma once
// The dice scene's "Less" and "More" buttons (`ButtonsNvutiLogic`) and the reader of the
// chance text that prices them (`NvutiLogic`).

#include <cstdint>
#include <string>

#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::dice {

class NvutiLogic final : public platform::Component {
public:
    struct Shared {
        float chance = 0;   ///< float, percent, read every frame from `chancetext`; initial 0
        float vyig = 0;     ///< float, what a won roll pays: 100 / chance × bet; initial 0
        int32_t iswin = 0;  ///< int, last roll: 0 none yet, 1 won, 2 lost; initial 0
        void reset() { *this = Shared{}; }
    };
    static Shared shared;  ///< defined below the class

    // Scene data.
    platform::InputField* chancetext = nullptr;  ///< the chance as text, device culture
    platform::Text* wintext = nullptr;           ///< the possible win, "#.##"
    platform::SpriteRenderer* resultspr = nullptr;
    std::string YR, YW, YL;  ///< sprites: no result, won, lost

    void start() override;
    void update() override;

private:
    void readChance();
    uint32_t readVersion_ = 0;  ///< the chance field's version last parsed
    float shownVyig_ = 0;
    bool shown_ = false;
    bool parsed_ = false;  ///< the chance text has held a number once
    char separator_ = '.';
};

inline NvutiLogic::Shared NvutiLogic::shared{};

class ButtonsNvutiLogic final : public platform::Component {
public:
    struct Shared {
        int32_t rand = 0;  ///< int, the last "Less"/"More" roll, 1..100; initial 0
        void reset() { *this = Shared{}; }
    };
    static Shared shared;  ///< defined below the class

    /// The press grey of "Less" and "More".
    static constexpr platform::Color kPress = platform::Color::grey(0.7924528f);

    // Scene data.
    platform::GameObject* TextEffectLoose = nullptr;
    platform::GameObject* TextEffectWin = nullptr;
    platform::AudioSource* audioSource = nullptr;
    platform::AudioClip playsound{"tap"};

    platform::SpriteRenderer* Spr = nullptr;  ///< own sprite (taken at start-up)

    void start() override;
    void onPress() override;
    void onRelease() override;
    void onTap() override;
};

inline ButtonsNvutiLogic::Shared ButtonsNvutiLogic::shared{};

}  // namespace casino::dice
