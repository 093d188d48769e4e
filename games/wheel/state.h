#pragma once
// The colour wheel's class-level state, for `dump` and for the reset between tests.

#include <nlohmann/json.hpp>

#include "games/wheel/wheel.h"

namespace casino::wheel {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ButtonWheel::Shared, betcolor, localwheelbet, localwheelcolor)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(WheelRotate::Shared, wheelplay, wheelcor, randspeed, randtime)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Triangle::Shared, color)

/// Calls `visit(className, shared)` for every class-level state owner of the game.
template <typename Visit>
void forEachShared(Visit&& visit) {
    visit("ButtonWheel", ButtonWheel::shared);
    visit("WheelRotate", WheelRotate::shared);
    visit("Triangle", Triangle::shared);
}

}  // namespace casino::wheel
