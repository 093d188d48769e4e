#pragma once
// Lucky cards' class-level state, for `dump` and for the reset between tests.

#include <nlohmann/json.hpp>

#include "games/luckycards/cards_control.h"
#include "games/luckycards/cards_logic.h"

namespace casino::luckycards {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(CardsLogic::Shared, cx1, cx2, cx3, cx4, cx5, cx6, cardsbet, cardsplay)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(CardsControl::Shared, cardtap)

/// Calls `visit(className, shared)` for every class-level state owner of the game.
template <typename Visit>
void forEachShared(Visit&& visit) {
    visit("CardsLogic", CardsLogic::shared);
    visit("CardsControl", CardsControl::shared);
}

}  // namespace casino::luckycards
