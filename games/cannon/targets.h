#pragma once
// The four targets "Target", "Target (1)", "Target (2)", "Target (3)": a tap fires the
// cannon at one of them.

#include <cstdint>

#include "platform/anim.h"
#include "platform/audio.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::cannon {

class Targets final : public platform::Component {
public:
    struct Shared {
        bool mayTap = true;   ///< bool, no shot under way: targets and take accept taps; set true at start-up
        int32_t tapnumb = 0;  ///< int, the target of the current shot, 1..4; initial 0
        void reset() { *this = Shared{}; }
    };
    static Shared shared;

    /// The grey of a pressed target.
    static constexpr platform::Color kPressGrey = platform::Color::grey(0.754717f);

    // Scene data.
    platform::Animator* thisAnimator = nullptr;
    platform::Animator* CannonAnimator = nullptr;
    platform::AudioSource* audioSource = nullptr;
    platform::AudioClip tapsound{"tap"};
    platform::AudioClip shootsound{"flip"};

    platform::SpriteRenderer* Spr = nullptr;  ///< own sprite (taken at start-up)

    void start() override;
    void onPress() override;
    void onRelease() override;
    void onTap() override;

private:
    platform::Routine Taps();
};

inline Targets::Shared Targets::shared{};

}  // namespace casino::cannon
