#pragma once
// One round of the table as plain code: the deal, the player's actions, the banker's steps
// and the settlement of each hand. The table's component animates the events it returns and
// waits between them; the odds runner drives the very same round with a strategy. Money is
// not touched here: the actions say what to take and what to pay, the caller moves it.
//
// Sections: state, events, hands, the round.

#include <array>
#include <cassert>
#include <cstdint>
#include <span>

#include "games/blackjack/rules.h"

namespace casino::blackjack {

// ---------------------------------------------------------------- state

/// The round's flags and stakes. The table keeps them in its class-level state (`dump` shows
/// them as `Game.<field>`), the odds runner in a local; `Round` reads and writes them.
struct RoundState {
    int32_t chips = 0;         ///< int, stake of the first hand (the only one unless split); 0
    int32_t chips2 = 0;        ///< int, stake of the second hand after a split; 0
    bool seconiter = false;    ///< the second hand of a split round is being judged; false
    bool doubled = false;      ///< the hand being played was doubled; false
    bool twohands = false;     ///< the second hand of a split is being played; false
    bool wastwohands = false;  ///< the round was split (until the first hand is paid); false
    bool wasfinal = false;     ///< the player's scores are frozen in score1/score2; false
    int32_t score1 = 0;        ///< int, first-hand score frozen when the banker plays; 0
    int32_t score2 = 0;        ///< int, second-hand score frozen when the banker plays; 0
};

// ---------------------------------------------------------------- events

/// The table's three hands.
enum class HandId : int { First = 0, Second = 1, Banker = 2 };

/// A card leaves the deck for a hand, or (`moved`) the first hand's second card goes to the
/// second hand at a split.
struct CardEvent {
    HandId hand = HandId::First;
    int id = 0;          ///< identity 1..52
    bool faceUp = true;  ///< false for the banker's hole card and for the moved card
    bool moved = false;
};

/// What an action dealt, in order. Four cards at most (the deal).
struct CardEvents {
    std::array<CardEvent, 4> cards{};
    int n = 0;
    void push(const CardEvent& e) { cards[static_cast<size_t>(n++)] = e; }
    const CardEvent* begin() const { return cards.data(); }
    const CardEvent* end() const { return cards.data() + n; }
};

/// A judged hand: which one, its stake, what it pays and what the history records.
struct HandSettled {
    RESULT result = RESULT::NONE;
    int point = 0;
    HandId hand = HandId::First;
    int number = 0;             ///< 1 or 2 in a split round, 0 otherwise (the history's text)
    bool firstOfSplit = false;  ///< the first of two judgements; the second follows
    int32_t stake = 0;          ///< as played (doubled if it was)
    Payout payout;              ///< `payout.credit` goes to the balance (0 on a loss)
};

// ---------------------------------------------------------------- hands

/// A card as scoring sees it: an ace's `point` drops to 1 for good once its hand needs it.
struct RoundCard {
    int id = 0;
    int number = 0;
    int point = 0;
};

struct RoundHand {
    static constexpr size_t kMax = 16;  ///< more than any hand can hold below 22 plus one
    std::array<RoundCard*, kMax> cards{};
    std::array<RoundCard*, 4> aces{};
    int n = 0, nAces = 0;

    void add(RoundCard* c) {
        assert(static_cast<size_t>(n) < kMax && "RoundHand: more cards than a hand can take");
        cards[static_cast<size_t>(n++)] = c;
        if (c->number == 1) aces[static_cast<size_t>(nAces++)] = c;
    }
    RoundCard* removeLast() {
        RoundCard* c = cards[static_cast<size_t>(--n)];
        if (c->number == 1) --nAces;
        return c;
    }
    int score() {
        return getPoint<RoundCard*>(std::span<RoundCard* const>(cards.data(), static_cast<size_t>(n)),
                                    std::span<RoundCard* const>(aces.data(), static_cast<size_t>(nAces)));
    }
    void clear() { n = nAces = 0; }
};

// ---------------------------------------------------------------- the round

/// One round on generator `Rng` (the dealer's own in the scene). The draws follow the
/// table's order exactly, one `drawIdentity` per card: a changed order changes every seeded
/// replay. The table is the cards of this round's hands.
template <class Rng>
class Round {
public:
    Round(RoundState& state, Rng& rng) : s_(state), rng_(&rng) {}

    RoundState& state() { return s_; }
    RoundHand& hand(HandId h) { return hands_[static_cast<size_t>(h)]; }
    int score(HandId h) { return hand(h).score(); }
    /// The hand the player's actions go to: the second while it is played.
    HandId activeHand() const { return s_.twohands ? HandId::Second : HandId::First; }
    /// The hand that a judgement looks at.
    HandId judgedHand() const { return s_.seconiter ? HandId::Second : HandId::First; }
    bool onTable(int id) const { return live_[static_cast<size_t>(id)]; }

    /// A fresh table: every card back in the deck. The stakes and flags are the caller's.
    void clear() {
        for (RoundHand& h : hands_) h.clear();
        live_.fill(false);
        onTable_ = 0;
    }

