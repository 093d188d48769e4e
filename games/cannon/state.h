#pragma once
// The pirate cannon's class-level state, for `dump` and for the reset between tests.

#include <nlohmann/json.hpp>

#include "games/cannon/anim_cannon_events.h"
#include "games/cannon/cannon_bombs.h"
#include "games/cannon/canon_logic.h"
#include "games/cannon/play_button_cann.h"
#include "games/cannon/targets.h"

namespace casino::cannon {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(CannonBombs::Shared, cbombs)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(CanonLogic::Shared, GameStartedCannon)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PlayButtonCann::Shared, localPGBet)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(AnimCannonEvents::Shared, cannonx, nextcannonx, cbomb1, cbomb2, cbomb3, isloose)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Targets::Shared, mayTap, tapnumb)

/// Calls `visit(className, shared)` for every class-level state owner of the game.
template <typename Visit>
void forEachShared(Visit&& visit) {
    visit("CannonBombs", CannonBombs::shared);
    visit("CanonLogic", CanonLogic::shared);
    visit("PlayButtonCann", PlayButtonCann::shared);
    visit("AnimCannonEvents", AnimCannonEvents::shared);
    visit("Targets", Targets::shared);
}

}  // namespace casino::cannon
