#pragma once
// The computer game's logic: rolls the two numbers, keeps the multipliers of less and more
// and their labels current, and settles a game once its second number is final.

#include <cstdint>
#include <string>

#include "platform/audio.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::computer {

class CompLogic final : public platform::Component {
public:
    struct Shared {
        int32_t randn1 = 1;    ///< int, the first number, 1..99; initial 1
        int32_t randn2 = 1;    ///< int, the second number, 1..99; initial 1
        int32_t butt = 0;      ///< int, the choice: -1 less, 1 more, 0 equal, -2 odd, 2 even; initial 0
        bool q = true;         ///< bool, the second number is hidden (its label shows "?"); initial true
        bool isstart = false;  ///< bool, a game waits for the player's choice; initial false
        bool gen1 = false;     ///< bool, the first number must be rolled (next update); initial false
        bool gen2 = false;     ///< bool, the second number must be rolled (next update); initial false
        bool may = false;      ///< bool, the second number is final: settle the game; initial false
        /// bool, the second number is rolling (between the start of `Wait2` and its end); a
        /// new game must wait for it, or the old choice would be settled with the new stake.
        bool rolling2 = false;
        void reset() { *this = Shared{}; }
    };
    static Shared shared;

    /// Which draws of the round the standing first and second numbers were (counted from 1),
    /// for the round's record: a choice tapped while the first number rolls draws the two
    /// side by side.
    size_t firstAt = 0;
    size_t secondAt = 0;

    float xless = 0;  ///< multiplier of less for the current first number
    float xmore = 0;  ///< multiplier of more for the current first number

    // Scene data.
    platform::Text* rand1text = nullptr;
    platform::Text* rand2text = nullptr;
    platform::Text* xlesstext = nullptr;
    platform::Text* xmoretext = nullptr;
    platform::GameObject* TextEffectWin = nullptr;
    platform::AudioSource* audioSource = nullptr;
    platform::AudioClip winsound{"win"};

    void start() override;
    void update() override;

    /// Rolls the first number.
    platform::Routine Wait();
    /// Rolls the second number, then marks the game for settling.
    platform::Routine Wait2();

private:
    void settle();
    /// Label caches: a label is formatted only when the value it shows changes.
    float shownLess_ = -1, shownMore_ = -1;
    int32_t shown1_ = -1, shown2_ = -1;
    std::string buffer_, number_;
};

inline CompLogic::Shared CompLogic::shared{};

}  // namespace casino::computer
