#pragma once
// The crash scene's play button "PlayBig": takes the stake and starts the UI on its way to
// the start animation.

#include <string>

#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::crash {

class PlayeButtonCrash final : public platform::Component {
public:
    struct Shared {
        float crashbet = 0;      ///< float, the stake of the running game; initial 0
        bool animstart = false;  ///< bool, the game's UI is in its running state; initial false
        void reset() { *this = Shared{}; }
    };
    static Shared shared;  ///< defined below the class

    // Scene data.
    platform::GameObject* TextEffectLoose = nullptr;
    platform::SpriteRenderer* Line = nullptr;  ///< the trail's head
    std::string rocketline;
    platform::AudioSource* audioSource = nullptr;
    platform::AudioClip betsound{"play"};

    platform::SpriteRenderer* Spr = nullptr;  ///< own sprite (taken at start-up)

    void start() override;
    void onPress() override;
    void onRelease() override;
    void onTap() override;
};

inline PlayeButtonCrash::Shared PlayeButtonCrash::shared{};

}  // namespace casino::crash
