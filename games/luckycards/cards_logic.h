#pragma once
// Lucky cards' game logic on the scene's controller: the six multipliers, the start of a
// game and the operations that the cards' animations call.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/anim.h"
#include "platform/audio.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::luckycards {

class CardsLogic final : public platform::Component {
public:
    struct Shared {
        float cx1 = 0, cx2 = 0, cx3 = 0, cx4 = 0, cx5 = 0, cx6 = 0;  ///< floats, multipliers of cards 1..6; initial 0
        float cardsbet = 0;                                          ///< float, stake of the running game; initial 0
        bool cardsplay = false;                                      ///< bool, the cards may be picked; initial false
        void reset() { *this = Shared{}; }
        /// The multiplier of card `i` (1..6); 0 for any other number.
        float multiplier(int i) const;
        void setMultiplier(int i, float x);
    };
    static Shared shared;

    // Scene data.
    std::array<platform::Text*, 6> xtext{};  ///< xtext1 .. xtext6
    platform::Button* playbut = nullptr;
    platform::GameObject* inpcards = nullptr;
    platform::GameObject* label = nullptr;
    platform::Animator* CardsAnim = nullptr;
    platform::Animator* darkpanelanim = nullptr;
    platform::GameObject* TextEffectLoose = nullptr;
    platform::GameObject* TextEffectWin = nullptr;
    platform::AudioSource* audioSource = nullptr;
    platform::AudioClip playsound{"play"};
    platform::AudioClip cardsound{"flip"};
    platform::AudioClip magicsound{"win"};
    /// Points the deal from the places in `from` to those in `to` (card index 0..5 to its
    /// place 0..5 on the table) and each reveal at its card's new place (scene data).
    std::function<void(const std::array<int, 6>& from, const std::array<int, 6>& to)> dealTo;

    /// The place (0..5) of each card (0..5) on the table; every visit starts in order.
    std::array<int, 6> place{0, 1, 2, 3, 4, 5};

    void onLoad() override;
    void start() override;
    void onDestroy() override;

    /// Draws the six multipliers and shows them.
    void GetX();
    /// Draws one multiplier.
    float SetX();
    /// Bound to the play button: takes the stake and deals.
    void StartGame();

    // Animation events.
    void CardPlay();
    void GetBalane();
    void DownedCard();
    void BlockPlay();
    void ActPlay();

    /// Name of the scene's own generator that shuffles the deal; the shared one draws
    /// only the multipliers and the chances, so shuffling changes none of those draws.
    static constexpr std::string_view kShuffleGenerator = "cards";

private:
    /// Draws a random permutation of the places for the next deal.
    void shuffle();
    /// What the player chose, for the round's record: the card picked (0: none yet), the round
    /// the six were drawn in and the six as shown.
    std::string actionsText(int card) const;

    platform::Random* shuffler_ = nullptr;
    std::string number_;
    /// The round the visit's six multipliers were drawn in (-1: none); its first values are them.
    int64_t dealRound_ = -1;
    /// A queued value set one of the six: no later round of the visit can vouch for them.
    bool dealQueued_ = false;
};

inline CardsLogic::Shared CardsLogic::shared{};

inline float CardsLogic::Shared::multiplier(int i) const {
    switch (i) {
        case 1:
            return cx1;
        case 2:
            return cx2;
        case 3:
            return cx3;
        case 4:
            return cx4;
        case 5:
            return cx5;
        case 6:
            return cx6;
        default:
            return 0;
    }
}

inline void CardsLogic::Shared::setMultiplier(int i, float x) {
    switch (i) {
        case 1:
            cx1 = x;
            break;
        case 2:
            cx2 = x;
            break;
        case 3:
            cx3 = x;
            break;
        case 4:
            cx4 = x;
            break;
        case 5:
            cx5 = x;
            break;
        case 6:
            cx6 = x;
            break;
        default:
            break;
    }
}

}  // namespace casino::luckycards
