#pragma once
// The shared uniform generator. Integer ranges exclude the upper bound, real ranges include
// both bounds, as the games' draws expect. Tests queue the values the next draws return.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/round_stream.h"

namespace platform {

class Random {
public:
    explicit Random(uint64_t seed = 12345) : engine_(seed) {}

    void seed(uint64_t s) { engine_.seed(s); }

    /// Uniform integer in [lo, hi); returns lo when hi <= lo.
    int range(int lo, int hi);
    /// Uniform real number in [lo, hi] (both bounds included).
    float range(float lo, float hi);
    /// Uniform real in [0, 1].
    float value() { return range(0.0f, 1.0f); }

    /// The next draws return these values in order, whatever generator call asks. A value
    /// that lies outside the range of the draw that takes it (or is not whole for an
    /// integer draw) is recorded as an error (see `takeError`) and the draw is clamped.
    void queue(double v) { queued_.push_back(v); }
    size_t queued() const { return queued_.size(); }
    void clearQueue() { queued_.clear(); }

    /// The first queued value that did not fit its draw, as a one-line reason; cleared by reading.
    std::optional<std::string> takeError();

    /// From here until `endRound`, the draws take their values from the round of `key`
    /// (`generator` tells this generator's values from another's in the same round) instead
    /// of the seeded engine; queued values still come first.
    void beginRound(const RoundKey& key, uint32_t generator) {
        stream_.begin(key, generator);
        generator_ = generator;
        in_round_ = true;
        queued_in_round_ = false;
    }
    void endRound() {
        if (in_round_) stream_.clear();
        in_round_ = false;
        drawLog = nullptr;
    }
    bool inRound() const { return in_round_; }
    /// A queued value was taken since the round began: the round cannot be worked out
    /// from its seeds alone.
    bool roundUsedQueue() const { return queued_in_round_; }

    /// One draw as the round made it: the range asked for and the value returned.
    struct Draw {
        double lo = 0;
        double hi = 0;
        double value = 0;
        bool integer = true;
        uint32_t generator = 0;  ///< the number the round gave this generator
        /// Drawn for something beside the game's rules (an advertisement's chance): a replay of
        /// the rules passes over it.
        bool aside = false;
    };
    /// When set, every draw is appended here (the round's record; the owner reserves it).
    std::vector<Draw>* drawLog = nullptr;
    /// For an owner whose draws decide no round (a display's ticker, the player's stand-in
    /// choices): the rounds leave this generator on its own seed, out of their streams and
    /// records, from now on (a round it was drawn into is left at once).
    void keepOutOfRounds() {
        endRound();
        outside_rounds_ = true;
    }
    bool outsideRounds() const { return outside_rounds_; }

    /// Count of draws made so far (for tests and tools).
    uint64_t draws() const { return draws_; }

    /// Told of every draw once it is made: the range asked for and the value returned, queued
    /// or not. For tests that pin the order of draws; empty (the default) costs one test.
    std::function<void(double lo, double hi, double value)> onDraw;

private:
    int draw(int lo, int hi);
    float draw(float lo, float hi);
    /// A uniform draw in [0, span) from the engine (span > 0), the same on every standard library.
    uint64_t below(uint64_t span);
    uint64_t next64() { return in_round_ ? stream_.next() : engine_(); }

    std::mt19937_64 engine_;
    std::deque<double> queued_;
    std::optional<std::string> error_;
    uint64_t draws_ = 0;
    RoundStream stream_;
    bool in_round_ = false;
    bool queued_in_round_ = false;
    bool outside_rounds_ = false;
    uint32_t generator_ = 0;
};

}  // namespace platform
