#pragma once
// The mines scene's bomb-count selectors "SelectBombs1" .. "SelectBombs4" and the ladder of
// the chosen count.

#include <array>
#include <string>

#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::mines {

class MinesCounter final : public platform::Component {
public:
    /// The ladder of the chosen bomb count: `x1` after the first crystal, `x2` after the
    /// second... Slots above the ladder's length keep older values and are never shown.
    struct Shared {
        /// floats `x1` .. `x22` (`x[k-1]` is `x`k), initial 0. `dump` shows them by those names.
        std::array<float, 22> x{};
        float currentX = 0;  ///< float, the multiplier reached in the round (0 before the first crystal); initial 0

        /// Ladder slot k (1 .. 22), by number.
        float& at(int k) { return x[static_cast<size_t>(k - 1)]; }
        const float* ladder() const { return x.data(); }
        void reset() { *this = Shared{}; }
    };
    static Shared shared;  ///< defined below the class

    /// Writes the ladder of `bombs` into `x1` .. `xN`.
    static void loadLadder(int bombs);

    // Scene data.
    std::string Up = "pill_up";        ///< an unselected selector
    std::string downed = "pill_down";  ///< the selected selector
    platform::AudioSource* audioSource = nullptr;
    platform::AudioClip checksound{"click"};
    platform::SpriteRenderer* b1 = nullptr;  ///< the three other selectors
    platform::SpriteRenderer* b2 = nullptr;
    platform::SpriteRenderer* b3 = nullptr;
    platform::Text* x1Text = nullptr;
    platform::Text* x2Text = nullptr;
    platform::Text* x3Text = nullptr;
    platform::Text* x4Text = nullptr;

    platform::SpriteRenderer* Spr = nullptr;  ///< own sprite (taken at start-up)

    void start() override;
    void onPress() override;

private:
    std::string scratch_;
};

inline MinesCounter::Shared MinesCounter::shared{};

}  // namespace casino::mines
