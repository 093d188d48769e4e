#pragma once
// The words of the play notice and of the games' result lines ("WIN", "LOST", "Bet above
// your balance"…) in the device language. They are written by code at play time rather than
// into scene labels at start-up, so they are looked up as a whole section (the texts file's
// "PlayNotice") the first time and kept: every word of a line comes from the same language.

#include <array>
#include <string_view>

#include "i18n/catalog.h"
#include "i18n/english.h"

namespace casino::i18n {

enum class Word : unsigned {
    HintBetAbove,
    HintBetZero,
    HintWaitRound,
    HintBetPlayed,  ///< followed by the bet, "f2"
    Win,
    Lost,
    Push,
    Bust,
    Blackjack,
    Hand,    ///< followed by 1 or 2, in a split round
    Rolled,  ///< followed by the number
    Then,
    Less,
    More,
    Equal,
    Odd,
    Even,
    CrashedAt,  ///< followed by the multiplier
};

/// The section's name in the texts files.
inline constexpr std::string_view kPlayWordsSection = "PlayNotice";

/// Each word's key in the section and its English, in the order of `Word`. A text that ends
/// in a space in English ends in one in every language: the number follows it directly.
inline constexpr std::array<TextEntry, 18> kPlayWords{{
    {"HintBetAbove", english::kHintBetAbove},
    {"HintBetZero", english::kHintBetZero},
    {"HintWaitRound", english::kHintWaitRound},
    {"HintBetPlayed", english::kHintBetPlayed},
    {"Win", english::kResultWin},
    {"Lost", english::kResultLost},
    {"Push", english::kResultPush},
    {"Bust", english::kResultBust},
    {"Blackjack", english::kResultBlackjack},
    {"Hand", english::kResultHand},
    {"Rolled", english::kResultRolled},
    {"Then", english::kThen},
    {"Less", english::kChoiceLess},
    {"More", english::kChoiceMore},
    {"Equal", english::kChoiceEqual},
    {"Odd", english::kChoiceOdd},
    {"Even", english::kChoiceEven},
    {"CrashedAt", english::kResultCrashedAt},
}};

/// `w` in `language`, or in the device language.
std::string_view word(Word w, Language language);
std::string_view word(Word w);

}  // namespace casino::i18n
