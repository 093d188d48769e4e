#pragma once
// The dice game's class-level state, for `dump` and for the reset between tests.

#include <nlohmann/json.hpp>

#include "games/dice/dice_play.h"
#include "games/dice/nvuti_logic.h"

namespace casino::dice {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(DicePlay::Shared, localdicebet, moving)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(NvutiLogic::Shared, chance, vyig, iswin)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ButtonsNvutiLogic::Shared, rand)

/// Calls `visit(className, shared)` for every class-level state owner of the game.
template <typename Visit>
void forEachShared(Visit&& visit) {
    visit("DicePlay", DicePlay::shared);
    visit("NvutiLogic", NvutiLogic::shared);
    visit("ButtonsNvutiLogic", ButtonsNvutiLogic::shared);
}

}  // namespace casino::dice
