/*
 * Gives the scene's object names one compile-time spelling each, so code that includes the header
 * shares the same text. The compiler cannot check that text against the scene, so a constant and
 * the object it names have to change together. Being `inline constexpr` views of string literals,
 * the names allocate nothing and stay valid for the whole run.
 */
#pragma once
// Object names of the blackjack scene "GameScene", resolved once by the builder.

#include <string_view>

namespace casino::blackjack {

inline constexpr std::string_view kScene = "GameScene";
inline constexpr std::string_view kTable = "Table";  ///< the pixel canvas every table object lives on
inline constexpr std::string_view kGame = "Game";
inline constexpr std::string_view kDealer = "dealer";
inline constexpr std::string_view kCardTemplate = "Card";
inline constexpr std::string_view kCardBack = "cards/back";
inline constexpr std::string_view kSoundManager = "SoundManager";
inline constexpr std::string_view kBankerSlot = "bankerSlot";
inline constexpr std::string_view kPlayerSlot = "playerSlot";
// The names ending in 2 belong to the second hand of a split: `Game::slot` returns `playerSlot2`
// for `HandId::Second` and `playerSlot` for the first hand.
inline constexpr std::string_view kPlayerSlot2 = "playerSlot2";
inline constexpr std::string_view kBankerScorePanel = "bankerScorePanel";
inline constexpr std::string_view kPlayerScorePanel = "playerScorePanel";
inline constexpr std::string_view kPlayerScorePanel2 = "playerScorePanel2";
inline constexpr std::string_view kBankerScore = "bankerScore";
inline constexpr std::string_view kPlayerScore = "playerScore";
inline constexpr std::string_view kPlayerScore2 = "playerScore2";
// The text differs from the constant and from the `chip1` field, while the second chip's matches
// its field, so neither can be derived from the other.
inline constexpr std::string_view kChip1 = "CurrentChip";  ///< the first hand's chip (flies right)
inline constexpr std::string_view kChip2 = "chip2";
inline constexpr std::string_view kChipsPanel = "chipsPanel";
inline constexpr std::string_view kButtonsPanel = "buttonsPanel";
// The four turn moves are spelled with "button", but Deal and Cancel below with "btn".
inline constexpr std::string_view kHit = "buttonHit";
inline constexpr std::string_view kStand = "buttonStand";
inline constexpr std::string_view kDouble = "buttonDouble";
inline constexpr std::string_view kSplit = "buttonSplit";
inline constexpr std::string_view kDeal = "btnDeal";
inline constexpr std::string_view kCancel = "btnCancel";
inline constexpr std::string_view kWinPanel = "winPanel";
inline constexpr std::string_view kWinMoney = "winMoney";
inline constexpr std::string_view kWinBJ = "winBJ";
inline constexpr std::string_view kRewardPanel = "rewardPanel";
inline constexpr std::string_view kRewardMoney = "rewardMoney";
inline constexpr std::string_view kMusicSwitch = "musicSwitch";

}  // namespace casino::blackjack
