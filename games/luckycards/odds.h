#pragma once
// Lucky cards as the odds runner plays it: six fresh cards, one picked blind.

#include "core/odds/odds.h"

namespace casino::luckycards {

/// `casino rtp luckycards`: stake 1 on a card picked at random from six fresh ones.
odds::Game oddsGame();

}  // namespace casino::luckycards
