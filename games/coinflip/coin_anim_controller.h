#pragma once
// The coin: its flip animations turn it over and, on landing, judge the call.

#include <cstdint>
#include <string>

#include "platform/anim.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::coinflip {

class CoinAnimController final : public platform::Component {
public:
    struct Shared {
        float currentX = 0;           ///< float, current multiplier (0 = no correct call yet); initial 0
        bool animplays = false;       ///< bool, a flip animation is running; initial false
        int32_t CurrentSideCoin = 2;  ///< int, the face the coin shows: 1 = tails, 2 = heads; initial 2
        void reset() { *this = Shared{}; }
    };
    static Shared shared;  ///< defined below the class

    // Scene data.
    platform::SpriteRenderer* spr = nullptr;  ///< the coin's sprite
    std::string tails = "coin_tails";
    std::string heads = "coin_heads";
    platform::Text* currentxtext = nullptr;
    platform::Text* nextxtext = nullptr;
    platform::Text* moneytext = nullptr;
    platform::Animator* UIAnim = nullptr;
    platform::GameObject* ButtonSelect = nullptr;
    platform::AudioSource* Asource = nullptr;
    platform::AudioClip win{"win"};
    platform::AudioClip loose{"lose"};

    void start() override;

    /// Animation event: turns the coin over.
    void SetRandomSide();
    /// Animation event at the end of a flip: the coin landed; judge the call.
    void SetanimBool();
};

inline CoinAnimController::Shared CoinAnimController::shared{};

}  // namespace casino::coinflip
