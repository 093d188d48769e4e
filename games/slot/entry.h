#pragma once
// The slot machines' one registry entry: the fruit slot, the themed slot and the chooser,
// their class-level state and the fruit slot's odds with its free spins.

#include "core/registry/game_entry.h"

namespace casino::slot {

GameEntry entry();

}  // namespace casino::slot
