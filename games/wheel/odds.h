#pragma once
// The colour wheel's entry in the odds table: `casino rtp` plays the rules of `rules.h`.

#include "core/odds/odds.h"
#include "games/wheel/rules.h"

namespace casino::wheel {

/// `casino rtp wheel --color red|dark|green`.
odds::Game oddsGame();

}  // namespace casino::wheel
