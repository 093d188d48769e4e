#pragma once
// More-or-less dice's entry in the odds table: `casino rtp` plays the rules of `rules.h`.

#include "core/odds/odds.h"
#include "games/sevendice/rules.h"

namespace casino::sevendice {

/// `casino rtp sevendice --choice less|seven|more`.
odds::Game oddsGame();

}  // namespace casino::sevendice
