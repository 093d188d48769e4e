#pragma once
// The cannon's take button "take": cashes out the stake times the current multiplier.

#include "games/cannon/cannon_labels.h"
#include "platform/anim.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::cannon {

class TakeMoneyCannon final : public platform::Component {
public:
    // Scene data.
    platform::GameObject* markers = nullptr;
    platform::Animator* PanelAnim2 = nullptr;
    cannon::Labels labels;  ///< the current, next and after-next labels
    platform::GameObject* TextEffectWin = nullptr;
    platform::AudioSource* audioSource = nullptr;
    platform::AudioClip takesound{"take"};

    platform::SpriteRenderer* Spr = nullptr;  ///< own sprite (taken at start-up)

    /// Takes its sprite and draws the scene-entry advertisement chance.
    void start() override;
    void onPress() override;
    void onRelease() override;
    void onTap() override;
};

}  // namespace casino::cannon
