#pragma once
// The slot machine's class-level state, for `dump` and for the reset between tests.

#include <nlohmann/json.hpp>

#include "games/slot/core/slot.h"

namespace casino::slot {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Slot::Shared, FSCount)

/// Calls `visit(className, shared)` for every class-level state owner of the slot.
template <typename Visit>
void forEachShared(Visit&& visit) {
    visit("Slot", Slot::shared);
}

}  // namespace casino::slot
