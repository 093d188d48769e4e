#pragma once
// The sevens game's class-level state, for `dump` and for the reset between tests.

#include <nlohmann/json.hpp>

#include "games/sevens/sevens_logic.h"

namespace casino::sevens {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(SevensLogic::Shared, localminislotbalance, rand, f, s, t, sevenx)

/// Calls `visit(className, shared)` for every class-level state owner of the game.
template <typename Visit>
void forEachShared(Visit&& visit) {
    visit("SevensLogic", SevensLogic::shared);
}

}  // namespace casino::sevens
