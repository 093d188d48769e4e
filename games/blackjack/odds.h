#pragma once
// One blackjack round as the odds runner plays it: the table's own `Round`, with a fixed
// player strategy in place of the taps.

#include <cstdint>

#include "core/odds/odds.h"
#include "games/blackjack/round.h"
#include "games/blackjack/rules.h"

namespace casino::blackjack {

/// How the simulated player decides.
enum class Strategy {
    Basic,  ///< hit below 17 against a banker 7 or more, stand from 12 against 2..6, double 10 and 11 against less than
            ///< 10, split 8s (and aces, never offered)
    Stand17,  ///< hit below 17, never double or split
};

/// What the player does with a hand of `score` (two cards when `twoCards`) against the
/// banker's face-up card counting `up`.
enum class Move { Hit, Stand, Double, Split };
Move choose(Strategy s, int score, bool twoCards, bool pairOffered, int pairPoint, int up);

/// Plays one round with stake `chips` and an unlimited balance: the table's own `Round`,
/// with `strategy` in place of the taps.
template <class Rng>
odds::Round playRound(Rng& rng, Strategy strategy, int32_t chips) {
    RoundState st;
    st.chips = chips;
    Round<Rng> round(st, rng);
    double staked = chips;
    round.deal();
    const int up = round.hand(HandId::Banker).cards[0]->point;

    // The deal decides the naturals.
    if (const Decision d = round.check(false); d.decided)
        return {staked, round.settleHand(d.result, d.point).payout.credit};

    // Plays the hand in turn until it stands, doubles, splits or reaches 21.
    auto play = [&](bool splitOffer) {
        RoundHand& h = round.hand(round.activeHand());
        for (;;) {
            const int s = h.score();
            const bool two = h.n == 2;
            const Move m = choose(strategy, s, two, splitOffer && two, two ? h.cards[1]->point : 0, up);
            if (m == Move::Double && two) {
                staked += round.doubleDown();
                round.hit();
                return;
            }
            if (m == Move::Split && two && splitOffer) {
                CardEvents ev;
                staked += round.split(ev);
                return;
            }
            if (m != Move::Hit) return;
            round.hit();
            if (h.score() >= 21) return;
            splitOffer = false;
        }
    };

    play(round.splitOffered(true));
    const bool split = st.twohands;
    if (split) {
        // The second hand is played first, then the first one.
        play(false);
        round.standSecond();
        play(false);
    }

    // The banker plays once, against the better hand not above 21.
    while (round.bankerStep().id != 0) {
    }
    const Decision d1 = round.check(true);
    double won = round.settleHand(d1.result, d1.point).payout.credit;
    if (split) {
        st.seconiter = true;
        const Decision d2 = round.check(true);
        won += round.settleHand(d2.result, d2.point).payout.credit;
    }
    return {staked, won};
}

/// `casino rtp blackjack [--strategy basic|stand17] [--stake N]`.
odds::Game oddsGame();

}  // namespace casino::blackjack
