#pragma once
// One of the six lucky cards "Card1".."Card6": a tap picks it once the deal is over.

#include <cstdint>

#include "platform/anim.h"
#include "platform/audio.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::luckycards {

class CardsControl final : public platform::Component {
public:
    struct Shared {
        int32_t cardtap = 0;  ///< int, the card picked, 1..6; initial 0
        void reset() { *this = Shared{}; }
    };
    static Shared shared;

    /// The grey of a pressed card.
    static constexpr platform::Color kPressGrey = platform::Color::grey(0.735849f);

    // Scene data.
    platform::SpriteRenderer* DownCard = nullptr;  ///< the card's lower sprite (its back)
    platform::Animator* CardsAnim = nullptr;
    platform::AudioSource* audioSource = nullptr;
    platform::AudioClip tapsound{"tap"};
    platform::AudioClip cardsound{"flip"};

    platform::SpriteRenderer* Spr = nullptr;  ///< own sprite (taken at start-up)

    /// Takes its sprite and draws the scene-entry advertisement chance (each card its own).
    void start() override;
    void onPress() override;
    void onRelease() override;
    void onTap() override;

private:
    platform::Routine Cardssounds();
};

inline CardsControl::Shared CardsControl::shared{};

}  // namespace casino::luckycards
