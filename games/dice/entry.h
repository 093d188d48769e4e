#pragma once
// The game's one registry entry: its scene, its class-level state and its odds.

#include "core/registry/game_entry.h"

namespace casino::dice {

GameEntry entry();

}  // namespace casino::dice
