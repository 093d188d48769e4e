#pragma once
// The pirate cannon as the odds runner plays it: fire K shots with B bombs, then take.

#include "core/odds/odds.h"

namespace casino::cannon {

/// `casino rtp cannon --bombs B --shots K`: stake 1, take after K safe shots.
odds::Game oddsGame();

}  // namespace casino::cannon
