#pragma once
// The slot machine in the odds runner: `casino rtp slot --config FILE [--lines L] [--bet B]
// [--steps all|final] [--exact]`. A round is one paid spin played on the column model with
// the machine's own draws and the same win computation as in play. With every scrolling step
// simulated ("all", the default when the machine has clamps or links) each reel turns as many
// steps as in play, in lock-step with the others; without clamps and links only the final
// visible cells are drawn ("final"), since the cells are then independent.
//
// Free spins and other features plug in through a bonus evaluator: it sees each paid spin's
// result and may play further rounds on the same simulator (with other weights, free), and
// its win counts towards that round.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/odds/odds.h"
#include "games/slot/config/slot_records.h"
#include "games/slot/core/reel_model.h"
#include "games/slot/core/slot_rules.h"

namespace casino::slot {

/// What one simulated spin showed and paid.
struct SimSpin {
    int won = 0;            ///< total won (scatters included), in bet units
    int totalBet = 0;       ///< lines x bet per line (0 for a free spin)
    CellGrid grid;          ///< the columns at rest (valid until the next spin)
};

/// Plays spins of one machine on the column model; one per thread.
class SlotSimulator {
public:
    /// `allSteps`: simulate every scrolling step (needed for clamps and links).
    SlotSimulator(const SlotMachine& m, int linesPlayed, int betPerLine, bool allSteps);

    /// One spin: draws, settles, counts scatters (anticipation included) and pays.
    /// `free` spins take no bet. Adds each set's pay to `setWins` when given.
    SimSpin spin(odds::FastRng& rng, bool free = false);

    SlotConfig& config() { return cfg_; }
    ReelModel& model() { return *model_; }
    const WinRules& rules() const { return rules_; }
    /// Won per set index (every spin since construction, bonus spins included).
    const std::vector<double>& setWins() const { return setWins_; }
    int linesPlayed() const { return lines_; }
    int betPerLine() const { return bet_; }
    bool allSteps() const { return allSteps_; }
    /// Call after changing weights or sets in `config()`.
    void refresh();

    /// The simulator's own stream (wyrand: one multiply per 64 bits, inlined in the draw
    /// loops), seeded from the first stream it is given, so a seed still replays the same
    /// figures.
    struct Stream {
        uint64_t state = 0;
        bool seeded = false;
        uint64_t next() {
            state += 0xa0761d6478bd642full;
            const __uint128_t t = static_cast<__uint128_t>(state) * (state ^ 0xe7037ed1a0b428dbull);
            return static_cast<uint64_t>(t >> 64) ^ static_cast<uint64_t>(t);
        }
        /// 32 random bits: both halves of each 64-bit output are used.
        uint32_t next32() {
            if (half) {
                half = false;
                return static_cast<uint32_t>(spare);
            }
            spare = next();
            half = true;
            return static_cast<uint32_t>(spare >> 32);
        }
        /// Uniform integer in [lo, hi) (Lemire's multiply-and-reject).
        int range(int lo, int hi) {
            if (hi <= lo) return lo;
            const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo);
            uint64_t m = uint64_t{next32()} * span;
            if (static_cast<uint32_t>(m) < span) {
                const uint32_t threshold = static_cast<uint32_t>(-span) % span;
                while (static_cast<uint32_t>(m) < threshold) m = uint64_t{next32()} * span;
            }
            return static_cast<int>(lo + static_cast<int64_t>(m >> 32));
        }
        uint64_t spare = 0;
        bool half = false;
    };

private:
    template <class Rng>
    void spinSteps(Rng& rng);
    template <class Rng>
    void spinFinal(Rng& rng);

    SlotConfig cfg_;
    std::unique_ptr<ReelModel> model_;
    WinRules rules_;
    int lines_ = 1, bet_ = 1;
    bool allSteps_ = true;
    bool highest_ = false;
    std::vector<int> cells_;
    std::vector<double> setWins_;
    std::vector<int> steps_;  ///< scrolling steps of each reel for a plain spin
    std::vector<std::pair<int, int>> records_;  ///< (set, paid) of the spin being evaluated
    Stream stream_;
};

/// A feature played after a paid spin: returns the extra win (bet units) it paid.
using BonusFn = std::function<int(SlotSimulator& sim, const SimSpin& paid, odds::FastRng& rng)>;
/// Makes a thread's bonus evaluator for a machine (null = no bonus).
using BonusFactory = std::function<BonusFn(const SlotMachine& m)>;

/// The odds entry; `bonus` plugs in a feature such as free spins.
odds::Game oddsGame(const BonusFactory& bonus = {});

/// The exact base-game return (won / staked) by enumeration, or nothing when the machine
/// has clamps, links or a strip (cells are then not independent) or more cells than can be
/// enumerated.
std::optional<double> exactReturn(const SlotMachine& m, int linesPlayed, int betPerLine);

}  // namespace casino::slot
