#include "platform/random.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace platform {

int Random::range(int lo, int hi) {
    const int v = draw(lo, hi);
    if (drawLog)
        drawLog->push_back(
            {static_cast<double>(lo), static_cast<double>(hi), static_cast<double>(v), true, generator_});
    if (onDraw) onDraw(lo, hi, v);
    return v;
}

float Random::range(float lo, float hi) {
    const float v = draw(lo, hi);
    if (drawLog)
        drawLog->push_back(
            {static_cast<double>(lo), static_cast<double>(hi), static_cast<double>(v), false, generator_});
    if (onDraw) onDraw(lo, hi, v);
    return v;
}

int Random::draw(int lo, int hi) {
    ++draws_;
    if (!queued_.empty()) {
        const double v = queued_.front();
        queued_.pop_front();
        if (in_round_) queued_in_round_ = true;
        const bool whole = std::isfinite(v) && std::floor(v) == v;
        const bool inside = hi > lo ? (v >= lo && v < hi) : v == lo;
        if (!whole || !inside) {
            if (!error_) {
                error_ = whole ? fmt::format("queued value {} is outside the draw's range [{}, {})", v, lo, hi)
                               : fmt::format("queued value {} is not a whole number for the integer draw [{}, {})", v,
                                             lo, hi);
            }
            if (hi <= lo || std::isnan(v)) return lo;
            const double c = std::clamp(std::floor(v), static_cast<double>(lo), static_cast<double>(hi) - 1.0);
            return static_cast<int>(c);
        }
        return static_cast<int>(v);
    }
    if (hi <= lo) return lo;
    // The span of an int range can exceed INT_MAX, so draw in 64 bits.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - static_cast<int64_t>(lo));
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(below(span)));
}

// Lemire's multiply-and-reject on the engine's full 64 bits, the mapping GCC's
// std::uniform_int_distribution makes of a 64-bit engine. Written out so that every standard
// library (the browser build's is another) turns the same engine output into the same draw:
// seeded replays must not depend on the library.
// GCC and Clang both have the 128-bit type; `__extension__` says it is meant (-Wpedantic).
__extension__ typedef unsigned __int128 Wide;

uint64_t Random::below(uint64_t span) {
    Wide product = static_cast<Wide>(next64()) * span;
    uint64_t low = static_cast<uint64_t>(product);
    if (low < span) {
        const uint64_t threshold = (0 - span) % span;
        while (low < threshold) {
            product = static_cast<Wide>(next64()) * span;
            low = static_cast<uint64_t>(product);
        }
    }
    return static_cast<uint64_t>(product >> 64);
}

float Random::draw(float lo, float hi) {
    ++draws_;
    if (hi < lo) std::swap(lo, hi);
    if (!queued_.empty()) {
        const double v = queued_.front();
        queued_.pop_front();
        if (in_round_) queued_in_round_ = true;
        if (!(v >= lo && v <= hi)) {
            if (!error_) error_ = fmt::format("queued value {} is outside the draw's range [{}, {}]", v, lo, hi);
            if (std::isnan(v)) return lo;
            return static_cast<float>(std::clamp(v, static_cast<double>(lo), static_cast<double>(hi)));
        }
        return std::clamp(static_cast<float>(v), lo, hi);
    }
    if (hi == lo) return lo;
    // A 53-bit fraction in [0, 1] closed at both ends, so that the upper bound can come up.
    const uint64_t bits = next64() >> 11;
    const double t = static_cast<double>(bits) / static_cast<double>((uint64_t{1} << 53) - 1);
    const double v = static_cast<double>(lo) + t * (static_cast<double>(hi) - static_cast<double>(lo));
    return std::clamp(static_cast<float>(v), lo, hi);
}

std::optional<std::string> Random::takeError() {
    std::optional<std::string> e = std::move(error_);
    error_.reset();
    return e;
}

}  // namespace platform
