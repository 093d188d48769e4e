#pragma once
// The coin-flip side buttons "TailsB" and "HeadsB": call a side and flip the coin.

#include <cstdint>

#include "platform/anim.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::coinflip {

class THButtons final : public platform::Component {
public:
    struct Shared {
        int32_t side = 0;  ///< int, the side called: 1 = tails, 2 = heads (0 before the first call); initial 0
        void reset() { *this = Shared{}; }
    };
    static Shared shared;  ///< defined below the class

    // Scene data.
    platform::Animator* coinANim = nullptr;
    platform::GameObject* ButtonSelect = nullptr;
    platform::AudioSource* ASource = nullptr;
    platform::AudioClip tap{"flip"};

    platform::SpriteRenderer* spr = nullptr;  ///< own sprite (taken at start-up)

    void start() override;
    void onPress() override;
    void onRelease() override;
    void onTap() override;
};

inline THButtons::Shared THButtons::shared{};

}  // namespace casino::coinflip
