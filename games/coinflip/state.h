#pragma once
// The coin-flip game's class-level state, for `dump` and for the reset between tests.

#include <nlohmann/json.hpp>

#include "games/coinflip/coin_anim_controller.h"
#include "games/coinflip/play_button_chests.h"
#include "games/coinflip/th_buttons.h"

namespace casino::coinflip {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PlayButtonChests::Shared, localChestBet, GameStart)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(THButtons::Shared, side)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(CoinAnimController::Shared, currentX, animplays, CurrentSideCoin)

/// Calls `visit(className, shared)` for every class-level state owner of the game.
template <typename Visit>
void forEachShared(Visit&& visit) {
    visit("PlayButtonChests", PlayButtonChests::shared);
    visit("THButtons", THButtons::shared);
    visit("CoinAnimController", CoinAnimController::shared);
}

}  // namespace casino::coinflip
