#pragma once
// The tower's round buttons: "PlayBig" takes the stake and opens the bottom row, "take"
// cashes out.

#include "platform/audio.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::tower {

class PlayButtonT final : public platform::Component {
public:
    struct Shared {
        float TempBet = 0;        ///< float, the stake of the round; initial 0
        bool downedplay = false;  ///< bool, a round just started: the cells reset their look; initial false
        void reset() { *this = Shared{}; }
    };
    static Shared shared;  ///< defined below the class

    // Scene data.
    platform::GameObject* TextEffectLoose = nullptr;
    platform::GameObject* TextEffectWin = nullptr;
    platform::AudioSource* audioSource = nullptr;
    platform::AudioClip playsound{"play"};
    platform::AudioClip takesound{"take"};

    platform::SpriteRenderer* Spr = nullptr;  ///< own sprite (taken at start-up)

    void start() override;
    void onPress() override;
    void onRelease() override;
    void onTap() override;

private:
    void startRound();
    void take();
};

inline PlayButtonT::Shared PlayButtonT::shared{};

}  // namespace casino::tower
