/*
 * Turns a card identity into a sprite path, a judged hand into text, and a result with its stake
 * into the credit and the shown win. The functions work from their arguments alone, so the caller
 * passes the final score, card count and split flag.
 */
#include "games/blackjack/rules.h"

#include <fmt/format.h>

#include <cmath>

namespace casino::blackjack {

std::string faceSpritePath(int id) {
    std::string p = "cards/";
    p += kSuitPrefix[cardColor(id)];
    p += std::to_string(cardNumber(id));
    return p;
}

const char* resultName(RESULT r) {
    switch (r) {
        case RESULT::NONE:
            return "NONE";
        case RESULT::BANKER_WIN:
            return "BANKER_WIN";
        case RESULT::PLAYER_WIN:
            return "PLAYER_WIN";
    }
    return "NONE";
}

std::string handOutcome(RESULT r, int point, int hand) {
    const char* what = r == RESULT::BANKER_WIN ? "banker wins" : (r == RESULT::PLAYER_WIN ? "player wins" : "push");
    return hand == 0 ? fmt::format("{} ({})", what, point) : fmt::format("hand {}: {} ({})", hand, what, point);
}

Payout payout(RESULT result, int point, int32_t stake, int cards, bool firstOfSplit) {
    Payout p;
    if (result == RESULT::BANKER_WIN) return p;
    if (result == RESULT::NONE) {
        p.credit = static_cast<float>(stake);
        return p;
    }
    // A 21 from three cards pays even money. Stake 5 with two cards wins 7.5 and credits 12.5, or
    // 7 and 12 on the first split hand.
    const bool blackjack = point == 21 && cards == 2;
    float w = static_cast<float>(stake);
    if (blackjack) {
        // The first split hand pays the integer part of one and a half stakes; every other
        // hand keeps the fraction (computed in double, stored as a float).
        w = firstOfSplit ? static_cast<float>(static_cast<int32_t>(1.5 * stake)) : static_cast<float>(1.5 * stake);
    }
    // A zero stake ends here, with no credit and no badge even for a two-card 21.
    if (w <= 0) return p;
    p.win = w;
    p.blackjack = blackjack;
    p.credit = w + static_cast<float>(stake);
    return p;
}

}  // namespace casino::blackjack
