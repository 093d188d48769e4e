#pragma once
// The fruit slot scene's class-level state, for `dump` and for the reset between tests.

#include <nlohmann/json.hpp>

#include "games/slot/scene/bonus_anim.h"
#include "games/slot/scene/slot_callbacks.h"

namespace casino::slot {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(SlotCallbacks::Shared, firstbomus, bonuswin, bonusx, currentbalance)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(BonusAnim::Shared, bonusstarting)

namespace scene {

/// Calls `visit(className, shared)` for every class-level state owner of the slot scenes.
template <typename Visit>
void forEachShared(Visit&& visit) {
    visit("SlotCallbacks", SlotCallbacks::shared);
    visit("BonusAnim", BonusAnim::shared);
}

}  // namespace scene
}  // namespace casino::slot
