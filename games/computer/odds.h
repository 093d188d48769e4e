#pragma once
// The computer game as the odds runner plays it: roll, choose, roll, settle.

#include "core/odds/odds.h"

namespace casino::computer {

/// `casino rtp computer --choice more|less|eq|odd|even`: stake 1 on the one choice.
odds::Game oddsGame();

}  // namespace casino::computer
