#pragma once
// Object names of the colour wheel scene "Wheel", resolved once by the builder.

#include <string_view>

namespace casino::wheel {

inline constexpr std::string_view kScene = "Wheel";
inline constexpr std::string_view kWheel = "Wheel";  ///< the wheel: its own shapes are the red sectors
inline constexpr std::string_view kDarkSec = "DarkSec";
inline constexpr std::string_view kGreenSec = "GreenSec";
inline constexpr std::string_view kTriangle = "Triangle";
inline constexpr std::string_view kButtonPlay = "buttonPlay";
inline constexpr std::string_view kRed = "Red";
inline constexpr std::string_view kDark = "Dark";
inline constexpr std::string_view kGreen = "Green";
inline constexpr std::string_view kAnim = "anim";
inline constexpr std::string_view kIsStart = "IsStart";

/// The marks beside the colours, so that a player who cannot tell the colours apart can
/// still play: on each sector of the wheel and on its colour's button. One shape a colour.
inline constexpr std::string_view kRedMark = "▲";
inline constexpr std::string_view kDarkMark = "■";
inline constexpr std::string_view kGreenMark = "●";
/// Sector i's mark is the object "SectorMark<i>", a button's "<button>Mark".
inline constexpr std::string_view kSectorMark = "SectorMark";
inline constexpr std::string_view kChecked = "wheel_checked";
inline constexpr std::string_view kUnchecked = "wheel_unchecked";

}  // namespace casino::wheel
