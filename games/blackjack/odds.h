#pragma once
// One blackjack round as the odds runner plays it: the table's deal order, scoring, offers,
// banker and payout from rules.h, with a fixed player strategy in place of the taps.

#include <array>
#include <cstdint>
#include <span>

#include "core/odds/odds.h"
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

/// A hand of the simulation: cards with the fields scoring reads, pooled in the table.
struct SimCard {
    int id = 0;
    int number = 0;
    int point = 0;
};

struct SimHand {
    std::array<SimCard*, 12> cards{};
    std::array<SimCard*, 4> aces{};
    int n = 0, nAces = 0;
    void add(SimCard* c) {
        cards[static_cast<size_t>(n++)] = c;
        if (c->number == 1) aces[static_cast<size_t>(nAces++)] = c;
    }
    SimCard* removeLast() {
        SimCard* c = cards[static_cast<size_t>(--n)];
        if (c->number == 1) --nAces;
        return c;
    }
    int score() {
        return getPoint<SimCard*>(std::span<SimCard* const>(cards.data(), static_cast<size_t>(n)),
                                  std::span<SimCard* const>(aces.data(), static_cast<size_t>(nAces)));
    }
};

/// Plays one round with stake `chips` and an unlimited balance.
template <class Rng>
odds::Round playRound(Rng& rng, Strategy strategy, int32_t chips) {
    std::array<SimCard, kDeckSize + 1> deck{};
    std::array<bool, kDeckSize + 1> live{};
    int onTable = 0;
    auto deal = [&](SimHand& h) {
        const int k = drawIdentity(rng, onTable, [&](int id) { return live[static_cast<size_t>(id)]; });
        live[static_cast<size_t>(k)] = true;
        ++onTable;
        SimCard& c = deck[static_cast<size_t>(k)];
        c = {k, cardNumber(k), rankPoint(cardNumber(k))};
        h.add(&c);
    };

    SimHand player, player2, banker;
    int32_t chips2 = 0;
    double staked = chips;
    deal(player);
    deal(player);
    deal(banker);
    deal(banker);
    const int up = banker.cards[0]->point;

    // The deal decides the naturals.
    const int s1 = player.score();
    if (const Decision d = decide(banker.score(), s1, false); d.decided)
        return {staked, payout(d.result, d.point, chips, player.n, false).credit};

    // Plays one hand; returns false when it went to 21 or more by hitting.
    auto play = [&](SimHand& h, int32_t& stake, bool splitOffer) {
        for (;;) {
            const int s = h.score();
            const bool two = h.n == 2;
            const Move m = choose(strategy, s, two, splitOffer && two, two ? h.cards[1]->point : 0, up);
            if (m == Move::Double && two) {
                staked += chips;
                stake *= 2;
                deal(h);
                return;
            }
            if (m == Move::Split && two && splitOffer) {
                chips2 = chips;
                staked += chips;
                player2.add(player.removeLast());
                deal(player2);
                deal(player);
                return;
            }
            if (m != Move::Hit) return;
            deal(h);
            if (h.score() >= 21) return;
            splitOffer = false;
        }
    };

    const bool pair = offerSplit(true, false, player.cards[0]->point, player.cards[1]->point);
    play(player, chips, pair);
    const bool split = player2.n > 0;
    if (split) {
        // The second hand is played first, then the first one.
        play(player2, chips2, false);
        play(player, chips, false);
    }

    // The banker plays once, against the better hand not above 21.
    for (;;) {
        const int target = bankerTarget(split, player.score(), split ? player2.score() : 0);
        if (!bankerDraws(banker.score(), target)) break;
        deal(banker);
    }
    const int a = banker.score();
    const Decision d1 = decide(a, player.score(), true);
    double won = payout(d1.result, d1.point, chips, player.n, split).credit;
    if (split) {
        const Decision d2 = decide(a, player2.score(), true);
        won += payout(d2.result, d2.point, chips2, player2.n, false).credit;
    }
    return {staked, won};
}

/// `casino rtp blackjack [--strategy basic|stand17] [--stake N]`.
odds::Game oddsGame();

}  // namespace casino::blackjack
