#pragma once
// The odds runner's table: every game that `casino rtp` knows.

#include <vector>

#include "core/history/recorder.h"
#include "core/odds/odds.h"

namespace casino::app {

/// Every game's odds entry, in the order `casino rtp --all` prints them.
const std::vector<odds::Game>& oddsGames();

/// Each game's exact return with its default options, by the scene it is played in, for the
/// profile tab. Worked out once per process.
const std::vector<history::TheoreticalReturn>& theoreticalReturns();

}  // namespace casino::app
