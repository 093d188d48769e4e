#pragma once
// Mines' entry in the odds table: `casino rtp` plays the rules of `rules.h`.

#include "core/odds/odds.h"
#include "games/mines/rules.h"

namespace casino::mines {

/// `casino rtp mines --bombs B --picks K`: stake 1, open K cells, then take.
odds::Game oddsGame();

}  // namespace casino::mines
