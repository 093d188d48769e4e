#pragma once
// More-or-less dice rules, shared by the scene and `casino rtp`: two dice, a first sum of 7
// re-rolled once with a chance of 5 in 100, and the three bets on the final sum.

namespace casino::sevendice {

/// The choices as `StartAnim.but` numbers them.
inline constexpr int kLess = 1, kSeven = 2, kMore = 3;

/// One die: uniform in [1, 6].
template <class Rng>
int drawDie(Rng& rng) {
    return rng.range(1, 7);
}

/// The re-roll test of a first 7: a uniform integer in [1, 100] at most 5.
template <class Rng>
bool rerollSeven(Rng& rng) {
    return rng.range(1, 101) <= 5;
}

/// Whether the sum wins the choice (1 less, 2 seven, 3 more).
constexpr bool wins(int but, int itog) {
    return (but == kLess && itog <= 6) || (but == kSeven && itog == 7) || (but == kMore && itog >= 8);
}

/// The multiplier a won choice pays.
constexpr float multiplier(int but) { return but == kSeven ? 5.8f : 2.3f; }

/// The two dice that stand after a roll.
struct Roll {
    int first = 0;
    int second = 0;
    constexpr int sum() const { return first + second; }
};

/// Two dice, first then second.
template <class Rng>
Roll rollPair(Rng& rng) {
    Roll r;
    r.first = drawDie(rng);
    r.second = drawDie(rng);
    return r;
}

/// One roll with the re-roll of a first 7, as the scene draws it: the pair that stands.
template <class Rng>
Roll rollSum(Rng& rng) {
    Roll r = rollPair(rng);
    if (r.sum() == 7 && rerollSeven(rng)) r = rollPair(rng);
    return r;
}

}  // namespace casino::sevendice
