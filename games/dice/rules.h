#pragma once
// The dice game's rules, shared by the scene and `casino rtp`: the slider roll (a draw in
// [1, 103] capped at 100, won when the chance is at least the roll) and the "Less"/"More"
// roll (a draw in [1, 100], a won roll confirmed by a second draw that turns 3 in 100 into
// losses, paying 100 / chance × bet less the bet).

#include <algorithm>

namespace casino::dice {

// ---------------------------------------------------------------- the slider roll

/// The roll: uniform in [1, 103], then capped at 100, so 100 comes four times as often.
template <class Rng>
int rollSlider(Rng& rng) {
    return std::min(rng.range(1, 104), 100);
}

/// The slider roll wins when the chance is at least the roll.
inline bool sliderWins(float chance, int roll) { return chance >= static_cast<float>(roll); }

/// What a won slider roll credits (the stake went at the tap): 100 / chance × stake.
inline float sliderPayout(float chance, float stake) { return 100.0f / chance * stake; }

// ---------------------------------------------------------------- "Less" and "More"

/// The chances "Less" and "More" accept.
inline bool lessMoreChanceAccepted(float chance) { return chance >= 1 && chance <= 95; }

template <class Rng>
int rollLessMore(Rng& rng) {
    return rng.range(1, 101);
}

/// "Less" takes the lowest `chance` values, "More" the highest.
inline bool lessMoreHits(bool more, float chance, int roll) {
    return more ? static_cast<float>(101 - roll) <= chance : static_cast<float>(roll) <= chance;
}

/// The confirmation of a won roll: 1..3 of [1, 100] turn it into a loss.
template <class Rng>
bool confirmLessMore(Rng& rng) {
    return rng.range(1, 101) > 3;
}

/// What a won "Less"/"More" roll pays back in all: 100 / chance × bet (`vyig`).
inline float lessMorePayout(float chance, float bet) { return 100.0f / chance * bet; }

}  // namespace casino::dice
