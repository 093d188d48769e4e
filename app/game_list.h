#pragma once
// The one list of games: each game folder's registry entry, in the order the odds sheet
// prints them. The install step and the odds table both iterate it.

#include <vector>

#include "core/registry/game_entry.h"

namespace casino::app {

const std::vector<GameEntry>& gameList();

}  // namespace casino::app
