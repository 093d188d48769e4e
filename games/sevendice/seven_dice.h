#pragma once
// More-or-less dice: the choice buttons (`Buts`), the roll button (`StartAnim`) and the
// dice with the settlement (`RandSevenDice`), whose draws and payout the dice animation
// "DicesAnim" calls through its events.

#include <array>
#include <cstdint>
#include <string>

#include "platform/anim.h"
#include "platform/audio.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::sevendice {

class Buts final : public platform::Component {
public:
    platform::SpriteRenderer* B1Spr = nullptr;  ///< "Less"
    platform::SpriteRenderer* B2Spr = nullptr;  ///< "Seven"
    platform::SpriteRenderer* B3Spr = nullptr;  ///< "More"
    std::string Unselected, Selected;
    platform::AudioSource* audiosource = nullptr;
    platform::AudioClip checksound{"click"};

    void start() override;
    void onPress() override;

private:
    void select(platform::SpriteRenderer* chosen);
};

class StartAnim final : public platform::Component {
public:
    struct Shared {
        bool StartGame = false;  ///< bool, a roll is under way; initial false
        int32_t but = 2;         ///< int, the choice: 1 "Less", 2 "Seven", 3 "More"; initial 2
        float localMOLbet = 0;   ///< float, the stake of the current roll; initial 0
        void reset() { *this = Shared{}; }
    };
    static Shared shared;  ///< defined below the class

    platform::GameObject* TextEffectLoose = nullptr;
    platform::Animator* animdices = nullptr;
    platform::Animator* PabAnim = nullptr;
    platform::AudioSource* audioSource = nullptr;
    platform::AudioClip buttonsound{"tap"};
    platform::AudioClip dicessound{"flip"};
    platform::SpriteRenderer* Spr = nullptr;  ///< own sprite (taken at start-up)

    void start() override;
    void onPress() override;
    void onRelease() override;
    void onTap() override;

    void StartDicesAnim();
    platform::Routine Diceaudio();
    void InteractableFalse();
};

inline StartAnim::Shared StartAnim::shared{};

class RandSevenDice final : public platform::Component {
public:
    struct Shared {
        int32_t firstdice = 0;   ///< int, the first die, 1..6; initial 0
        int32_t seconddice = 0;  ///< int, the second die, 1..6; initial 0
        int32_t itog = 0;        ///< int, their sum, 2..12; initial 0
        void reset() { *this = Shared{}; }
    };
    static Shared shared;  ///< defined below the class

    platform::GameObject* TextEffectWin = nullptr;
    platform::SpriteRenderer* first = nullptr;
    platform::SpriteRenderer* sec = nullptr;
    std::array<std::string, 6> faces;  ///< `c1` .. `c6`
    platform::Text* resultText = nullptr;
    platform::Animator* PabAnim = nullptr;
    platform::AudioSource* audioSource = nullptr;
    platform::AudioClip winsound{"win"};

    void start() override;

    /// Animation event: draws the dice (a first 7 may be rolled again).
    void SetRandDice();
    /// Shows face `n` on die `c` (1 = `first`, else `sec`); faces outside 1..6 do nothing.
    void SetSkinDice(int c, int n);
    /// Animation event after the draw: settles the roll.
    void SetInteractabletrue();
    platform::Routine EndGAme();
};

inline RandSevenDice::Shared RandSevenDice::shared{};

}  // namespace casino::sevendice
