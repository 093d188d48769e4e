#pragma once
// Coin flip's rules, shared by the scene and the odds runner: each call is right with one
// chance in two (the flip's clip draw), the first right call pays x1.94 and every further
// one doubles.

namespace casino::coinflip {

/// The multiplier of the first correct call; each further one doubles it.
inline constexpr float kFirstMultiplier = 1.94f;

/// The flip's one draw: clip 1 ("CoinAnim") or clip 2 ("CoinAnim2"). The clips turn the
/// coin an odd and an even number of times, so whatever the call, one value of the two
/// lands on it.
template <class Rng>
int drawFlipClip(Rng& rng) {
    return rng.range(1, 3);
}

/// Whether the clip drawn turns the coin over from the side it showed: clip 1 turns it an
/// odd number of times, clip 2 an even one.
constexpr bool turnsOver(int clip) { return clip == 1; }

/// The multiplier after one more right call, from `x` (0 before the first).
constexpr float nextMultiplier(float x) { return x == 0 ? kFirstMultiplier : x * 2; }

/// The multiplier after `calls` right calls in a row (0 before the first).
constexpr float multiplierAfter(int calls) {
    float x = 0;
    for (int i = 0; i < calls; ++i) x = nextMultiplier(x);
    return x;
}

}  // namespace casino::coinflip
