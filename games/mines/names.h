#pragma once
// Object names of the mines scene "Mines", resolved once by the builder.

#include <string_view>

namespace casino::mines {

inline constexpr std::string_view kScene = "Mines";
inline constexpr std::string_view kPlayBig = "PlayBig";
inline constexpr std::string_view kTake = "take";
inline constexpr std::string_view kCanvas = "Canvas";    ///< parent of the crystal and bomb copies
inline constexpr std::string_view kCloneTag = "Clone";   ///< tag of those copies
inline constexpr std::string_view kCrystal = "crystal";  ///< template
inline constexpr std::string_view kBomb = "bomb";        ///< template
inline constexpr std::string_view kSelectors[4] = {"SelectBombs1", "SelectBombs2", "SelectBombs3", "SelectBombs4"};

// Sprites.
inline constexpr std::string_view kUpSprite = "cell_up";      ///< a closed cell
inline constexpr std::string_view kDownSprite = "cell_down";  ///< an opened cell
inline constexpr std::string_view kSelectorUp = "pill_up";
inline constexpr std::string_view kSelectorDowned = "pill_down";

}  // namespace casino::mines