    /// Player, player, banker, banker (the hole card face down).
    CardEvents deal() {
        CardEvents ev;
        draw(HandId::First, true, ev);
        draw(HandId::First, true, ev);
        draw(HandId::Banker, true, ev);
        draw(HandId::Banker, false, ev);
        return ev;
    }

    /// The judgement of the judged hand against the banker's whole hand; before the end
    /// (`final` false) only the 21s and the busts decide.
    Decision check(bool final) { return decide(score(HandId::Banker), score(judgedHand()), final); }

    /// Double is on offer with `balance`; Split too when the first two cards count the same.
    bool splitOffered(bool doubleOffered) {
        RoundHand& h = hand(HandId::First);
        return h.n == 2 && offerSplit(doubleOffered, s_.wastwohands, h.cards[0]->point, h.cards[1]->point);
    }

    /// Splits the pair: the second card moves to the second hand, which takes the first new
    /// card, the first hand the next; the second hand is played first. Returns the stake the
    /// second hand takes from the balance.
    int32_t split(CardEvents& ev) {
        s_.wastwohands = true;
        s_.chips2 = s_.chips;
        s_.twohands = true;
        RoundCard* c = hand(HandId::First).removeLast();
        hand(HandId::Second).add(c);
        ev.push({HandId::Second, c->id, false, true});
        draw(HandId::Second, true, ev);
        draw(HandId::First, true, ev);
        return s_.chips2;
    }

    /// One card to the hand being played.
    CardEvent hit() {
        CardEvents ev;
        draw(activeHand(), true, ev);
        return ev.n ? ev.cards[0] : CardEvent{activeHand(), 0, true, false};
    }

    /// Doubles the stake of the hand being played; returns what it takes from the balance
    /// (the first hand's stake as it stands, which a split copied to the second). The card
    /// comes with the `hit()` that follows.
    int32_t doubleDown() {
        const int32_t debit = s_.chips;
        s_.doubled = true;
        if (s_.twohands) s_.chips2 *= 2;
        else s_.chips *= 2;
        return debit;
    }

    /// The second hand is done: the first is played now, and may be doubled on its own.
    void standSecond() {
        s_.doubled = false;
        s_.twohands = false;
    }

    /// The player's turn is over: the scores the banker and the labels go by are frozen.
    void freeze() {
        s_.wasfinal = true;
        s_.score1 = score(HandId::First);
        s_.score2 = score(HandId::Second);
    }

    /// The banker's step: freezes the scores, then draws one card when the banker must (16
    /// or less, against a hand not above 21). Empty (`id` 0) when the banker stands.
    CardEvent bankerStep() {
        freeze();
        const int target = bankerTarget(s_.wastwohands, s_.score1, s_.score2);
        if (!bankerDraws(score(HandId::Banker), target)) return {HandId::Banker, 0, true, false};
        CardEvents ev;
        draw(HandId::Banker, true, ev);
        return ev.cards[0];
    }

    /// Settles the judged hand with `result` and `point`: in a split round the first hand
    /// (`wastwohands` still set, cleared here) pays the integer part of a 3 to 2; the
    /// second one (`seconiter`) and a single hand keep the fraction.
    HandSettled settleHand(RESULT result, int point) {
        HandSettled h;
        h.result = result;
        h.point = point;
        h.firstOfSplit = s_.wastwohands;
        s_.wastwohands = false;
        const bool second = !h.firstOfSplit && s_.seconiter;
        h.hand = second ? HandId::Second : HandId::First;
        h.number = h.firstOfSplit ? 1 : (second ? 2 : (s_.twohands ? 1 : 0));
        h.stake = second ? s_.chips2 : s_.chips;
        h.payout = payout(result, point, h.stake, hand(h.hand).n, h.firstOfSplit);
        return h;
    }

    /// The round is over: returns the stake as placed (a doubled one halved) and clears the
    /// first hand's stake.
    int32_t close() {
        int32_t c = s_.chips;
        if (s_.doubled) {
            s_.doubled = false;
            c /= 2;
        }
        s_.chips = 0;
        return c;
    }

private:
    void draw(HandId h, bool faceUp, CardEvents& ev) {
        const int k = drawIdentity(*rng_, onTable_, [this](int id) { return onTable(id); });
        if (k == 0) return;  // the whole deck is out; no hand can get there
        live_[static_cast<size_t>(k)] = true;
        ++onTable_;
        RoundCard& c = pool_[static_cast<size_t>(k)];
        c = {k, cardNumber(k), rankPoint(cardNumber(k))};
        hand(h).add(&c);
        ev.push({h, k, faceUp, false});
    }

    RoundState& s_;
    Rng* rng_;
    std::array<RoundHand, 3> hands_{};
    std::array<RoundCard, kDeckSize + 1> pool_{};
    std::array<bool, kDeckSize + 1> live_{};
    int onTable_ = 0;
};

}  // namespace casino::blackjack
