#pragma once
// The table's rules in plain code, shared by the scene's components and the odds runner:
// card values, the dealer's draw, hand scoring, the offers, the banker's drawing, the result
// rows and the payout of one hand.
//
// Sections: cards, the draw, scoring, offers and the banker, the result, the payout.

#include <cstdint>
#include <span>
#include <string>

namespace casino::blackjack {

// ---------------------------------------------------------------- cards

inline constexpr int kDeckSize = 52;

/// Suit index 0..3 of identity 1..52.
constexpr int cardColor(int id) { return (id - 1) / 13; }
/// Rank 1..13 (1 the ace, 11..13 the picture cards).
constexpr int cardNumber(int id) { return (id - 1) % 13 + 1; }
/// Count value of a rank: ace 11, 2..9 face value, 10 and pictures 10.
constexpr int rankPoint(int number) { return number == 1 ? 11 : number <= 9 ? number : 10; }

/// The suit prefixes of the face sprites, by suit index.
inline constexpr const char* kSuitPrefix[4] = {"CA", "CB", "CC", "CD"};

/// The face sprite's resource path: "cards/CA1" .. "cards/CD13".
std::string faceSpritePath(int id);

// ---------------------------------------------------------------- the draw

/// The dealer's draw: a uniform identity in [1, 52], drawn again while that card lies on the
/// table. The order of draws is what makes a round replayable, so nothing here may skip or
/// add a draw. `onTable(k)` tells whether card k is live. Returns 0 (and draws nothing) when
/// `cardsOnTable` is the whole deck, where the loop could never end.
template <class Rng, class OnTable>
int drawIdentity(Rng& rng, int cardsOnTable, OnTable&& onTable) {
    if (cardsOnTable >= kDeckSize) return 0;
    for (;;) {
        const int k = rng.range(1, kDeckSize + 1);
        if (!onTable(k)) return k;
    }
}

// ---------------------------------------------------------------- scoring

/// The plain sum of the `point` values (elements are pointers to anything with `point`).
template <class CardPtr>
int calcPoint(std::span<CardPtr const> cards) {
    int s = 0;
    for (const auto& c : cards) s += c->point;
    return s;
}

/// The hand's best total. Lowers the aces' `point` to 1, in the order they were added, one
/// at a time while the total is 22 or more; a lowered ace stays lowered until it goes back
/// to the deck, which other readers of `point` see.
template <class CardPtr>
int getPoint(std::span<CardPtr const> cards, std::span<CardPtr const> aces) {
    int s = calcPoint(cards);
    for (size_t k = 0; s >= 22 && k < aces.size(); ++k) {
        aces[k]->point = 1;
        s = calcPoint(cards);
    }
    return s;
}

// ---------------------------------------------------------------- offers and the banker

/// Double is offered (and allowed) only when the balance covers the stake again.
constexpr bool offerDouble(float balance, int32_t chips) { return balance >= static_cast<float>(chips); }

/// Split: Double is offered, the round was not split yet, and the two cards count the same
/// (a scored pair of aces reads 1 and 11, so it is never offered).
constexpr bool offerSplit(bool doubleOffered, bool wasSplit, int point0, int point1) {
    return doubleOffered && !wasSplit && point0 == point1;
}

/// The player hand the banker plays against: in a split round the second hand when it is
/// not above 21 and beats the first, or when the first is above 21; else the first.
constexpr int bankerTarget(bool split, int score1, int score2) {
    if (split && ((score2 <= 21 && score2 > score1) || score1 >= 22)) return score2;
    return score1;
}

/// The banker draws at 16 or less, and never against a hand above 21.
constexpr bool bankerDraws(int bankerScore, int targetScore) { return bankerScore < 17 && targetScore <= 21; }

// ---------------------------------------------------------------- the result

enum class RESULT : int32_t { NONE = 0, BANKER_WIN = 1, PLAYER_WIN = 2 };

const char* resultName(RESULT r);

/// The history's text for a judged hand ("player wins (20)", "hand 2: push (0)"); `hand` is
/// 1 or 2 in a split round, else 0.
std::string handOutcome(RESULT r, int point, int hand);

struct Decision {
    bool decided = false;
    RESULT result = RESULT::NONE;
    int point = 0;
    bool lockButtons = false;  ///< the action buttons go non-interactive for good
};

/// The ten rows, first match wins: banker score `a`, judged hand `b`; before the end
/// (`final` false) only the 21s and the busts decide.
constexpr Decision decide(int a, int b, bool final) {
    if (a == 21 && b == 21) return {true, RESULT::NONE, 0, false};
    if (a == 21) return {true, RESULT::BANKER_WIN, 21, false};
    if (b == 21) return {true, RESULT::PLAYER_WIN, 21, true};
    if (a >= 22 && b >= 22) return {true, RESULT::BANKER_WIN, a, false};
    if (a >= 22) return {true, RESULT::PLAYER_WIN, b, false};
    if (b >= 22) return {true, RESULT::BANKER_WIN, a, true};
    if (!final) return {};
    if (a == b) return {true, RESULT::NONE, 0, false};
    if (a > b) return {true, RESULT::BANKER_WIN, a, false};
    return {true, RESULT::PLAYER_WIN, b, false};
}

// ---------------------------------------------------------------- the payout

/// What one judged hand pays: `credit` goes to the balance (the stake back included), `win`
/// is the amount shown ("+" win, 0 = nothing shown), `blackjack` the badge.
struct Payout {
    float credit = 0;
    float win = 0;
    bool blackjack = false;
};

/// The payout of a hand with stake `stake` (doubled already if it was), `cards` cards and
/// the decided `result` and `point`. A two-card 21 pays 3 to 2: with fractions kept, except
/// on the first hand of a split round (`firstOfSplit`), which pays the integer part.
Payout payout(RESULT result, int point, int32_t stake, int cards, bool firstOfSplit);

}  // namespace casino::blackjack
