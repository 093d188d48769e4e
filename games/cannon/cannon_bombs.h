#pragma once
// The bomb-count selectors "SelectBombs1".."SelectBombs3": a press picks how many of the
// four targets hide a bomb on each shot.

#include <cstdint>
#include <string>

#include "games/cannon/cannon_labels.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::cannon {

class CannonBombs final : public platform::Component {
public:
    struct Shared {
        int32_t cbombs = 2;  ///< int, bombs among the four targets, 1..3; initial 2
        void reset() { *this = Shared{}; }
    };
    static Shared shared;

    // Scene data.
    platform::SpriteRenderer* b1 = nullptr;
    platform::SpriteRenderer* b2 = nullptr;
    platform::SpriteRenderer* b3 = nullptr;
    std::string Select;
    std::string Unselect;
    cannon::Labels labels;  ///< xtext, nextxtext, nextxtext3
    platform::AudioSource* audioSource = nullptr;
    platform::AudioClip checksound{"click"};

    void start() override;
    /// Selects on press, not on tap, whether or not a game runs (the scene hides the
    /// selectors while one does).
    void onPress() override;

private:
    void select(int32_t bombs);
};

inline CannonBombs::Shared CannonBombs::shared{};

}  // namespace casino::cannon
