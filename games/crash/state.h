#pragma once
// The crash game's class-level state, for `dump` and for the reset between tests.

#include <nlohmann/json.hpp>

#include "games/crash/crash_logic.h"
#include "games/crash/playe_button_crash.h"

namespace casino::crash {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(CrashLogic::Shared, play, crashgo, myx, x, visiblex, sec, nextsec)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PlayeButtonCrash::Shared, crashbet, animstart)

/// Calls `visit(className, shared)` for every class-level state owner of the game.
template <typename Visit>
void forEachShared(Visit&& visit) {
    visit("CrashLogic", CrashLogic::shared);
    visit("PlayeButtonCrash", PlayeButtonCrash::shared);
}

}  // namespace casino::crash
