#pragma once
// The odds runner's table: every game that `casino rtp` knows.

#include <vector>

#include "core/odds/odds.h"

namespace casino::app {

/// Every game's odds entry, in the order `casino rtp --all` prints them.
const std::vector<odds::Game>& oddsGames();

}  // namespace casino::app
