#pragma once
// The fruit slot's free-spin bonus in plain code: how many free spins a count of scatter
// symbols gives, how the machine's free-spin table takes the place of its weights, and the
// bonus as the odds runner plays it (every free spin on the free-spin weights, re-triggers
// adding to the count).
// `SlotCallbacks` uses the same functions in play, so the simulated return is the game's.

#include <optional>
#include <vector>
#include <string_view>

#include "games/slot/config/slot_records.h"
#include "games/slot/odds.h"

namespace casino::slot {

/// The template name of the scatter symbol; its instances are "Scatter(Clone)".
inline constexpr std::string_view kScatterTemplate = "Scatter";

/// Free spins awarded for `scatters` scatter symbols on the visible rows: 15, 20 or 25 for
/// 3, 4 or 5; none for fewer, and none for six or more.
constexpr int freeSpinsFor(int scatters) { return scatters >= 3 && scatters <= 5 ? 5 * scatters : 0; }

/// Writes a table into the weights (entries past the machine's symbols are dropped, missing
/// ones stay as they are: an empty table changes nothing).
void writeWeights(SlotConfig& c, const std::vector<int>& table);

/// The symbol index whose template is "Scatter", or -1.
int scatterSymbol(const SlotConfig& c);

/// Scatter symbols on the visible rows of reel keys 0 .. 4 of a grid of symbol indexes.
int countScatterCells(const SlotConfig& c, const CellGrid& g, int scatter);

/// The free-spin bonus for the odds runner: after a paid spin with 3 to 5 scatters, plays
/// the free spins on the free-spin weights (each free spin's own scatters add theirs) and
/// returns their win; the base table is back afterwards. Only a machine with a scatter and a
/// free-spin table (`freeSpinWeights` in its file, as the fruit slot's has) gets the bonus.
BonusFn freeSpinBonus(const SlotMachine& m);

/// Chance of each number of scatter symbols (index = count) on the visible rows of reels
/// 1 to 5, for a machine whose cells are independent draws.
std::vector<double> scatterCountOdds(const SlotConfig& c, int scatter);

/// The exact figures of the whole game (base spins and free spins together) per paid spin,
/// in units of the total bet.
struct FreeSpinFigures {
    double baseReturn = 0;            ///< the base game alone (on the base table)
    double freeSpinReturn = 0;        ///< one free spin's expected win per total bet
    double triggerRate = 0;           ///< chance that a paid spin starts a bonus
    double retriggerRate = 0;         ///< chance that a free spin adds free spins
    double freeSpinsPerPaidSpin = 0;  ///< expected free spins a paid spin brings, re-triggers included
    double freeSpinsPerBonus = 0;
    double totalReturn = 0;
};
/// Nothing for machines without the bonus, whose cells depend on each other (clamps, links),
/// or whose free spins would on average never end.
std::optional<FreeSpinFigures> freeSpinFigures(const SlotMachine& m, int linesPlayed, int betPerLine);

/// `casino rtp slot` with the free-spin bonus; `--exact yes` also gives the exact total.
odds::Game oddsGameWithFreeSpins();

}  // namespace casino::slot
