#pragma once
// Coin flip's rules as the odds runner plays them: each call is right with one chance in
// two (the flip's clip draw), the first right call pays x1.94 and every further one doubles.

#include "core/odds/odds.h"

namespace casino::coinflip {

/// The flip's one draw: clip 1 ("CoinAnim") or clip 2 ("CoinAnim2"). The clips turn the
/// coin an odd and an even number of times, so whatever the call, one value of the two
/// lands on it.
template <class Rng>
int drawFlipClip(Rng& rng) {
    return rng.range(1, 3);
}

/// The multiplier after `calls` right calls in a row (0 before the first).
float multiplierAfter(int calls);

/// `casino rtp coinflip --calls K`: stake 1, take after K right calls.
odds::Game oddsGame();

}  // namespace casino::coinflip
