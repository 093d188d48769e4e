#pragma once
// Object names, animator states and parameters of the crash scene "Crash".

#include <string_view>

namespace casino::crash {

inline constexpr std::string_view kScene = "Crash";
inline constexpr std::string_view kPlayBig = "PlayBig";
inline constexpr std::string_view kTake = "take";  ///< the cash-out panel
inline constexpr std::string_view kXText = "xtext";
inline constexpr std::string_view kLastCrash = "lastcrashtext";
inline constexpr std::string_view kCrashText = "crashtext";
inline constexpr std::string_view kRocket = "Linespr";  ///< the trail's head, with or without the rocket
inline constexpr std::string_view kRocketPlace = "rocketplace";
inline constexpr std::string_view kExplosion = "explcrash";  ///< template

// The sprites of the trail's head.
inline constexpr std::string_view kRocketLine = "emoji:🚀";
inline constexpr std::string_view kNoRocketLine = "";

// Animators: the panels' "GameStart" and the line animations' states.
inline constexpr std::string_view kGameStart = "GameStart";
inline constexpr std::string_view kLineClip = "linecrashanim";
inline constexpr std::string_view kLinesBgClip = "LinesBGAnim";
inline constexpr std::string_view kBgClip = "CrashBGPr";
inline constexpr std::string_view kLineMiniClip = "LineGrST";

}  // namespace casino::crash
