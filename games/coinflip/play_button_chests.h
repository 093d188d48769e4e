#pragma once
// The coin-flip scene's play and take buttons ("PlayBig" starts a game, "take" cashes out).

#include <string>
#include <string_view>

#include "platform/anim.h"
#include "platform/audio.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::coinflip {

/// Keeps the open round's calls for its record, ending with `end` ("take", "lost",
/// or "left" while the round runs):
/// "v1 start=H calls=HT end=take" (H heads, T tails).
void keepCalls(std::string_view end);

class PlayButtonChests final : public platform::Component {
public:
    /// The running coin-flip game, shared by the two buttons and the coin.
    struct Shared {
        float localChestBet = 0;  ///< float, stake of the running game (copy of the bet at its start); initial 0
        bool GameStart = false;   ///< bool, a game is running (stake taken, not yet lost or taken); initial false
        /// The round's calls as its record keeps them: the side the coin showed at the stake,
        /// then each call (see `keepCalls`); empty
        std::string calls;
        void reset() { *this = Shared{}; }
    };
    static Shared shared;  ///< defined below the class

    // Scene data.
    platform::GameObject* TextEffectLoose = nullptr;
    platform::GameObject* TextEffectWin = nullptr;
    platform::AudioSource* audioSource = nullptr;
    platform::AudioClip playsound{"play"};
    platform::AudioClip takesound{"take"};
    platform::GameObject* ButtonSelect = nullptr;  ///< the panel with the two side buttons
    platform::Animator* UIAnim = nullptr;          ///< moves "PlayBig" away and "take" in while a game runs
    platform::Text* currentxtext = nullptr;
    platform::Text* nextxtext = nullptr;
    platform::Text* moneytext = nullptr;
    platform::GameObject* betHint = nullptr;  ///< "PaBText", hidden once a game starts

    platform::SpriteRenderer* Spr = nullptr;  ///< own sprite (taken at start-up)

    void start() override;
    void onPress() override;
    void onRelease() override;
    void onTap() override;

private:
    void startGame();
    void take();
};

inline PlayButtonChests::Shared PlayButtonChests::shared{};

}  // namespace casino::coinflip
