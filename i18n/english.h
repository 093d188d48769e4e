#pragma once
// The English texts of the translated labels: what the scenes show by default and keep for
// every language without texts of its own. Scene builders take them from here, so the
// default and the translations meet in one place.

#include <string_view>

namespace casino::i18n::english {

// The "About" scene.
inline constexpr std::string_view kAboutText2 =
    "HELLO, I AM THE DEVELOPER. \n \n I MADE THIS GAME ALL ALONE AND I REALLY NEED YOUR HELP. \n \n PLEASE "
    "LEAVE A RATING OR A REVIEW OF THIS GAME. IT TAKES ONLY A FEW SECONDS, BUT IT HELPS ME A LOT. \n \n THANK YOU!";
inline constexpr std::string_view kAboutText3 = "RATE";

// The lobby.
inline constexpr std::string_view kSupportText = "PLAYER SUPPORT";
inline constexpr std::string_view kWheelText = "SPIN THE WHEEL EVERY 10 MINUTES";
inline constexpr std::string_view kSection1 = "THIS SECTION IS STILL IN DEVELOPMENT";
inline constexpr std::string_view kSuppotrtDevText = "SUPPORT THE DEVELOPER";

// The games' bet hint.
inline constexpr std::string_view kPaBText = "Place a bet to start the game";

// The games' play notice: why a play was refused, and how a round ended.
inline constexpr std::string_view kHintBetAbove = "Bet above your balance";
inline constexpr std::string_view kHintBetZero = "Bet must be above 0";
inline constexpr std::string_view kHintWaitRound = "Wait for the round to end";
inline constexpr std::string_view kHintBetPlayed = "Bet played: ";  ///< followed by the bet, "f2"
inline constexpr std::string_view kResultWin = "WIN";
inline constexpr std::string_view kResultLost = "LOST";
inline constexpr std::string_view kResultPush = "PUSH";
inline constexpr std::string_view kResultBust = "BUST";
inline constexpr std::string_view kResultBlackjack = "BLACKJACK";
inline constexpr std::string_view kResultHand = "HAND ";      ///< followed by 1 or 2, in a split round
inline constexpr std::string_view kResultRolled = "ROLLED ";  ///< followed by the number
inline constexpr std::string_view kThen = "then";
inline constexpr std::string_view kChoiceLess = "LESS";
inline constexpr std::string_view kChoiceMore = "MORE";
inline constexpr std::string_view kChoiceEqual = "EQUAL";
inline constexpr std::string_view kChoiceOdd = "ODD";
inline constexpr std::string_view kChoiceEven = "EVEN";
inline constexpr std::string_view kResultCrashedAt = "CRASHED AT ";  ///< followed by the multiplier

// The "Support" scene.
inline constexpr std::string_view kSupportNotice =
    "I made this game for entertainment, but I understand that for some people it can be tied to a serious "
    "addiction (gambling addiction). \n \n It is important to remember that even playing a casino simulator can "
    "strengthen and deepen an addiction, and for some people it can be where one begins. This section is being "
    "developed to help you recognise the risks and take steps to give up gambling completely. \n \n This section "
    "is still in development, but later it will hold information about the fight against gambling addiction and "
    "the dangers of gambling. If you have your own story of fighting an addiction, or useful information you "
    "would like to share, I will gladly publish it here.";

// The daily-bonus reminder.
inline constexpr std::string_view kReminderTitle = "Daily bonus available";
inline constexpr std::string_view kReminderText = "Don't forget to claim your daily bonus!";

}  // namespace casino::i18n::english
