#pragma once
// The dice game's entry in the odds table: `casino rtp` plays the rules of `rules.h`.

#include "core/odds/odds.h"
#include "games/dice/rules.h"

namespace casino::dice {

/// `casino rtp dice --mode slider|lessmore --chance V [--side less|more]`.
odds::Game oddsGame();
/// `casino rtp dice-slider --chance V`.
odds::Game oddsSliderGame();
/// `casino rtp dice-lessmore --chance V --side less|more`.
odds::Game oddsLessMoreGame();

}  // namespace casino::dice
