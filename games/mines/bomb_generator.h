#pragma once
// The mines scene's round buttons: "PlayBig" takes the stake and places the bombs, "take"
// cashes out. Holds the round's shared state.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::mines {

/// Keeps the open round's bomb count and picks for its record, ending with `end` ("take",
/// "bomb", or "left" while the round runs): "v1 bombs=5 picks=7,12 end=take".
void keepPicks(std::string_view end);

class BombGenerator final : public platform::Component {
public:
    struct Shared {
        std::vector<int> bomblist;   ///< cell numbers (1 .. 25) holding a bomb this round; initial empty
        std::vector<int> checklist;  ///< cells revealed by a tap this round (crystal or bomb); initial empty
        int bombnumber = 0;          ///< int, the cell drawn last while placing bombs; initial 0
        int bombcount = 5;           ///< int, the chosen bomb count: 3, 5, 10 or 24; initial 5
        bool GameStarting = false;   ///< bool, a round runs; initial false
        float localxMines = 0;       ///< float, the stake of the round; initial 0
        void reset() { *this = Shared{}; }
    };
    static Shared shared;  ///< defined below the class

    // Scene data.
    platform::AudioSource* audioSource = nullptr;
    platform::AudioClip playsound{"play"};
    platform::AudioClip takesound{"take"};
    platform::GameObject* TextEffectLoose = nullptr;
    platform::GameObject* TextEffectWin = nullptr;
    std::string upsprite = "cell_up";
    platform::Text* x1Text = nullptr;
    platform::Text* x2Text = nullptr;
    platform::Text* x3Text = nullptr;
    platform::Text* x4Text = nullptr;
    platform::Text* currentWinText = nullptr;
    /// The cells "1" .. "25", found by name at start-up.
    std::array<platform::SpriteRenderer*, 25> cells{};

    platform::SpriteRenderer* Spr = nullptr;  ///< own sprite (taken at start-up)

    void start() override;
    void onPress() override;
    void onRelease() override;
    void onTap() override;

    /// Clears the field and places `bombcount` bombs.
    void GenerateBombs();
    /// Empties the lists, closes every cell and removes the previous round's copies.
    void ClearFields();

private:
    void startRound();
    void take();
    std::string scratch_;
};

inline BombGenerator::Shared BombGenerator::shared{};

}  // namespace casino::mines
