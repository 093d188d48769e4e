#pragma once
// The odds runner: one table of games, each with the rules of one round in plain code, run
// over many rounds on many threads by `casino rtp`. The rules are the very code the scene
// components call, templated on the generator, so the figures describe the game as played.
//
// Sections: the fast generator, the game table, the runner.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/range_map.h"

namespace casino::odds {

// ---------------------------------------------------------------- the fast generator

/// A small, fast stream (xoshiro256**) with the shared generator's range semantics: integer
/// ranges exclude the upper bound, real ranges include both. Rules written as
/// `template <class Rng>` take either this or `platform::Random`.
class FastRng {
public:
    explicit FastRng(uint64_t seed);

    // Inline: a round of a game with many redraws (24 bombs in 25 cells) is mostly these calls.
    uint64_t next() {
        const uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }

    /// Uniform integer in [lo, hi); lo when hi <= lo.
    int range(int lo, int hi) {
        if (hi <= lo) return lo;
        const auto span = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo);
        const uint32_t v = platform::uniformBelow(span, [this] { return static_cast<uint32_t>(next() >> 32); });
        return static_cast<int>(lo + static_cast<int64_t>(v));
    }

    /// Uniform real in [lo, hi], both bounds included.
    float range(float lo, float hi) {
        if (hi < lo) std::swap(lo, hi);
        if (hi == lo) return lo;
        // A 24-bit fraction closed at both ends, so that the upper bound can come up, as in play.
        constexpr float kDenominator = static_cast<float>((1u << 24) - 1);
        const float t = static_cast<float>(next() >> 40) / kDenominator;
        return std::clamp(lo + t * (hi - lo), lo, hi);
    }

    float value() { return range(0.0f, 1.0f); }

private:
    static constexpr uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t s_[4];
};

// ---------------------------------------------------------------- the game table

struct Result;

/// What one round took and paid, in money units.
struct Round {
    double stake = 0;
    double win = 0;  ///< everything paid back, the stake included (0 on a loss)
};

/// A game option as `--name VALUE` on the command line.
struct Option {
    std::string name;
    std::string defaultValue;
    std::string help;
};

/// Option values by name, every declared option present (defaults filled in).
using Options = std::map<std::string, std::string>;

/// Plays one round on the given stream.
using RoundFn = std::function<Round(FastRng&)>;

struct Game {
    std::string name;   ///< command-line name, e.g. "mines"
    std::string title;  ///< table heading, e.g. "Mines (3 bombs, cash out after 2)"
    std::vector<Option> options;
    /// Options that mean something only beside one value of another option, as option name
    /// -> "OTHER=VALUE" (the dice's "side" -> "mode=lessmore"); the rest always apply.
    std::map<std::string, std::string> onlyWith;
    /// The round player for these options; throws std::invalid_argument with a one-line
    /// message for values it cannot use. Called once per thread.
    std::function<RoundFn(const Options&)> makeRound;
    /// The exact return (expected win per unit staked) where the rules give one.
    std::function<std::optional<double>(const Options&)> exact;
    /// Extra lines printed after a single game's figures (optional).
    std::function<std::vector<std::string>(const Options&, const Result&)> notes;
    /// For `--json`, instead of the notes: the text of a JSON object whose members join the
    /// game's object (optional).
    std::function<std::string(const Options&, const Result&)> jsonNotes;
    /// A command of the game's own that its options ask for instead of a run (`--tune`):
    /// returns the exit status, or nothing when the options ask for a run (optional).
    std::function<std::optional<int>(const Options&, std::ostream& out, std::ostream& err)> action;
};

/// Reads a whole-number option in [lo, hi]; throws std::invalid_argument naming the option.
int intOption(const Options& options, const std::string& name, int lo, int hi);
/// Reads a real-number option in [lo, hi]; throws std::invalid_argument naming the option.
double realOption(const Options& options, const std::string& name, double lo, double hi);

// ---------------------------------------------------------------- the runner

struct RunConfig {
    uint64_t rounds = 1'000'000;
    unsigned threads = 0;  ///< 0 = every core
    uint64_t seed = 1;
    bool progress = false;  ///< a progress line on stderr
};

struct Result {
    uint64_t rounds = 0;
    double staked = 0;
    double won = 0;
    double rtp = 0;             ///< won / staked
    double hitRate = 0;         ///< share of rounds that paid anything
    double biggestWin = 0;      ///< the largest win seen, per unit staked (the stake included)
    double biggestWinRate = 0;  ///< share of rounds that paid it
    double stdDev = 0;          ///< of the result per unit staked
    double ciLow = 0;           ///< 99% interval of the return
    double ciHigh = 0;
    std::optional<double> exact;
    bool exactInside() const { return exact && *exact >= ciLow && *exact <= ciHigh; }
};

/// Fills every declared option that `given` lacks with its default; throws
/// std::invalid_argument for a name the game does not declare, or for one given where it
/// does not apply (the game's `onlyWith` is not met). An option that does not apply is left out.
Options resolveOptions(const Game& game, const Options& given);

/// The system would not start a thread the run asked for.
class ThreadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The stream seed of thread `index` of a run seeded with `seed`.
uint64_t streamSeed(uint64_t seed, unsigned index);

/// Runs the rounds: each thread plays its share on a stream seeded from (seed, thread index),
/// so the same seed and thread count give the same figures. Throws `ThreadError` when a
/// thread cannot be made (the threads already started stop first).
Result run(const Game& game, const Options& options, const RunConfig& config);

}  // namespace casino::odds
