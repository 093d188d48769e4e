#pragma once
// The fruit slot scene's class-level state, for `dump` and for the reset between tests.

#include <nlohmann/json.hpp>

#include "games/slot/scene/bonus_anim.h"
#include "games/slot/scene/gui_mgr.h"
#include "games/slot/scene/slot_manager.h"
#include "games/slot/scene/slot_callbacks.h"

namespace casino::slot {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(SlotCallbacks::Shared, firstbomus, bonuswin, bonusx, currentbalance)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(BonusAnim::Shared, bonusstarting)
// The instances are shown as whether one exists.
inline void to_json(nlohmann::json& j, const SlotManager::Shared& s) {
    j = {{"s_Instance", static_cast<bool>(s.s_Instance)}};
}
inline void to_json(nlohmann::json& j, const GUIMgr::Shared& s) {
    j = {{"s_Instance", static_cast<bool>(s.s_Instance)}};
}

namespace scene {

/// Calls `visit(className, shared)` for every class-level state owner of the slot scenes.
template <typename Visit>
void forEachShared(Visit&& visit) {
    visit("SlotCallbacks", SlotCallbacks::shared);
    visit("BonusAnim", BonusAnim::shared);
    visit("SlotManager", SlotManager::shared);
    visit("GUIMgr", GUIMgr::shared);
}

}  // namespace scene
}  // namespace casino::slot
