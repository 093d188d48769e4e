#pragma once
// The cards, the deck that deals them and the table's sounds.
//
// Sections: Card, Dealer, SoundManager.

#include <cstdint>
#include <map>
#include <string>

#include "games/blackjack/ref_singleton.h"
#include "platform/audio.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::blackjack {

// ---------------------------------------------------------------- Card

/// One card object of the pool; its values follow from its identity.
class Card final : public platform::Component {
public:
    std::string face;                  ///< face sprite path; empty until the card first becomes live
    std::string back;                  ///< the shared back sprite (scene data)
    int32_t id = 0;                    ///< identity 1..52
    int32_t color = 0;                 ///< suit index 0..3
    int32_t number = 0;                ///< rank 1..13
    int32_t point = 0;                 ///< current count value (an ace lowered by scoring reads 1)
    bool fliped = false;               ///< the face shows (set at the middle of the flip)
    platform::Image* image = nullptr;  ///< the displayed picture (scene data)

    int32_t ID() const { return id; }
    /// Sets the identity, derives the values and renames the object "Card<id>".
    void ID(int32_t value);

    void start() override;  // loads the face once
    /// A half turn that shows the face at its middle; nothing when the face already shows.
    void Flip();
    /// The picture shows the back again (the deck takes a card back).
    void showBack();

    static constexpr float kFlipHalf = 0.2f;  ///< seconds per half of the turn

    /// Bumped each time the card goes back to the deck, so that a turn or a delayed flip
    /// asked for before does not touch the card in its next deal.
    uint32_t generation = 0;
};

// ---------------------------------------------------------------- Dealer

/// The deck: at most 52 pooled card objects by identity, and a generator of its own.
class Dealer final : public platform::Component {
public:
    /// Name of the engine generator the dealer draws from (`rng dealer ...` in play scripts).
    static constexpr std::string_view kGenerator = "dealer";

    std::string cardTemplate = "Card";   ///< the scene's card template (scene data)
    std::map<int32_t, Card*> cardsMap;   ///< every card made so far, by identity; never shrinks
    platform::Random* random = nullptr;  ///< seeded from the clock when the dealer loads

    void onLoad() override;

    /// The card object of identity `id` (1..52), live, a child of the dealer, showing its
    /// back; made from the template the first time. The round has drawn the identity; a card
    /// object still on its way back to the deck is taken back at once.
    Card& take(int id);
    /// Takes a card back off the table into the deck.
    void Recycle(Card& card);
    /// Cards on the table now.
    int liveCards() const;
};

// ---------------------------------------------------------------- SoundManager

/// The table's one-shot sounds and its music.
class SoundManager final : public RefSingleton<SoundManager> {
public:
    platform::AudioClip click{"click"};
    platform::AudioClip button{"tap"};
    platform::AudioClip flip{"flip"};
    platform::AudioClip win{"win"};
    platform::AudioClip failed{"lose"};
    platform::AudioSource* uiAudio = nullptr;
    platform::AudioSource* musicAudio = nullptr;

    void PlayClick() { play(click); }
    void PlayButton() { play(button); }
    void PlayFlip() { play(flip); }
    void PlayWin() { play(win); }
    void PlayFailed() { play(failed); }

    /// The music's mute state; writing it mutes both outputs. Not kept between visits.
    bool mute() const { return musicAudio && musicAudio->mute; }
    void mute(bool on);

private:
    void play(const platform::AudioClip& c) {
        if (uiAudio) uiAudio->PlayOneShot(c);
    }
};

}  // namespace casino::blackjack
