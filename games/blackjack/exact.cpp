// The recursion follows `playRound` step for step: the four cards of the deal, the naturals,
// the player's hand (or the split's two, the second played first), the banker's draws and
// the settlement. A state is copied at every draw (a few dozen bytes), which keeps each step
// free of undo bookkeeping.
//
// Scoring by rank is the table's scoring: `getPoint` lowers aces only while the total is 22 or
// more and a lowered ace stays lowered, which always gives the best total not above 21 (the
// hard total plus 10 for an ace, when that fits), since a hand's total only grows.

#include "games/blackjack/exact.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>

namespace casino::blackjack {

namespace {

/// A hand by ranks: 1 the ace, 10 every ten-count card.
struct Hand {
    int hard = 0;  ///< aces counted as 1
    int aces = 0;
    int cards = 0;
    int first = 0, second = 0;  ///< the first two ranks
    void add(int rank) {
        hard += rank;
        aces += rank == 1;
        if (cards == 0) first = rank;
        else if (cards == 1) second = rank;
        ++cards;
    }
    int score() const { return hard + (aces > 0 && hard + 10 <= 21 ? 10 : 0); }
};

struct State {
    std::array<int, 11> left{};  ///< cards left by rank, 1..10
    int total = 0;
    Hand player, player2, banker;
    int32_t chips = 0, chips2 = 0;
    double staked = 0;
    bool split = false;
    int up = 0;
};

/// Which hand is being played: the first (a split still possible), the split's second hand
/// (played first), or the split's first.
enum class Phase { First, SplitSecond, SplitFirst };

class Recursion {
public:
    Recursion(Strategy s, int32_t chips) : strategy_(s), chips_(chips) { memo_.reserve(1 << 22); }

    ExactRound run() {
        State deck;
        for (int r = 1; r <= 9; ++r) deck.left[static_cast<size_t>(r)] = 4;
        deck.left[10] = 16;
        deck.total = kDeckSize;
        deck.chips = chips_;
        deck.staked = chips_;
        // The chance of a sequence of ranks does not depend on the order they are taken in,
        // so the banker's two cards are enumerated first: its chances are then kept for one
        // pair of banker cards at a time, which keeps the table small. The player's two
        // cards in either order play alike (a pair is the same both ways), so each
        // unordered pair is played once at twice the weight.
        ExactRound sum;
        auto take = [](State& s, int r) {
            const double p = static_cast<double>(s.left[static_cast<size_t>(r)]) / s.total;
            --s.left[static_cast<size_t>(r)];
            --s.total;
            return p;
        };
        for (int x = 1; x <= 10; ++x) {
            for (int y = x; y <= 10; ++y) {
                for (int order = 0; order < (x == y ? 1 : 2); ++order) {
                    const int b1 = order == 0 ? x : y, b2 = order == 0 ? y : x;
                    State b = deck;
                    double pb = take(b, b1);
                    if (b.left[static_cast<size_t>(b2)] == 0) continue;
                    pb *= take(b, b2);
                    b.banker.add(b1);
                    b.banker.add(b2);
                    for (int p1 = 1; p1 <= 10; ++p1) {
                        for (int p2 = p1; p2 <= 10; ++p2) {
                            State s = b;
                            if (s.left[static_cast<size_t>(p1)] == 0) continue;
                            double pp = take(s, p1);
                            if (s.left[static_cast<size_t>(p2)] == 0) continue;
                            pp *= take(s, p2);
                            if (p1 != p2) pp *= 2;
                            s.player.add(p1);
                            s.player.add(p2);
                            const ExactRound e = afterDeal(s);
                            sum.credit += pb * pp * e.credit;
                            sum.staked += pb * pp * e.staked;
                        }
                    }
                }
            }
        }
        return sum;
    }

private:
    /// Sums `next(state with the card taken, rank)` over the ranks left, by their shares.
    template <class Next>
    ExactRound draw(const State& s, Next&& next) {
        ExactRound sum;
        for (int r = 1; r <= 10; ++r) {
            const int n = s.left[static_cast<size_t>(r)];
            if (n == 0) continue;
            State t = s;
            --t.left[static_cast<size_t>(r)];
            --t.total;
            const ExactRound e = next(t, r);
            const double p = static_cast<double>(n) / s.total;
            sum.credit += p * e.credit;
            sum.staked += p * e.staked;
        }
        return sum;
    }

    ExactRound afterDeal(State& s) {
        s.up = rankPoint(s.banker.first);  // read before any scoring: an ace counts 11
        if (const Decision d = decide(s.banker.score(), s.player.score(), false); d.decided)
            return {payout(d.result, d.point, s.chips, 2, false).credit, s.staked};
        // A pair of aces scores 1 and 11 and is never offered; every other pair counts alike.
        const bool pair = s.player.first == s.player.second && s.player.first != 1;
        return play(s, Phase::First, pair);
    }

