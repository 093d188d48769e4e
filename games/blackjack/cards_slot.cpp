/*
 * Lays out one hand as a fan and moves it, card by card and as a whole, between the table's spots.
 * Each motion is a tween that is started and left to run, so the lists change at once while the
 * objects arrive later. Callbacks that touch a card after a delay compare its generation first,
 * because the pooled object may have been dealt again by then. Shrinking and enlarging multiply
 * the current scale, so those stages depend on their order.
 */
#include "games/blackjack/cards_slot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "games/blackjack/game.h"
#include "platform/engine.h"

namespace casino::blackjack {

namespace {

constexpr float kFanStep = 80;
constexpr float kSmallFanStep = 8;
constexpr float kFanHeight = 30;
constexpr float kFanTurn = -3;  ///< degrees per card

float fanHeight(int i) {
    // Each card adds 15 degrees: card 0 sits at 30, card 4 at 15, card 6 at about 0, and later
    // ones go below zero.
    return kFanHeight * std::cos(15.0f * static_cast<float>(i) * std::numbers::pi_v<float> / 180.0f);
}

platform::Vec2 scaled(platform::Vec2 s, float k) { return {s.x * k, s.y * k}; }

/// The table canvas: the root above the slot, laid out in logical pixels from the screen's
/// centre. Spots given from the bottom-left corner of the screen go through it.
platform::GameObject& canvasOf(platform::GameObject& o) {
    platform::GameObject* r = &o;
    while (r->parent()) r = r->parent();
    return *r;
}

}  // namespace

platform::Vec2 CardsSlot::fanPosition(int i) { return {kFanStep * static_cast<float>(i), fanHeight(i)}; }

platform::Vec2 CardsSlot::smallFanPosition(int i) { return {kSmallFanStep * static_cast<float>(i), fanHeight(i)}; }

void CardsSlot::AddCard(Card& card, bool flip) {
    cards.push_back(&card);
    // Tests the rank, not the point value, since scoring can lower an ace's points from 11 to 1.
    if (card.number == 1) aList.push_back(&card);
    platform::GameObject& o = card.gameObject();
    o.setParent(&gameObject(), true);
    const int i = static_cast<int>(cards.size()) - 1;
    // Later cards of the fan lie on top of earlier ones.
    o.sortingOrder = i;
    auto& tw = platform::engine().tweens;
    tw.moveLocal(o, fanPosition(i), kMove);
    tw.rotate(o, kFanTurn * static_cast<float>(i), kMove);
    if (flip) {
        Card* c = &card;
        const uint32_t gen = card.generation;
        // Serves purely as a timer. The face appears at 0.25 + 0.2 = 0.45 s, just before the card
        // lands at 0.5 s.
        tw.value(0, 1, kFlipDelay, {}).setOnComplete([c, gen] {
            if (c->generation == gen) c->Flip();
        });
    }
}

void CardsSlot::RemoveCard(Card& card, bool /*flip*/) {
    // The remaining cards are not moved here; they keep their spots until a stage lays the fan out
    // again.
    std::erase(cards, &card);
    if (card.number == 1) std::erase(aList, &card);
}

void CardsSlot::FlipAll() {
    for (Card* c : cards) c->Flip();
}

void CardsSlot::RemoveAll() {
    auto& tw = platform::engine().tweens;
    // Shifts the origin from the corner to the centre: (800, 1000) becomes (440, 360), 80 past the
    // right edge at 360.
    const platform::Vec2 away = canvasOf(gameObject()).toWorld({kAway.x - 360, kAway.y - 640});
    for (Card* c : cards) {
        const uint32_t gen = c->generation;
        tw.move(c->gameObject(), away, kMove).setOnComplete([c, gen] {
            // A card already back in the deck (and maybe dealt again) is left alone.
            if (c->generation != gen) return;
            if (Game* g = Game::Instance()) g->RecycleCard(*c);
        });
    }
    // Safe to empty during the flight, as the callbacks hold the card pointers and not the lists.
    cards.clear();
    aList.clear();
}

void CardsSlot::moveTo(platform::GameObject& o, const platform::GameObject* marker) {
    if (!marker) return;
    platform::engine().tweens.moveLocal(o, marker->localPosition, kMove);
}

void CardsSlot::FirstStage() {
    moveTo(gameObject(), stage1);
    if (scorepanel) moveTo(*scorepanel, scorepanelmove);
}

void CardsSlot::ThreeStage() {
    auto& tw = platform::engine().tweens;
    for (size_t i = 0; i < cards.size() && i < 2; ++i) {
        platform::GameObject& o = cards[i]->gameObject();
        tw.moveLocal(o, {kFanStep * static_cast<float>(i), kFanHeight}, kMove);
        // Undoes SetCardSmall, for the first two cards only: 0.4 * 2.5 = 1. Without a shrink
        // before it, the cards would grow to 2.5 times their size.
        tw.scale(o, scaled(o.localScale, kSmall), kMove);
    }
    moveTo(gameObject(), stage23);
}

void CardsSlot::FourStage() {
    if (scorepanel) moveTo(*scorepanel, scorepanelmove3);
}

void CardsSlot::FiveStage() { moveTo(gameObject(), stage23); }

void CardsSlot::SixStage() {
    auto& tw = platform::engine().tweens;
    for (size_t i = 0; i < cards.size(); ++i) {
        platform::GameObject& o = cards[i]->gameObject();
        tw.moveLocal(o, fanPosition(static_cast<int>(i)), kMove);
        tw.scale(o, scaled(o.localScale, kSmall), kMove);
    }
    moveTo(gameObject(), stage1);
    if (scorepanel) moveTo(*scorepanel, scorepanelmove);
}

void CardsSlot::SetCardSmall() {
    auto& tw = platform::engine().tweens;
    for (size_t i = 0; i < cards.size(); ++i) {
        platform::GameObject& o = cards[i]->gameObject();
        tw.moveLocal(o, smallFanPosition(static_cast<int>(i)), kMove);
        tw.scale(o, scaled(o.localScale, 1 / kSmall), kMove);
    }
    moveTo(gameObject(), LowPosition);
}

}  // namespace casino::blackjack
