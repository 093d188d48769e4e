#pragma once
// Object names of the sevens scene "Sevens", resolved once by the builder.

#include <array>
#include <string_view>

namespace casino::sevens {

inline constexpr std::string_view kScene = "Sevens";
inline constexpr std::string_view kMachine = "SevensLogic";  ///< holds the logic and its animator
inline constexpr std::string_view kSpinBut = "spinbut";
inline constexpr std::string_view kSlotAnim = "SlotAnim";
inline constexpr std::string_view kIdle = "Idle";

/// The symbol sprites `s1` .. `s10`; symbol 1 is the top prize and 7 the seven.
inline constexpr std::array<std::string_view, 10> kSymbolSprites = {
    "emoji:💎", "emoji:🍒", "emoji:🔔", "emoji:⭐", "emoji:🍋", "emoji:🍀", "sevens_seven", "emoji:🍇", "emoji:🍉", "emoji:🍊",
};

}  // namespace casino::sevens
