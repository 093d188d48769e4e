/*
 * Supplies the simulated player's decisions and describes the game to the odds runner. `playRound`
 * asks `choose` for each move, while `oddsGame` turns text options into a strategy and a stake.
 */
#include "games/blackjack/odds.h"
#include "games/blackjack/exact.h"

#include <stdexcept>

namespace casino::blackjack {

Move choose(Strategy s, int score, bool twoCards, bool pairOffered, int pairPoint, int up) {
    if (s == Strategy::Stand17) return score < 17 ? Move::Hit : Move::Stand;
    // Pairs are tested before totals: 8 and 8 would otherwise count as 16 and hit or stand below.
    if (pairOffered && (pairPoint == 8 || pairPoint == 11)) return Move::Split;
    // An 11 doubles against 9, but against 10 falls through and hits, as does an 11 of three
    // cards.
    if (twoCards && (score == 10 || score == 11) && up < 10) return Move::Double;
    // With 16 the player hits against 7 and stands against 6.
    if (up >= 7) return score < 17 ? Move::Hit : Move::Stand;
    return score < 12 ? Move::Hit : Move::Stand;
}

namespace {

Strategy strategyOption(const odds::Options& o) {
    const std::string& v = o.at("strategy");
    if (v == "basic") return Strategy::Basic;
    if (v == "stand17") return Strategy::Stand17;
    throw std::invalid_argument("--strategy must be basic or stand17, not '" + v + "'");
}

}  // namespace

odds::Game oddsGame() {
    odds::Game g;
    g.name = "blackjack";
    g.title = "Blackjack (one deck, banker stands on 17)";
    g.options = {
        {"strategy", "basic",
         "basic: hit below 17 against 7 or more, stand from 12 against 2 to 6, double 10 and 11 "
         "against less than 10, split 8s; stand17: hit below 17, nothing else"},
        // The stake matters a little: the first hand of a split pays the integer part of 3 to 2.
        {"stake", "10", "chips placed per round (1 to 100000)"},
    };
    // Options are parsed once, so a bad value throws before any round; the inner lambda copies
    // both results and keeps no reference to `o`.
    g.makeRound = [](const odds::Options& o) -> odds::RoundFn {
        const Strategy s = strategyOption(o);
        const int32_t stake = odds::intOption(o, "stake", 1, 100000);
        return [s, stake](odds::FastRng& rng) { return playRound(rng, s, stake); };
    };
    g.exact = [](const odds::Options& o) -> std::optional<double> { return exactReturn(strategyOption(o)); };
    return g;
}

}  // namespace casino::blackjack
