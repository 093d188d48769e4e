#pragma once
// `casino rng-test [--draws N] [--seed S]`: the draws each game makes, scaled as the game
// scales them, checked for fit, runs and serial correlation on each of the slot's three
// random sources.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "core/odds/rng_check.h"

namespace casino::app {

/// A random source with the shared generator's range semantics: integers in [lo, hi),
/// reals in [lo, hi]. The games' draw procedures are templates that take it as it is.
struct DrawSource {
    std::string name;
    std::function<int(int, int)> ints;
    std::function<float(float, float)> reals;
    int range(int lo, int hi) { return ints(lo, hi); }
    float range(float lo, float hi) { return reals(lo, hi); }
};

/// The slot's three sources as the game draws from them: the shared generator ("native"),
/// the Mersenne Twister with its range mapping, and the cryptographic source with its
/// rejection rule. `seed` seeds the first two; the cryptographic one reads the system's
/// entropy, or with `deterministicCrypto` a ChaCha20 stream keyed by the seed (tests).
std::vector<DrawSource> slotSources(uint64_t seed, bool deterministicCrypto = false);
/// A source whose reals are a 24-bit fraction from its own integer draws, as a slot source
/// that only gives integers must make them.
std::function<float(float, float)> realsFromInts(std::function<int(int, int)> ints);

/// One stream's figures on one source.
struct RngTestRow {
    std::string source, stream;
    odds::StreamResults results;
};

struct RngTestReport {
    std::vector<RngTestRow> rows;
    /// Each test passes when its p-value is at least this: 1% shared over every test run,
    /// so that the whole report is passed at 99% by fair sources.
    double threshold = 0.01;
    bool pass = true;
    std::vector<std::string> notes;  ///< streams left out, and why
};

/// Runs every game's stream for `draws` draws on each source.
RngTestReport runRngChecks(std::vector<DrawSource>& sources, uint64_t draws);

/// The command: 0 when every test passes, 1 when one fails, 2 for bad options.
int runRngTest(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace casino::app
