#pragma once
// Object names of the more-or-less dice scene "SevenDice", resolved once by the builder.

#include <string_view>

namespace casino::sevendice {

inline constexpr std::string_view kScene = "SevenDice";
inline constexpr std::string_view kLessName = "Less";
inline constexpr std::string_view kSevenName = "Seven";
inline constexpr std::string_view kMoreName = "More";
inline constexpr std::string_view kPlayBig = "PlayBig";
inline constexpr std::string_view kAnimDices = "animdices";
inline constexpr std::string_view kPabAnim = "PabAnim";
inline constexpr std::string_view kDicesAnim = "DicesAnim";
inline constexpr std::string_view kIsStart = "IsStart";

inline constexpr std::string_view kSelected = "choice_selected";
inline constexpr std::string_view kUnselected = "choice_unselected";

}  // namespace casino::sevendice
