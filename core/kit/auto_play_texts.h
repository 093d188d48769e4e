#pragma once
// The auto-play panel's words and Crash's automatic cash-out row in the device language: the
// texts file's section "AutoPlay", used whole, like the settings page's. Read once per
// language and kept, so the rounds-left count written every round does no lookup work.
//
// A text with "{}" takes a figure there; "FieldRefused" takes the field's caption, then the
// highest value.

#include <array>
#include <string_view>

#include "i18n/catalog.h"

namespace casino::kit {

enum class AutoText : unsigned {
    Auto,
    Stop,
    Left,  ///< "{}": the rounds left
    Title,
    // The fields' captions, in the order of `kAutoFieldTable`.
    Rounds,
    Loss,
    Win,
    Floor,
    BigWin,
    Picks,
    FieldRefused,  ///< "{}": the field's caption, "{}": the highest value
    Start,
    Close,
    NeedRules,
    FixField,
    NeedPicks,
    // Why it stopped, in the order of `AutoStop` from Rounds on.
    StopRounds,
    StopLoss,
    StopWin,
    StopFloor,
    StopBigWin,
    StopTouch,
    StopRefused,
    // Crash's automatic cash-out row.
    CashOutAt,
    CashOutRefused,
};

inline constexpr std::string_view kAutoPlaySection = "AutoPlay";
inline constexpr std::array<i18n::TextEntry, 25> kAutoPlayTexts{{
    {"Auto", "AUTO"},
    {"Stop", "STOP"},
    {"Left", "{} LEFT"},
    {"Title", "AUTO-PLAY"},
    {"Rounds", "Rounds"},
    {"Loss", "Stop at a loss of"},
    {"Win", "Stop at a win of"},
    {"Floor", "Stop below a balance of"},
    {"BigWin", "Stop after one win above"},
    {"Picks", "Picks a round, then take"},
    {"FieldRefused", "{}: a whole number from 1 to {}"},
    {"Start", "START"},
    {"Close", "CLOSE"},
    {"NeedRules", "Set the rounds and a loss limit to start"},
    {"FixField", "Correct the field marked red to start"},
    {"NeedPicks", "Set the picks a round to start"},
    {"StopRounds", "Auto-play done: every round played"},
    {"StopLoss", "Auto-play stopped: loss limit reached"},
    {"StopWin", "Auto-play stopped: win target reached"},
    {"StopFloor", "Auto-play stopped: balance below your floor"},
    {"StopBigWin", "Auto-play stopped: a big win"},
    {"StopTouch", "Auto-play stopped"},
    {"StopRefused", "Auto-play stopped: the bet was refused"},
    {"CashOutAt", "AUTO CASH-OUT AT x"},
    {"CashOutRefused", "FROM 1.02 TO 1000, TWO DECIMALS AT MOST"},
}};

/// The text in the device language (English when its file lacks any of the section).
std::string_view autoText(AutoText t);
std::string_view autoText(AutoText t, i18n::Language language);

}  // namespace casino::kit
