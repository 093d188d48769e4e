#pragma once
// The computer game's class-level state, for `dump` and for the reset between tests.

#include <nlohmann/json.hpp>

#include "games/computer/comp_logic.h"
#include "games/computer/container_anim.h"
#include "games/computer/play_button_comp.h"

namespace casino::computer {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(CompLogic::Shared, randn1, randn2, butt, q, isstart, gen1, gen2, may, rolling2)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PlayButtonComp::Shared, localcompBet)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ContainerAnim::Shared, animback)

/// Calls `visit(className, shared)` for every class-level state owner of the game.
template <typename Visit>
void forEachShared(Visit&& visit) {
    visit("CompLogic", CompLogic::shared);
    visit("PlayButtonComp", PlayButtonComp::shared);
    visit("ContainerAnim", ContainerAnim::shared);
}

}  // namespace casino::computer
