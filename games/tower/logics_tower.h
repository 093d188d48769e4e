#pragma once
// The tower's round and difficulty state, and the difficulty selectors
// "SelectBombs1" .. "SelectBombs4".

#include "games/tower/rules.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/ui.h"

#include <string>

namespace casino::tower {

class LogicsTower final : public platform::Component {
public:
    struct Shared {
        int numofbombs = 2;       ///< int, bombs per row, 1 .. 4; initial 2
        bool isstarting = false;  ///< bool, a round runs; initial false
        int bomblinecount = 0;    ///< int, positions (1 .. 5) of the last drawn row's bombs; 0 = unused slot
        int bomblinecount2 = 0;
        int bomblinecount3 = 0;
        int bomblinecount4 = 0;

        tower::RowLayout layout() const { return {bomblinecount, bomblinecount2, bomblinecount3, bomblinecount4}; }
        void reset() { *this = Shared{}; }
    };
    static Shared shared;  ///< defined below the class

    void start() override;
};

inline LogicsTower::Shared LogicsTower::shared{};

class ButtonsBombT final : public platform::Component {
public:
    // Scene data.
    platform::AudioSource* audioSource = nullptr;
    platform::AudioClip checksound{"click"};
    std::string Standart = "pill_up";
    std::string Downed = "pill_down";
    platform::SpriteRenderer* b1Spr = nullptr;  ///< the selectors "SelectBombs1" .. "SelectBombs4"
    platform::SpriteRenderer* b2Spr = nullptr;
    platform::SpriteRenderer* b3Spr = nullptr;
    platform::SpriteRenderer* b4Spr = nullptr;

    void start() override;
    void onPress() override;
};

}  // namespace casino::tower
