#pragma once
// The sevens' entry in the odds table: `casino rtp` plays the rules of `rules.h`.

#include "core/odds/odds.h"
#include "games/sevens/rules.h"

namespace casino::sevens {

/// `casino rtp sevens`.
odds::Game oddsGame();

}  // namespace casino::sevens
