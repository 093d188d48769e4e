#pragma once
// Object names of the coin-flip scene "Chests", resolved once by the builder.

#include <string_view>

namespace casino::coinflip {

inline constexpr std::string_view kScene = "Chests";
inline constexpr std::string_view kPlayBig = "PlayBig";
inline constexpr std::string_view kTake = "take";
inline constexpr std::string_view kTailsB = "TailsB";
inline constexpr std::string_view kHeadsB = "HeadsB";
inline constexpr std::string_view kCoin = "coinANim";
inline constexpr std::string_view kButtonSelect = "ButtonSelect";
inline constexpr std::string_view kUIAnim = "UIAnim";
inline constexpr std::string_view kCurrentX = "currentxtext";
inline constexpr std::string_view kNextX = "nextxtext";
inline constexpr std::string_view kMoney = "moneytext";

// Animator states and parameters.
inline constexpr std::string_view kFlipClip = "CoinAnim";    ///< an odd number of face turns
inline constexpr std::string_view kFlipClip2 = "CoinAnim2";  ///< an even number of face turns
inline constexpr std::string_view kGameStartParam = "GameStart";

// Face numbers.
inline constexpr int kTails = 1;
inline constexpr int kHeads = 2;

}  // namespace casino::coinflip
