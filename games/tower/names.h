#pragma once
// Object names of the tower scene "Tower", resolved once by the builder.

#include <string_view>

namespace casino::tower {

inline constexpr std::string_view kScene = "Tower";
inline constexpr std::string_view kPlayBig = "PlayBig";
inline constexpr std::string_view kTake = "take";
inline constexpr std::string_view kClimbingLabels = "x1";  ///< the `TowerX` that moves the multiplier
inline constexpr std::string_view kSelectors[4] = {"SelectBombs1", "SelectBombs2", "SelectBombs3", "SelectBombs4"};

// Sprites.
inline constexpr std::string_view kUp = "cell_up";      ///< a cell of the active row
inline constexpr std::string_view kDown = "cell_down";  ///< any other cell
inline constexpr std::string_view kStandart = "pill_up";
inline constexpr std::string_view kDowned = "pill_down";

// The cell animator.
inline constexpr std::string_view kIsBomb = "IsBomb";
inline constexpr std::string_view kIsCrystal = "IsCrystal";
inline constexpr std::string_view kDefault = "Default";

}  // namespace casino::tower
