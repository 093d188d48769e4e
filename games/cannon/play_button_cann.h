#pragma once
// The cannon's play button "PlayBig": takes the stake and starts a game.

#include "games/cannon/cannon_labels.h"
#include "platform/anim.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::cannon {

class PlayButtonCann final : public platform::Component {
public:
    struct Shared {
        float localPGBet = 0;  ///< float, stake of the running game (copy of the bet at its start); initial 0
        void reset() { *this = Shared{}; }
    };
    static Shared shared;

    // Scene data.
    platform::GameObject* markers = nullptr;
    platform::Text* curwintext = nullptr;
    platform::Animator* panelaAnim = nullptr;
    cannon::Labels labels;  ///< xtext3, nextxtext3, nexnexttxtext3
    platform::GameObject* TextEffectLoose = nullptr;
    platform::AudioSource* audioSource = nullptr;
    platform::AudioClip playsound{"play"};

    platform::SpriteRenderer* Spr = nullptr;  ///< own sprite (taken at start-up)

    void start() override;
    void onPress() override;
    void onRelease() override;
    void onTap() override;
};

inline PlayButtonCann::Shared PlayButtonCann::shared{};

}  // namespace casino::cannon
