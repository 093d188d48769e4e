#include "games/blackjack/card.h"

#include <string>

#include "games/blackjack/rules.h"
#include "platform/engine.h"

namespace casino::blackjack {

// ---------------------------------------------------------------- Card

void Card::ID(int32_t value) {
    id = value;
    color = cardColor(value);
    number = cardNumber(value);
    point = rankPoint(number);
    gameObject().setName("Card" + std::to_string(value));
}

void Card::start() {
    if (face.empty()) face = faceSpritePath(id);
}

void Card::Flip() {
    if (fliped) return;
    auto& tw = platform::engine().tweens;
    const uint32_t gen = generation;
    tw.scaleX(gameObject(), 0, kFlipHalf).setOnComplete([this, gen] {
        // A card taken back mid-turn keeps its back but still turns back to full width.
        if (gen == generation) {
            fliped = true;
            if (image) image->setSprite(face);
        }
        platform::engine().tweens.scaleX(gameObject(), 1, kFlipHalf);
    });
}

void Card::showBack() {
    if (image) image->setSprite(back);
}

// ---------------------------------------------------------------- Dealer

void Dealer::onLoad() {
    auto& gens = platform::engine().generators;
    auto it = gens.find(kGenerator);
    if (it == gens.end()) it = gens.emplace(std::string(kGenerator), platform::Random{}).first;
    random = &it->second;
    // A clock seed, as the table wants (in headless runs one the run's seed replays); values
    // a script queued stay queued.
    random->seed(platform::engine().clockSeed());
}

int Dealer::liveCards() const {
    int n = 0;
    for (const auto& [k, c] : cardsMap)
        if (c->gameObject().activeSelf()) ++n;
    return n;
}

Card& Dealer::take(int id) {
    if (auto it = cardsMap.find(id); it != cardsMap.end()) {
        Card& c = *it->second;
        // Recycling bumps the card's generation, so the flight that would have recycled it
        // later leaves the card alone in its new hand.
        if (c.gameObject().activeSelf()) Recycle(c);
        c.gameObject().setActive(true);
        return c;
    }
    platform::GameObject& o = scene().instantiate(cardTemplate, &gameObject());
    Card* c = o.get<Card>();
    c->ID(id);
    cardsMap.emplace(id, c);
    return *c;
}

void Dealer::Recycle(Card& card) {
    ++card.generation;
    card.fliped = false;
    card.showBack();
    if (card.point == 1) card.point = 11;
    card.gameObject().setActive(false);
    card.gameObject().setParent(&gameObject(), false);
    card.gameObject().localPosition = {0, 0};
}

// ---------------------------------------------------------------- SoundManager

void SoundManager::mute(bool on) {
    if (musicAudio) musicAudio->mute = on;
    if (uiAudio) uiAudio->mute = on;
}

}  // namespace casino::blackjack
