/*
 * Lets one card be picked while `cardsplay` is set in the state shared with `CardsLogic`. A tap
 * finds its card by object name, clears that flag so that further taps pick nothing, starts the
 * reveal and leaves the card's number in `cardtap`.
 */
#include "games/luckycards/cards_control.h"

#include "core/ads/interstitial.h"
#include "core/kit/kit.h"
#include "games/luckycards/cards_logic.h"
#include "games/luckycards/names.h"

namespace casino::luckycards {

void CardsControl::start() {
    Spr = gameObject().get<platform::SpriteRenderer>();
    sceneEntryAdChance();
}

void CardsControl::onPress() {
    kit::holdTint(Spr, true, kPressGrey);
    kit::holdTint(DownCard, true, kPressGrey);
}

void CardsControl::onRelease() {
    kit::holdTint(Spr, false);
    kit::holdTint(DownCard, false);
}

void CardsControl::onTap() {
    auto& logic = CardsLogic::shared;
    // Checked before the flag is cleared below, so the sounds go with the accepted tap only.
    if (logic.cardsplay) startRoutine(Cardssounds());
    const std::string_view name = gameObject().name();
    int number = 0;
    for (int i = 0; i < kCards; ++i)
        if (name == kCardNames[static_cast<size_t>(i)]) number = i + 1;
    if (number != 0 && logic.cardsplay) {
        logic.cardsplay = false;
        // Card numbers count from 1, with 0 for no match: the third name gives 3 and plays state
        // 2.
        if (CardsAnim) CardsAnim->play(kRevealStates[static_cast<size_t>(number - 1)], 0, 0);
        shared.cardtap = number;
    }
    startRoutine(InterAd(interad::kLuckyCards));
}

platform::Routine CardsControl::Cardssounds() {
    if (audioSource) {
        audioSource->PlayOneShot(tapsound);
        audioSource->PlayOneShot(cardsound);
    }
    co_await platform::wait(1.0);
    if (audioSource) audioSource->PlayOneShot(cardsound);
}

}  // namespace casino::luckycards
