#pragma once
// The odds runner's table: every game that `casino rtp` knows.

#include <vector>

#include "core/history/recorder.h"
#include "core/odds/odds.h"

namespace casino::app {

/// Every game's odds entry, in the order `casino rtp --all` prints them.
const std::vector<odds::Game>& oddsGames();

/// Each game's return with its default options, by the scene it is played in, for the
/// profile tab: the exact figure, or for a game whose rules give none a simulation of
/// `kSimulatedRounds` rounds on one thread (seed 1). Worked out once per process.
const std::vector<history::TheoreticalReturn>& theoreticalReturns();
inline constexpr uint64_t kSimulatedRounds = 100'000;

}  // namespace casino::app
