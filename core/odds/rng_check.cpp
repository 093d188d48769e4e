#include "core/odds/rng_check.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace casino::odds {

namespace {

/// The regularised upper incomplete gamma Q(a, x): the series below a + 1, Lentz's
/// continued fraction above, each to double precision.
double upperGamma(double a, double x) {
    if (x <= 0) return 1;
    const double logFront = -x + a * std::log(x) - std::lgamma(a);
    if (x < a + 1) {
        double term = 1 / a, sum = term;
        for (int i = 1; i < 10'000; ++i) {
            term *= x / (a + i);
            sum += term;
            if (std::abs(term) < std::abs(sum) * 1e-16) break;
        }
        return std::max(0.0, 1 - sum * std::exp(logFront));
    }
    constexpr double kTiny = 1e-300;
    double b = x + 1 - a, c = 1 / kTiny, d = 1 / b, h = d;
    for (int i = 1; i < 10'000; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::abs(d) < kTiny) d = kTiny;
        c = b + an / c;
        if (std::abs(c) < kTiny) c = kTiny;
        d = 1 / d;
        const double step = d * c;
        h *= step;
        if (std::abs(step - 1) < 1e-16) break;
    }
    return std::min(1.0, std::exp(logFront) * h);
}

}  // namespace

double chiSquareTail(double x, int k) { return k <= 0 ? 1.0 : upperGamma(0.5 * k, 0.5 * x); }

double normalTwoSided(double z) { return std::erfc(std::abs(z) / std::sqrt(2.0)); }

StreamCheck::StreamCheck(std::vector<double> expected) : expected_(std::move(expected)) {
    if (expected_.empty()) throw std::invalid_argument("a stream needs at least one category");
    counts_.assign(expected_.size(), 0);
    // The low side: the categories whose cumulative share stays within one half (at least
    // the first), so both sides are as even as the distribution allows.
    low_.assign(expected_.size(), false);
    double cumulative = 0;
    for (size_t i = 0; i < expected_.size(); ++i) {
        cumulative += expected_[i];
        low_[i] = i == 0 || cumulative <= 0.5 + 1e-12;
    }
}

void StreamCheck::add(int category) {
    ++n_;
    if (category < 0 || static_cast<size_t>(category) >= counts_.size()) {
        ++outside_;
        return;
    }
    ++counts_[static_cast<size_t>(category)];
    const int side = low_[static_cast<size_t>(category)] ? 0 : 1;
    lows_ += side == 0;
    if (side != lastSide_) ++runs_;
    lastSide_ = side;
    const double x = category;
    if (n_ - outside_ == 1) first_ = x;
    else sumLag_ += last_ * x;
    last_ = x;
    sum_ += x;
    sumSq_ += x * x;
}

StreamResults StreamCheck::results() const {
    StreamResults r;
    r.draws = n_;
    if (n_ == 0) return r;
    const double n = static_cast<double>(n_);

    // Chi-square, with categories expected fewer than 5 times pooled into their
    // neighbours so that the test's distribution holds.
    {
        double stat = 0, poolObserved = 0, poolExpected = 0;
        int cells = 0;
        for (size_t i = 0; i < counts_.size(); ++i) {
            poolObserved += static_cast<double>(counts_[i]);
            poolExpected += expected_[i] * n;
            if (poolExpected >= 5 || i + 1 == counts_.size()) {
                if (poolExpected > 0) {
                    stat += (poolObserved - poolExpected) * (poolObserved - poolExpected) / poolExpected;
                    ++cells;
                } else if (poolObserved > 0) {
                    stat = INFINITY;  // a category that can never come up came up
                }
                poolObserved = poolExpected = 0;
            }
        }
        if (outside_ > 0) stat = INFINITY;
        r.chiSquare.statistic = stat;
        r.chiSquare.degrees = std::max(0, cells - 1);
        r.chiSquare.p = std::isinf(stat) ? 0.0 : chiSquareTail(stat, r.chiSquare.degrees);
        if (cells <= 1 && !std::isinf(stat)) r.chiSquare.p = 1;
    }
    const uint64_t m = n_ - outside_;
    if (m < 2) return r;
    const double mm = static_cast<double>(m);

    // Wald and Wolfowitz's runs: too few runs is clustering, too many alternation.
    {
        const double n1 = static_cast<double>(lows_), n2 = mm - n1;
        if (n1 > 0 && n2 > 0) {
            const double mean = 2 * n1 * n2 / mm + 1;
            const double var = 2 * n1 * n2 * (2 * n1 * n2 - mm) / (mm * mm * (mm - 1));
            if (var > 0) {
                r.runs.statistic = (static_cast<double>(runs_) - mean) / std::sqrt(var);
                r.runs.p = normalTwoSided(r.runs.statistic);
            }
        }
    }
    // Lag-1 correlation; for independent draws about normal with mean -1/n and variance 1/n.
    {
        const double mean = sum_ / mm;
        const double denom = sumSq_ - mm * mean * mean;
        if (denom > 0) {
            const double num = sumLag_ - mean * ((sum_ - last_) + (sum_ - first_)) + (mm - 1) * mean * mean;
            const double r1 = num / denom;
            r.serial.statistic = (r1 + 1 / mm) * std::sqrt(mm);
            r.serial.p = normalTwoSided(r.serial.statistic);
        }
    }
    return r;
}

}  // namespace casino::odds
