#pragma once
// The profile tab's headings, column captions, notes and buttons in the device language: the
// texts file's section "Profile", keyed by the name of the label (a button's by its caption's
// name). Written whole, once per lobby load, like the scenes' translated labels.

#include <array>
#include <string_view>

#include "platform/scene.h"

namespace casino::history {

inline constexpr std::string_view kProfileSection = "Profile";
inline constexpr std::array<std::string_view, 30> kProfileCaptions{
    "StatsHeading",
    "StatsHeadGame",
    "StatsHeadPlays",
    "StatsHeadStaked",
    "StatsHeadWon",
    "StatsHeadReturn",
    "StatsHeadTheory",
    "StatsHeadBest",
    "StatsTotalGame",
    "StatsNote",
    "ResultsHeading",
    "ResultsHeadGame",
    "ResultsHeadNet",
    "ResultsHeadPer hour",
    "ResultsHeadPlayed",
    "ResultsHeadWins",
    "ResultsHeadLosses",
    "ResultsTotalGame",
    "ResultsNote",
    "ChartHeading",
    "BalanceEmpty",
    "PlaysHeading",
    "ClearHistoryCaption",
    "PlaysEmpty",
    "ClearHistoryQuestion",
    "ClearHistoryDetail",
    "ClearHistoryYesCaption",
    "ClearHistoryNoCaption",
    "DaysHeading",
    "DaysEmpty",
};

/// Writes the captions of the profile tab built in `s` when the device language has them all.
void translateProfileCaptions(platform::Scene& s);

}  // namespace casino::history
