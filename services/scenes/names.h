#pragma once
// Scene and object names of the bonus screens, resolved once by the builders.

#include <string_view>

namespace casino::services {

inline constexpr std::string_view kGetMoneyScene = "GetMoney";
inline constexpr std::string_view kWheelScene = "Vuda Varuv";

// Shared by the screens that count down to a reward.
inline constexpr std::string_view kCountdownText = "countdownText";
inline constexpr std::string_view kCollectButton = "CollectButton";
inline constexpr std::string_view kTimeChecker = "TimeChecker";

// The lobby's daily bonus (inside the bank tab's "DailyBonusSlot").
inline constexpr std::string_view kDailyBonusSlot = "DailyBonusSlot";
inline constexpr std::string_view kDailyBonus = "DailyBonus";
inline constexpr std::string_view kNotificationManager = "NotificationManager";

// "GetMoney".
inline constexpr std::string_view kBut50 = "but50";
inline constexpr std::string_view kBut150 = "but150";
inline constexpr std::string_view kBut250 = "but250";
inline constexpr std::string_view kButRADS = "butRADS";
inline constexpr std::string_view kText150 = "text150";
inline constexpr std::string_view kText250 = "text250";
inline constexpr std::string_view kTextRADS = "textRADS";
inline constexpr std::string_view kFirstText = "firsttext";
inline constexpr std::string_view kLastText = "lasttext";
inline constexpr std::string_view kIndics = "indics";
inline constexpr std::string_view kAdsMM = "AdsMM";

// "Vuda Varuv".
inline constexpr std::string_view kWheel = "FWheelAnim";
inline constexpr std::string_view kFWBonus = "FWBonus";

}  // namespace casino::services
