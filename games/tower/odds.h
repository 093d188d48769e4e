#pragma once
// Tower's entry in the odds table: `casino rtp` plays the rules of `rules.h`.

#include "core/odds/odds.h"
#include "games/tower/rules.h"

namespace casino::tower {

/// `casino rtp tower --bombs B --rows K`: stake 1, clear K rows, then take.
odds::Game oddsGame();

}  // namespace casino::tower
