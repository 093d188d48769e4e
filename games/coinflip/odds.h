#pragma once
// Coin flip's entry in the odds table: `casino rtp` plays the rules of `rules.h`.

#include "core/odds/odds.h"
#include "games/coinflip/rules.h"

namespace casino::coinflip {

/// `casino rtp coinflip --calls K`: stake 1, take after K right calls.
odds::Game oddsGame();

}  // namespace casino::coinflip
