#pragma once
// The more-or-less dice game's class-level state, for `dump` and for the reset between tests.

#include <nlohmann/json.hpp>

#include "games/sevendice/seven_dice.h"

namespace casino::sevendice {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(StartAnim::Shared, StartGame, but, localMOLbet)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(RandSevenDice::Shared, firstdice, seconddice, itog)

/// Calls `visit(className, shared)` for every class-level state owner of the game.
template <typename Visit>
void forEachShared(Visit&& visit) {
    visit("StartAnim", StartAnim::shared);
    visit("RandSevenDice", RandSevenDice::shared);
}

}  // namespace casino::sevendice
