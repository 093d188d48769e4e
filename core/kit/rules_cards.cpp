// The rules card of every game: what to do, what pays and the multipliers, in the player's
// words. Kept beside the panel rather than in each game folder so that the copy reads as one
// voice; the figures in it are the ones each game's rules code uses. The texts file's section
// "Rules" holds every card and the panel's captions in one language, or the English stays.

#include <array>
#include <string_view>
#include <vector>

#include "core/kit/info_panel.h"
#include "i18n/catalog.h"
#include "i18n/language.h"

namespace casino::kit {

namespace {

/// The panel's captions first (in the order of `PanelCaption`), then a card per scene.
constexpr size_t kCaptions = 3;
constexpr std::array<i18n::TextEntry, kCaptions + 15> kCards = {{
    {"RulesHeading", "HOW TO PLAY"},
    {"OddsHeading", "ODDS"},
    {"InfoClose", "Tap anywhere to close"},
    {"GameScene",
     "Get closer to 21 than the banker without going over.\n"
     "Cards count their face, pictures 10, an ace 11 or 1.\n"
     "HIT takes a card, STAND keeps your hand; DOUBLE doubles "
     "the stake for one last card; SPLIT plays a pair as two hands.\n"
     "A win pays x2, BLACKJACK (21 with two cards) x2.5, a push "
     "gives the stake back."},
    {"Cannon",
     "Set the bombs (1 to 3) hidden among four targets and fire.\n"
     "Every safe shot raises the multiplier: more bombs, bigger steps.\n"
     "TAKE banks stake x multiplier at any time; a bomb loses the stake."},
    {"Chests",
     "Call heads or tails and flip.\n"
     "The first right call stands at x1.94, and each further one "
     "doubles it. TAKE banks it at any time; a wrong call loses the stake."},
    {"Computer",
     "The computer shows a number from 1 to 99; bet on the next one.\n"
     "LESS pays 100 / number, MORE pays 100 / (100 - number), "
     "EQUAL pays x100, ODD or EVEN pays x2. A miss loses the stake."},
    {"Crash",
     "The multiplier climbs from x1.00 until it crashes.\n"
     "CASH OUT before the crash to win stake x multiplier; "
     "a crash first loses the stake. 3 rounds in 100 crash at once."},
    {"Nvuti",
     "Pick your chance, then roll 1 to 100.\n"
     "The slider wins when the roll is at most your chance; 100 "
     "comes up four times as often as any other number. LESS wins "
     "on the lowest numbers, "
     "MORE on the highest; 3 wins in 100 are voided by a check roll.\n"
     "A win pays 100 / chance x stake."},
    {"LuckyCards",
     "Six cards are dealt face down with hidden multipliers.\n"
     "Pick one: it pays stake x its multiplier, from x0 up to x20.\n"
     "Then all six are shown."},
    {"Mines",
     "25 cells hide 3, 5, 10 or 24 bombs: choose how many.\n"
     "Each crystal you open raises the multiplier; more bombs, "
     "faster climb. TAKE banks stake x multiplier; a bomb loses it."},
    {"SevenDice",
     "Two dice are rolled: bet on the sum.\n"
     "LESS than 7 pays x2.3, MORE than 7 pays x2.3, exactly 7 pays x5.8.\n"
     "A first 7 is rolled again 5 times in 100."},
    {"Sevens",
     "Three reels spin; the paytable beside them lists every "
     "combination that pays and its multiplier of the stake.\n"
     "The best matching line is paid once the reels stop."},
    {"Tower",
     "Climb ten rows of five cells; each row hides 1 to 4 bombs.\n"
     "Every row you clear raises the multiplier shown beside it.\n"
     "TAKE banks stake x multiplier; a bomb loses the stake."},
    {"Wheel",
     "Bet on a colour and spin: 15 sectors, 7 red, 7 dark, 1 green.\n"
     "RED or DARK pays x2.1, GREEN pays x14.7."},
    {"Slot",
     "Choose the lines and the bet per line, then SPIN.\n"
     "Matching symbols from the left reel along a line pay the "
     "line bet x the paytable. 3, 4 or 5 scatters anywhere give "
     "15, 20 or 25 free spins at the same bet."},
    {"RidedEzar",
     "Choose the bet, then SPIN.\n"
     "Matching symbols along a line, from the left, pay the "
     "paytable's multiple of the bet."},
    {"SlotChooser",
     "Pick a machine, set the lines and the bet per line, then SPIN.\n"
     "Matching symbols along a line, from the left, pay the line "
     "bet x the machine's paytable."},
}};

const std::vector<std::string>& cards() {
    return i18n::sectionTexts(i18n::deviceLanguage(), i18n::kAllTranslated, kRulesSection, kCards);
}

}  // namespace

std::span<const i18n::TextEntry> rulesCardEntries() { return kCards; }

std::string_view rulesText(std::string_view scene) {
    for (size_t i = kCaptions; i < kCards.size(); ++i)
        if (kCards[i].key == scene) return cards()[i];
    return {};
}

std::string_view panelCaption(PanelCaption c) { return cards()[static_cast<size_t>(c)]; }

}  // namespace casino::kit
