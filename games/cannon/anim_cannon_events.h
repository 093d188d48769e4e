#pragma once
// The cannon's shot handlers, called by the events of its four shot animations in this
// order: the bomb draw, the judgement of the shot, the end of the shot.

#include <cstdint>
#include <string>
#include <string_view>

#include "games/cannon/cannon_labels.h"
#include "platform/anim.h"
#include "platform/audio.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::cannon {

/// Keeps the open round's bomb count and shots for its record, ending with `end` ("take",
/// "bomb", or "left" while the round runs): "v1 bombs=1 shots=24 end=take".
void keepShots(std::string_view end);

class AnimCannonEvents final : public platform::Component {
public:
    struct Shared {
        float cannonx = 0;      ///< float, current multiplier (0 until the first safe shot); initial 0
        float nextcannonx = 0;  ///< float, the multiplier the next safe shot reaches; initial 0
        int32_t cbomb1 = 0;     ///< int, a bomb target 1..4 of the current shot (0 = none); initial 0
        int32_t cbomb2 = 0;     ///< int, as cbomb1 (two or three bombs); initial 0
        int32_t cbomb3 = 0;     ///< int, as cbomb1 (three bombs); initial 0
        bool isloose = false;   ///< bool, the last game ended on a bomb; initial false
        /// The targets shot at this round (1 .. 4, digits in order), for the round's record; empty
        std::string shots;
        void reset() { *this = Shared{}; }
    };
    static Shared shared;

    // Scene data.
    platform::GameObject* markers = nullptr;
    platform::SpriteRenderer* SprT1 = nullptr;
    platform::SpriteRenderer* SprT2 = nullptr;
    platform::SpriteRenderer* SprT3 = nullptr;
    platform::SpriteRenderer* SprT4 = nullptr;
    std::string coin;                ///< sprite of a target without a bomb
    std::string target;              ///< sprite of a target with a bomb
    platform::Shape* Gr1 = nullptr;  ///< the light beside the cannon
    platform::Color green{0, 1, 0, 1};
    platform::Color redd{0, 0, 0, 1};
    platform::Animator* PanelAnim = nullptr;
    cannon::Labels labels;  ///< x2text, n2extxtext, n3extxtext
    platform::Text* curwintext = nullptr;
    platform::AudioSource* audioSource = nullptr;
    platform::AudioClip coinsound{"coin"};
    platform::AudioClip marksound{"lose"};

    void start() override;

    /// Draws the bombs of this shot and shows every target's content.
    void SetRandomSprtsCannon();
    /// Judges the shot at `Targets::shared.tapnumb` against the fresh draw.
    void Checktap();
    /// The shot is over: targets and the take button accept taps again.
    void SetBackMay();
    /// One step up the ladder from `x`; shows the current, next and after-next multipliers
    /// and returns the next one.
    float CurX(float x);

private:
    std::string winText_;  ///< reused buffer of the win label
};

inline AnimCannonEvents::Shared AnimCannonEvents::shared{};

}  // namespace casino::cannon
