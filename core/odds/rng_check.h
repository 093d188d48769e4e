#pragma once
// Statistical checks of a stream of draws against the distribution its procedure promises:
// a chi-square test of the counts, a runs test above and below the median and a lag-1
// serial-correlation test. `casino rng-test` feeds it the draws each game makes.
//
// The checks stream: a draw costs a few additions, whatever the number of draws, so a
// hundred million draws need no memory. Each test gives a two-sided p-value (the chance of a
// result at least this far out for a fair stream).

#include <cstdint>
#include <string>
#include <vector>

namespace casino::odds {

/// One test's verdict.
struct CheckResult {
    double statistic = 0;  ///< chi-square, or the normal score of the runs and the correlation
    double p = 1;          ///< p-value; 1 when the test could not be made (too few draws)
    int degrees = 0;       ///< chi-square's degrees of freedom (0 for the normal tests)
};

/// The three tests of one stream.
struct StreamResults {
    uint64_t draws = 0;
    CheckResult chiSquare, runs, serial;
};

/// Draws of categories 0 .. K-1 with the probabilities `expected` (summing to 1).
class StreamCheck {
public:
    explicit StreamCheck(std::vector<double> expected);
    /// One draw; a category outside 0 .. K-1 counts as an impossible result (the
    /// chi-square fails it).
    void add(int category);
    StreamResults results() const;
    const std::vector<uint64_t>& counts() const { return counts_; }

private:
    std::vector<double> expected_;
    std::vector<uint64_t> counts_;
    std::vector<bool> low_;  ///< categories at or below the median, for the runs test
    uint64_t n_ = 0, outside_ = 0;
    // Runs above and below the median.
    uint64_t lows_ = 0, runs_ = 0;
    int lastSide_ = -1;
    // Lag-1 serial correlation: sums of x, x squared and x times the next x.
    double sum_ = 0, sumSq_ = 0, sumLag_ = 0, first_ = 0, last_ = 0;
};

/// The upper tail of the chi-square distribution with `k` degrees of freedom at `x`.
double chiSquareTail(double x, int k);
/// The two-sided tail of the standard normal at `z`.
double normalTwoSided(double z);

}  // namespace casino::odds
