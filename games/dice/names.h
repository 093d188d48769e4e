#pragma once
// Object names of the dice scene "Nvuti", resolved once by the builder.

#include <string_view>

namespace casino::dice {

inline constexpr std::string_view kScene = "Nvuti";

// The slider roll.
inline constexpr std::string_view kPlayBig = "PlayBig";
inline constexpr std::string_view kDirection = "SliderControl";  ///< the direction toggle
inline constexpr std::string_view kCheckSlider = "checkslider";
inline constexpr std::string_view kShowSlider = "showSlider";
inline constexpr std::string_view kShowerSpr = "ShowerSpr";
inline constexpr std::string_view kTextPlan = "textplan";
inline constexpr std::string_view kTextResult = "textresult";
inline constexpr std::string_view kTextWin = "textwin";

// "Less" and "More".
inline constexpr std::string_view kLess = "Less";
inline constexpr std::string_view kMore = "More";
inline constexpr std::string_view kChanceText = "chancetext";
inline constexpr std::string_view kWinText = "wintext";
inline constexpr std::string_view kResultSpr = "resultspr";
inline constexpr std::string_view kNvutiLogic = "NvutiLogic";

// Sprites of the "Less"/"More" result.
inline constexpr std::string_view kSpriteNoResult = "emoji:🎲";
inline constexpr std::string_view kSpriteWon = "emoji:✅";
inline constexpr std::string_view kSpriteLost = "emoji:❌";

}  // namespace casino::dice
