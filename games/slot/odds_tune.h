#pragma once
// Tuning a machine to a target return: `casino rtp slot --config FILE --tune 0.96
// [--keep-hit-rate] --out NEW.json`. The symbol weights move one step at a time, always the
// step that keeps the largest relative change of any weight smallest, until the exact return
// (by enumeration) lies within 0.05 points of the target. Every weight that was positive
// stays a positive integer, a weight of 0 stays 0, and the machine file is written again with
// only its weights changed; the input file is never touched.

#include <functional>
#include <optional>
#include <string>

#include "games/slot/config/slot_records.h"

namespace casino::slot {

/// The exact return of a machine as the odds tool reports it, or nothing.
using ExactFn = std::function<std::optional<double>(const SlotMachine&)>;

struct TuneRequest {
    std::string input;         ///< the machine file
    std::string output;        ///< where the tuned machine goes
    double target = 0;         ///< a return in (0, 2)
    bool keepHitRate = false;  ///< hit rate within 1 point of the input's
    int linesPlayed = 1, betPerLine = 1;
};

struct TuneResult {
    bool ok = false;
    std::string error;                   ///< why nothing was written
    double before = 0, after = 0;        ///< exact returns
    double hitBefore = 0, hitAfter = 0;  ///< simulated hit rates
    double largestChange = 0;            ///< largest |new - old| / old over the weights
    int scale = 1;                       ///< every weight was multiplied by this first, for finer steps
    std::optional<double> nearest;       ///< the closest return reached, when the target was not
};

/// The exact returns' tolerance around the target.
inline constexpr double kTuneTolerance = 0.0005;

TuneResult tuneMachine(const TuneRequest& request, const ExactFn& exact);

}  // namespace casino::slot
