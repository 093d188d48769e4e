#pragma once
// Object names of the fruit slot scene "Slot" and the themed scene, resolved once by the
// builders. Where two components refer to one object it carries the first field's name:
// the spin button is "spin" and the four lines and bet buttons are "minus1" .. "minus4".

#include <string_view>

namespace casino::slot {

inline constexpr std::string_view kFruitScene = "Slot";
inline constexpr std::string_view kFruitMachine = "fruit";

// The panel and its controls.
inline constexpr std::string_view kSpin = "spin";
inline constexpr std::string_view kLinesMinus = "minus1";
inline constexpr std::string_view kLinesPlus = "minus2";
inline constexpr std::string_view kBplMinus = "minus3";
inline constexpr std::string_view kBplPlus = "minus4";
inline constexpr std::string_view kTotalWonText = "TotalWonText";
inline constexpr std::string_view kLinesText = "LinesText";
inline constexpr std::string_view kBetPerLineText = "BetPerLineText";
inline constexpr std::string_view kTotalBetText = "TotalBetText";
inline constexpr std::string_view kWinInformatorText = "WinInformatorText";
inline constexpr std::string_view kBalanceText = "BalanceText";
inline constexpr std::string_view kFsText = "fstext";  ///< free spins left (and the bonus announcement)

// The bonus and its effects.
inline constexpr std::string_view kBonusPanel = "anim";  ///< the animator that plays the bonus states
inline constexpr std::string_view kBonusIntroWindow = "BonusIntro";
inline constexpr std::string_view kBonusEndWindow = "BonusOutro";
inline constexpr std::string_view kBonusWinText = "bonuswintext";
inline constexpr std::string_view kFreeSpinsCaption = "FREE SPINS";
inline constexpr std::string_view kBonusXText = "bonusXtext";
inline constexpr std::string_view kByter3 = "byter3";
inline constexpr std::string_view kByter4 = "byter4";
inline constexpr std::string_view kByter5 = "byter5";

// Animator states.
inline constexpr std::string_view kBonusAnimState = "BonusAnim";
inline constexpr std::string_view kBonusEndState = "BonusEnd";
inline constexpr std::string_view kIdleState = "Idle";

// Spin button faces.
inline constexpr std::string_view kSpinSprite = "slot_spin";
inline constexpr std::string_view kStopSprite = "slot_stop";

}  // namespace casino::slot

namespace casino::slot {

// The themed scene.
inline constexpr std::string_view kThemedScene = "RidedEzar";
inline constexpr std::string_view kThemedSlot = "RidedEzar";  ///< the slot object the themed panels find
inline constexpr std::string_view kThemedMachine = "ridedezar";
inline constexpr int kThemedBuildIndex = 2;
inline constexpr std::string_view kJackpotSet = "Jackpot";
inline constexpr std::string_view kPlayWinTrigger = "playwin";

// The slot chooser.
inline constexpr std::string_view kChooserScene = "SlotChooser";
inline constexpr std::string_view kChooserObject = "SlotManager";
inline constexpr std::string_view kChooserTitle = "title";

}  // namespace casino::slot
