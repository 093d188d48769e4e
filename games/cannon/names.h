#pragma once
// Object names, animator states and clip names of the pirate cannon scene "Cannon".

#include <array>
#include <string_view>

namespace casino::cannon {

inline constexpr std::string_view kScene = "Cannon";
inline constexpr std::string_view kPlayBig = "PlayBig";
inline constexpr std::string_view kTake = "take";
inline constexpr std::array<std::string_view, 3> kSelectors = {"SelectBombs1", "SelectBombs2", "SelectBombs3"};
/// The targets by their number 1..4 (index + 1).
inline constexpr std::array<std::string_view, 4> kTargets = {"Target", "Target (1)", "Target (2)", "Target (3)"};
/// The cannon's shot state for each target, same order.
inline constexpr std::array<std::string_view, 4> kShotStates = {"CannonShootAnim1", "CannonShootAnim2",
                                                                "CannonShootAnim3", "CannonShootAnim"};
inline constexpr std::string_view kTargetState = "TargetsAnim";
inline constexpr std::string_view kGameStartParam = "GameStart";

inline constexpr std::string_view kCannon = "CannonAnimator";
inline constexpr std::string_view kPanelAnim = "panelaAnim";
inline constexpr std::string_view kMarkers = "markers";
inline constexpr std::string_view kLight = "Gr1";
inline constexpr std::string_view kCurrentX = "xtext";
inline constexpr std::string_view kNextX = "nextxtext";
inline constexpr std::string_view kAfterNextX = "nextxtext3";
inline constexpr std::string_view kWinText = "curwintext";

// Sprites.
inline constexpr std::string_view kCoinSprite = "emoji:🪙";
inline constexpr std::string_view kBombSprite = "emoji:💣";
inline constexpr std::string_view kSelectSprite = "cannon_select";
inline constexpr std::string_view kUnselectSprite = "cannon_unselect";

}  // namespace casino::cannon
