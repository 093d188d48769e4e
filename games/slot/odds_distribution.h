#pragma once
// The shape of a slot machine's wins for `casino rtp slot --distribution`: how many rounds
// and how much of the return fall in each band of multiples of the total bet, the biggest
// win, the chance of the big ones, the return of each set and of the free spins, and a
// volatility class. Tallied by the simulation's threads, or exactly by enumerating every
// screen where the visible cells are few enough.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/slot/config/slot_records.h"

namespace casino::slot {

/// Bands of a round's win as a multiple of its total bet: 0, (0,1], (1,2], (2,5], (5,10],
/// (10,50], (50,100], (100,1000] and above 1000.
inline constexpr int kWinBands = 9;
std::string_view bandName(int band);
int winBand(double multiple);

/// Rounds and their wins by band; every figure is a sum of weights (1 per simulated round,
/// the screen's chance when enumerated).
struct BandTally {
    double rounds = 0;
    double staked = 0;
    double won = 0;
    double multipleSq = 0;  ///< sum of (won / stake)^2, for the standard deviation
    std::array<double, kWinBands> spins{};
    std::array<double, kWinBands> returned{};  ///< won in the band
    double biggest = 0;                        ///< the biggest win seen (bet units)
    double biggestMultiple = 0;                ///< ...as a multiple of its total bet
    double atLeast100 = 0, atLeast1000 = 0;

    void add(double win, double stake, double weight = 1) {
        const double m = stake > 0 ? win / stake : 0;
        const int b = winBand(m);
        rounds += weight;
        staked += stake * weight;
        won += win * weight;
        multipleSq += m * m * weight;
        spins[static_cast<size_t>(b)] += weight;
        returned[static_cast<size_t>(b)] += win * weight;
        if (m >= 100) atLeast100 += weight;
        if (m >= 1000) atLeast1000 += weight;
        if (win > biggest) biggest = win, biggestMultiple = m;
    }
    void merge(const BandTally& o);
    double rtp() const { return staked > 0 ? won / staked : 0; }
    /// Standard deviation of a round's result per unit staked (every round stakes alike).
    double stdDev() const;
};

/// Everything `--distribution` prints.
struct Distribution {
    BandTally base;                   ///< the paid spin alone
    BandTally whole;                  ///< the paid spin with the free spins it brought
    std::vector<double> baseSetWins;  ///< won per set on paid spins
    double freeSpinWins = 0;          ///< won by free spins
    bool exact = false;               ///< enumerated, not simulated

    void merge(const Distribution& o);
};

/// "low", "medium", "high" or "very high", from the standard deviation per unit staked.
std::string_view volatilityClass(double stdDev);

/// Every screen of the visible cells with its chance, evaluated as a paid spin; nothing when
/// the cells depend on each other (clamps, links) or there are more than `limit` screens.
std::optional<Distribution> exactDistribution(const SlotMachine& m, int linesPlayed, int betPerLine,
                                              double limit = 2e7);

/// Draws a distribution as a PNG picture: the bands as bars, the share of the rounds and of
/// the return side by side. A front end that can draw sets it; false with a reason.
using DistributionPlotter = bool (*)(const Distribution& d, const std::string& title, const std::string& path,
                                     std::string* error);
void setDistributionPlotter(DistributionPlotter plotter);
DistributionPlotter distributionPlotter();

/// The lines printed under the run's figures.
std::vector<std::string> distributionLines(const Distribution& d, const SlotConfig& c);
/// The same figures for `--json`.
nlohmann::json distributionJson(const Distribution& d, const SlotConfig& c);

}  // namespace casino::slot
