#pragma once
// The computer game's five choice buttons "LessB", "More", "Eq", "OddB" and "Even".

#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::computer {

class ButtonsLogic final : public platform::Component {
public:
    // Scene data.
    platform::AudioSource* audioSource = nullptr;
    platform::AudioClip tapsound{"tap"};
    platform::AudioClip gensound{"spin"};

    platform::SpriteRenderer* Spr = nullptr;  ///< own sprite (taken at start-up)

    /// Takes its sprite and draws the scene-entry advertisement chance (each button its own).
    void start() override;
    void onPress() override;
    void onRelease() override;
    void onTap() override;
};

}  // namespace casino::computer
