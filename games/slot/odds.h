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
#include <random>
#include <stdexcept>
#include <optional>
#include <string>
#include <vector>

#include "core/odds/odds.h"
#include "games/slot/config/slot_records.h"
#include "games/slot/core/reel_model.h"
#include "games/slot/core/rng_manager.h"
#include "games/slot/core/slot_rules.h"
#include "platform/range_map.h"

namespace casino::slot {

/// What one simulated spin showed and paid.
struct SimSpin {
    int won = 0;       ///< total won (scatters included), in bet units
    int totalBet = 0;  ///< lines x bet per line (0 for a free spin)
    CellGrid grid;     ///< the columns at rest (valid until the next spin)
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
    /// Won per set index on paid spins only.
    const std::vector<double>& baseSetWins() const { return baseSetWins_; }
    int linesPlayed() const { return lines_; }
    /// Spins played since construction, free ones included.
    uint64_t spins() const { return spins_; }
    int betPerLine() const { return bet_; }
    bool allSteps() const { return allSteps_; }
    /// Call after changing weights or sets in `config()`.
    void refresh();
    /// Writes `weights` over the first entries of `symbolFrequencies` and has the draws use
    /// them, as a feature switching tables does; the caches of the tables used before are
    /// kept, so switching back and forth rebuilds nothing.
    void useWeights(const std::vector<int>& weights);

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
            const auto span = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo);
            return static_cast<int>(lo +
                                    static_cast<int64_t>(platform::uniformBelow(span, [this] { return next32(); })));
        }
        uint64_t spare = 0;
        bool half = false;
    };

    /// The machine's Mersenne Twister source: the game's process-wide MT19937 and its range
    /// mapping, one generator per simulator, seeded with a non-negative 31-bit value.
    struct MersenneSource {
        std::mt19937 mt;
        int range(int lo, int hi) {
            if (hi <= lo) throw std::out_of_range("RNGManager: max must be greater than min");
            return RNGManager::mapMersenne(static_cast<uint32_t>(mt()), lo, hi);
        }
    };
    /// The machine's cryptographic source with the game's rejection rule; the bytes come
    /// from libsodium in blocks, since one system call per draw would cost more than a spin.
    struct CryptoSource {
        unsigned char block[4096];
        size_t used = sizeof block;
        void bytes(unsigned char* out);
        int range(int lo, int hi) {
            return RNGManager::cryptoRange([this](unsigned char* b) { bytes(b); }, lo, hi);
        }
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
    std::vector<double> baseSetWins_;
    std::vector<uint32_t> spanOf_, thresholdOf_;  ///< per reel: the last draw span and its rejection threshold
    uint64_t spins_ = 0;
    std::vector<std::pair<std::vector<int>, ReelModel::WeightCaches>>
        weightTables_;                          ///< tables used, with their caches
    std::vector<int> steps_;                    ///< scrolling steps of each reel for a plain spin
    std::vector<std::pair<int, int>> records_;  ///< (set, paid) of the spin being evaluated
    Stream stream_;
    MersenneSource mersenne_;
    std::unique_ptr<CryptoSource> crypto_;
};

/// A feature played after a paid spin: returns the extra win (bet units) it paid.
using BonusFn = std::function<int(SlotSimulator& sim, const SimSpin& paid, odds::FastRng& rng)>;
/// Makes a thread's bonus evaluator for a machine (null = no bonus).
using BonusFactory = std::function<BonusFn(const SlotMachine& m)>;

/// The odds entry; `bonus` plugs in a feature such as free spins.
odds::Game oddsGame(const BonusFactory& bonus = {});

/// `--tune`: the entry's own command, tuning with `exact` for the lines and bet asked for.
using ExactFactory =
    std::function<std::function<std::optional<double>(const SlotMachine&)>(int linesPlayed, int betPerLine)>;
std::function<std::optional<int>(const odds::Options&, std::ostream&, std::ostream&)> tuneAction(ExactFactory exact);

/// An exact figure, or why there is none ("not enumerable: ...").
struct ExactFigure {
    std::optional<double> value;
    std::string why;
};

/// The exact base-game return by enumeration, or the reason it cannot be enumerated.
ExactFigure exactBaseReturn(const SlotMachine& m, int linesPlayed, int betPerLine);

/// The exact base-game return (won / staked) by enumeration, or nothing when the machine
/// has clamps, links or a strip (cells are then not independent) or more cells than can be
/// enumerated.
std::optional<double> exactReturn(const SlotMachine& m, int linesPlayed, int betPerLine);

}  // namespace casino::slot
