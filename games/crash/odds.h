#pragma once
// Crash's entry in the odds table: `casino rtp` plays the rules of `rules.h`.

#include "core/odds/odds.h"
#include "games/crash/rules.h"

namespace casino::crash {

/// `casino rtp crash --cashout M`: stake 1, cash out as soon as the label shows xM.
odds::Game oddsGame();

}  // namespace casino::crash
