#pragma once
// Blackjack's exact return for a fixed strategy: every way the one deck's remaining cards
// can fall, weighted by its chance, through the table's own deal order, offers, banker and
// payout (rules.h) and the strategy's choices (odds.h), so the figure is that of the round
// `casino rtp blackjack` simulates.

#include <cstdint>

#include "games/blackjack/odds.h"

namespace casino::blackjack {

/// Expected credit and stake of one round with `chips` placed.
struct ExactRound {
    double credit = 0;  ///< everything paid back, the stake included
    double staked = 0;  ///< the stake, with doubles and splits
    /// The return per unit staked, as the odds runner reckons it (won / staked).
    double rtp() const { return staked > 0 ? credit / staked : 0; }
};

/// The round's expectation by recursion over the deck's remaining ranks (each identity is
/// drawn uniformly among the cards not on the table, so a rank comes up with its share of
/// what is left).
ExactRound exactRound(Strategy strategy, int32_t chips);

/// Each strategy's exact return as `exactRound` gives it. The stake does not change it: a
/// natural pays one and a half stakes exactly, and the only hand paid the integer part, the
/// first of a split, can never be a two-card 21 since only 8s are split. Kept as figures so
/// that the profile tab and `casino rtp` need not wait for the recursion (seconds, and a
/// few hundred MB of kept banker chances); a test recomputes both.
inline constexpr double kExactReturnBasic = 0.98555153626535;
inline constexpr double kExactReturnStand17 = 0.94315444146861;
constexpr double exactReturn(Strategy s) { return s == Strategy::Basic ? kExactReturnBasic : kExactReturnStand17; }

}  // namespace casino::blackjack
