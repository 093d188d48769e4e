#pragma once
// The computer game's play button "PlayBig": takes the stake and has the first number rolled.

#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::computer {

class PlayButtonComp final : public platform::Component {
public:
    struct Shared {
        float localcompBet = 0;  ///< float, stake of the running game (copy of the bet at its start); initial 0
        void reset() { *this = Shared{}; }
    };
    static Shared shared;

    // Scene data.
    platform::GameObject* TextEffectLoose = nullptr;
    platform::AudioSource* audioSource = nullptr;
    platform::AudioClip playsound{"play"};
    platform::AudioClip gensound{"spin"};

    platform::SpriteRenderer* Spr = nullptr;  ///< own sprite (taken at start-up)

    void start() override;
    void onPress() override;
    void onRelease() override;
    void onTap() override;
};

inline PlayButtonComp::Shared PlayButtonComp::shared{};

}  // namespace casino::computer
