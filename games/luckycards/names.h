#pragma once
// Object names and animator states of the lucky cards scene "LuckyCards".

#include <array>
#include <string_view>

namespace casino::luckycards {

inline constexpr std::string_view kScene = "LuckyCards";
inline constexpr int kCards = 6;
/// The cards by their number 1..6 (index + 1), and the reveal state of each.
inline constexpr std::array<std::string_view, kCards> kCardNames = {"Card1", "Card2", "Card3",
                                                                    "Card4", "Card5", "Card6"};
inline constexpr std::array<std::string_view, kCards> kRevealStates = {"LCard1", "LCard2", "LCard3",
                                                                       "LCard4", "LCard5", "LCard6"};
inline constexpr std::string_view kDealState = "LCardsAnim";
inline constexpr std::string_view kDarkInState = "PanelDarkUi";
inline constexpr std::string_view kDarkOutState = "OannelDarkUIBAckanim";

inline constexpr std::string_view kPlayBut = "playbut";
inline constexpr std::string_view kCardsAnim = "CardsAnim";
inline constexpr std::string_view kDarkPanel = "darkpanelanim";
inline constexpr std::string_view kDownCard = "DownCard";

}  // namespace casino::luckycards
