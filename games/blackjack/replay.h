#pragma once
// A recorded round played again: the stake and the player's moves in the order the table took
// them, put through the table's own `Round` with the turn's rules as the table applies them
// (a doubled hand takes one card and stands, a second hand that reaches 21 stands, a first
// hand that reaches 21 hands over to the banker). `casino verify` feeds it the round's
// recorded draws; what it settles must be what the table paid.
//
// Sections: the moves, the replay.

#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "games/blackjack/round.h"
#include "games/blackjack/rules.h"

namespace casino::blackjack {

// ---------------------------------------------------------------- the moves

/// The player's moves as the round's record keeps them, one letter each.
inline constexpr char kMoveHit = 'h';
inline constexpr char kMoveStand = 's';
inline constexpr char kMoveDouble = 'd';
inline constexpr char kMoveSplit = 'p';

/// Which of the round's judgements a record holds, or that it was left before that one.
inline constexpr std::string_view kOnlyHand = "0";        ///< the round's one hand
inline constexpr std::string_view kFirstHand = "1";       ///< the first judged hand of a split round
inline constexpr std::string_view kSecondHand = "2";      ///< its second
inline constexpr std::string_view kLeftRound = "left";    ///< left before any hand was paid
inline constexpr std::string_view kLeftSecond = "left2";  ///< left once the first of two was paid

/// The round's actions text ("v1 chips=10 moves=hs hand=0"); `moves` empty is written "-".
inline void writeActions(std::string& out, int32_t chips, std::string_view moves, std::string_view hand) {
    out.clear();
    fmt::format_to(std::back_inserter(out), "v1 chips={} moves={} hand={}", chips, moves.empty() ? "-" : moves, hand);
}

// ---------------------------------------------------------------- the replay

/// What the moves come to on the draws.
struct Replay {
    std::string why;        ///< empty when the moves fit the rules
    bool ranOut = false;    ///< the draws ended before the moves did (a round left while it ran)
    bool turnOver = false;  ///< the banker has played, or the deal decided the round
    std::array<HandSettled, 2> hands{};
    int settled = 0;          ///< hands judged: 1, or 2 in a split round
    int32_t staked = 0;       ///< all the moves took, the first stake included
    int32_t secondStake = 0;  ///< the second hand's stake in a split round, as played
};

namespace detail {

/// The dealer's generator over a source that may run dry: once `Source::left()` is 0, or the
/// source refuses a draw (`ok()` false), it gives each identity in turn, so that a deal on a
/// short or broken record still ends (the draw loop skips cards on the table).
template <class Source>
struct DryDealer {
    Source& source;
    bool dry = false;
    int next = 0;
    int range(int lo, int hi) {
        if (!dry && source.left() == 0) dry = true;
        if (!dry) {
            const int v = source.range(lo, hi);
            if (source.ok() && v >= lo && v < hi) return v;
            dry = true;  // a value outside the range is a record no deal could make
        }
        return lo + next++ % (hi - lo);
    }
};

/// "A", "2" .. "10", "J", "Q", "K" for rank 1..13.
inline std::string rankName(int number) {
    constexpr const char* kPictures[] = {"J", "Q", "K"};
    if (number == 1) return "A";
    return number > 10 ? kPictures[number - 11] : std::to_string(number);
}

/// A hand's cards by rank and its score: "A, 9 (20)".
inline std::string handText(RoundHand& hand) {
    std::string t;
    for (int i = 0; i < hand.n; ++i) {
        if (i > 0) t += ", ";
        t += rankName(hand.cards[static_cast<size_t>(i)]->number);
    }
    return fmt::format("{} ({})", t, hand.score());
}

}  // namespace detail

/// Plays stake `chips` and `moves` (letters as above) on `source`, the round's recorded
/// draws of the dealer's generator (`range(int, int)`, `left()` and `ok()`). With `steps`,
/// adds a line for the deal, each move, each banker card and each judged hand.
template <class Source>
Replay replayMoves(Source& source, int32_t chips, std::string_view moves, std::string* steps = nullptr) {
    Replay out;
    detail::DryDealer<Source> dealer{source};
    RoundState st;
    st.chips = chips;
    Round<detail::DryDealer<Source>> round(st, dealer);
    out.staked = chips;
    round.clear();
    round.deal();
    if (steps)
        *steps += fmt::format("deal: player {}; banker {}\n", detail::handText(round.hand(HandId::First)),
                              detail::handText(round.hand(HandId::Banker)));

    auto judge = [&](const Decision& d) {
        const HandSettled& h = out.hands[static_cast<size_t>(out.settled++)] = round.settleHand(d.result, d.point);
        if (steps)
            *steps += fmt::format("judged: {}, stake {}, pays {}\n", handOutcome(h.result, h.point, h.number), h.stake,
                                  h.payout.credit);
    };
    // The banker plays once, against the better hand not above 21; then each hand is judged,
    // the first, then the second of a split round.
    auto bankerPlays = [&] {
        out.turnOver = true;
        while (round.bankerStep().id != 0) {
            if (steps) *steps += fmt::format("banker draws: {}\n", detail::handText(round.hand(HandId::Banker)));
        }
        const bool split = st.wastwohands;
        judge(round.check(true));
        if (split) {
            round.hand(HandId::First).clear();
            st.seconiter = true;
            judge(round.check(true));
        }
    };

    // The deal decides the naturals.
    if (const Decision d = round.check(false); d.decided) {
        out.turnOver = true;
        judge(d);
    }
    for (size_t i = 0; i < moves.size() && out.why.empty(); ++i) {
        const char m = moves[i];
        const size_t n = i + 1;
        if (out.turnOver) {
            out.why = fmt::format("move {} ({}) comes after the player's turn ended", n, m);
            break;
        }
        const bool second = st.twohands;
        RoundHand& hand = round.hand(round.activeHand());
        if (steps) {
            const char* what = m == kMoveHit      ? "hit"
                               : m == kMoveStand  ? "stand"
                               : m == kMoveDouble ? "double"
                               : m == kMoveSplit  ? "split"
                                                  : "?";
            *steps += fmt::format("{}{}", st.wastwohands ? (second ? "hand 2 " : "hand 1 ") : "", what);
        }
        switch (m) {
            case kMoveSplit: {
                if (!round.splitOffered(true)) {
                    out.why = fmt::format("move {} splits a hand that is not a pair of two cards", n);
                    break;
                }
                CardEvents ev;
                out.staked += round.split(ev);
                if (steps)
                    *steps += fmt::format(": hand 2 {}; hand 1 {}\n", detail::handText(round.hand(HandId::Second)),
                                          detail::handText(round.hand(HandId::First)));
                break;
            }
            case kMoveDouble:
                if (hand.n != 2 || st.doubled) {
                    out.why = fmt::format("move {} doubles a hand of {} cards", n, hand.n);
                    break;
                }
                out.staked += round.doubleDown();
                round.hit();
                if (steps) *steps += fmt::format(": {}\n", detail::handText(hand));
                if (second) round.standSecond();
                else bankerPlays();
                break;
            case kMoveHit:
                round.hit();
                if (steps) *steps += fmt::format(": {}\n", detail::handText(hand));
                if (round.score(round.activeHand()) < 21) break;
                if (second) round.standSecond();
                else bankerPlays();
                break;
            case kMoveStand:
                if (steps) *steps += fmt::format(" on {}\n", hand.score());
                if (second) round.standSecond();
                else bankerPlays();
                break;
            default:
                out.why = fmt::format("move {} ('{}') is none of hit, stand, double and split", n, m);
        }
        if (steps && steps->back() != '\n') *steps += '\n';
    }
    if (steps && dealer.dry) *steps += "the record holds no more of the dealer's draws: the round was left\n";
    out.secondStake = st.chips2;
    out.ranOut = dealer.dry;
    return out;
}

}  // namespace casino::blackjack
