#pragma once
// The blackjack table's class-level state, for `dump` and for the reset between tests. The
// state also lists each hand's cards (identity and current count value) while the table lives.

#include <nlohmann/json.hpp>

#include "games/blackjack/game.h"

namespace casino::blackjack {

inline nlohmann::json handJson(const CardsSlot* slot) {
    nlohmann::json cards = nlohmann::json::array();
    if (slot)
        for (const Card* c : slot->cards) cards.push_back({{"id", c->id}, {"point", c->point}});
    return cards;
}

inline void to_json(nlohmann::json& j, const Game::Shared& s) {
    j = {{"chips", s.chips},       {"chips2", s.chips2},     {"lastChips", s.lastChips},
         {"GStart", s.GStart},     {"onexit", s.onexit},     {"seconiter", s.seconiter},
         {"doubled", s.doubled},   {"twohands", s.twohands}, {"wastwohands", s.wastwohands},
         {"wasfinal", s.wasfinal}, {"score1", s.score1},     {"score2", s.score2}};
    if (const Game* g = Game::live()) {
        j["bankerSlot"] = handJson(g->bankerSlot);
        j["playerSlot"] = handJson(g->playerSlot);
        j["playerSlot2"] = handJson(g->playerSlot2);
    }
}

/// Calls `visit(className, shared)` for every class-level state owner of the game.
template <typename Visit>
void forEachShared(Visit&& visit) {
    visit("Game", Game::shared);
}

}  // namespace casino::blackjack