    static Hand& hand(State& s, Phase ph) { return ph == Phase::SplitSecond ? s.player2 : s.player; }
    static int32_t& stake(State& s, Phase ph) { return ph == Phase::SplitSecond ? s.chips2 : s.chips; }

    ExactRound handDone(State& s, Phase ph) {
        if (ph == Phase::SplitSecond) return play(s, Phase::SplitFirst, false);
        return banker(s);
    }

    ExactRound play(State& s, Phase ph, bool splitOffer) {
        const Hand& h = hand(s, ph);
        const bool two = h.cards == 2;
        const Move m = choose(strategy_, h.score(), two, splitOffer && two, two ? rankPoint(h.second) : 0, s.up);
        if (m == Move::Double && two) {
            s.staked += chips_;
            stake(s, ph) *= 2;
            return draw(s, [this, ph](State& t, int r) {
                hand(t, ph).add(r);
                return handDone(t, ph);
            });
        }
        if (m == Move::Split && two && splitOffer) {
            s.chips2 = chips_;
            s.staked += chips_;
            s.split = true;
            s.player2 = Hand{};
            s.player2.add(s.player.second);
            const int first = s.player.first;
            s.player = Hand{};
            s.player.add(first);
            return draw(s, [this](State& t, int r2) {
                t.player2.add(r2);
                return draw(t, [this](State& u, int r1) {
                    u.player.add(r1);
                    return play(u, Phase::SplitSecond, false);
                });
            });
        }
        if (m != Move::Hit) return handDone(s, ph);
        return draw(s, [this, ph](State& t, int r) {
            hand(t, ph).add(r);
            if (hand(t, ph).score() >= 21) return handDone(t, ph);
            return play(t, ph, false);
        });
    }

    /// The chance of each final score of a banker that draws: 17 .. 21, then any bust.
    using Finals = std::array<double, 6>;

    /// The banker's draws depend on the player's hands only through whether it draws at all
    /// (a target above 21 stops it), so its chances are kept per deck and hand: most player
    /// paths leave a deck some other path left already.
    const Finals& finals(const State& s) {
        uint64_t key = static_cast<uint64_t>(s.banker.hard) | static_cast<uint64_t>(s.banker.aces > 0) << 5;
        for (int r = 1; r <= 10; ++r) key = key << 5 | static_cast<uint64_t>(s.left[static_cast<size_t>(r)]);
        const auto found = memo_.find(key);
        if (found != memo_.end()) return found->second;
        Finals f{};
        const int now = s.banker.score();
        if (!bankerDraws(now, 0)) {
            f[static_cast<size_t>(std::min(now, 22) - 17)] = 1;
        } else {
            for (int r = 1; r <= 10; ++r) {
                const int n = s.left[static_cast<size_t>(r)];
                if (n == 0) continue;
                State t = s;
                --t.left[static_cast<size_t>(r)];
                --t.total;
                t.banker.add(r);
                const double p = static_cast<double>(n) / s.total;
                const Finals& g = finals(t);
                for (size_t a = 0; a < f.size(); ++a) f[a] += p * g[a];
            }
        }
        return memo_.emplace(key, f).first->second;
    }

    ExactRound banker(State& s) {
        const int target = bankerTarget(s.split, s.player.score(), s.split ? s.player2.score() : 0);
        if (!bankerDraws(s.banker.score(), target)) return settle(s, s.banker.score());
        const Finals f = finals(s);
        ExactRound sum;
        for (int a = 17; a <= 22; ++a) {
            const double p = f[static_cast<size_t>(a - 17)];
            if (p == 0) continue;
            const ExactRound e = settle(s, a);
            sum.credit += p * e.credit;
            sum.staked += p * e.staked;
        }
        return sum;
    }

    ExactRound settle(const State& s, int a) const {
        const Decision d1 = decide(a, s.player.score(), true);
        double credit = payout(d1.result, d1.point, s.chips, s.player.cards, s.split).credit;
        if (s.split) {
            const Decision d2 = decide(a, s.player2.score(), true);
            credit += payout(d2.result, d2.point, s.chips2, s.player2.cards, false).credit;
        }
        return {credit, s.staked};
    }

    Strategy strategy_;
    int32_t chips_;
    std::unordered_map<uint64_t, Finals> memo_;
};

}  // namespace

ExactRound exactRound(Strategy strategy, int32_t chips) { return Recursion(strategy, chips).run(); }

}  // namespace casino::blackjack
