#pragma once
// Uniform integers from raw random bits, for the fast generators of the simulations: Lemire's
// multiply-and-reject maps 32 bits onto [0, span) without bias, and for game-sized spans it
// almost never needs a second draw. The shared `Random` keeps the standard distribution.

#include <cstdint>

namespace platform {

/// The threshold below which the low half of `x * span` marks a biased value (span >= 1).
constexpr uint32_t rangeRejectBelow(uint32_t span) { return (0u - span) % span; }

/// A uniform value in [0, span) (span >= 1) from the 32-bit draws of `next32`, drawing again
/// only in the rare biased case. The threshold's division is paid only when it may matter.
template <class Next32>
uint32_t uniformBelow(uint32_t span, Next32&& next32) {
    uint64_t m = uint64_t{next32()} * span;
    if (static_cast<uint32_t>(m) < span) {
        const uint32_t threshold = rangeRejectBelow(span);
        while (static_cast<uint32_t>(m) < threshold) m = uint64_t{next32()} * span;
    }
    return static_cast<uint32_t>(m >> 32);
}

/// One 32-bit half mapped onto [0, span) with `threshold` = rangeRejectBelow(span) worked out
/// ahead; the rare biased value is replaced by what `redraw()` gives (a fresh draw in [0, span)).
template <class Redraw>
int mapHalf(uint32_t x, uint32_t span, uint32_t threshold, Redraw&& redraw) {
    const uint64_t m = uint64_t{x} * span;
    if (static_cast<uint32_t>(m) < threshold) [[unlikely]]
        return redraw();
    return static_cast<int>(m >> 32);
}

/// Two values in [0, span) from the halves of one 64-bit draw.
struct HalfPair {
    int high;
    int low;
};

/// Both halves of `x` as mapHalf maps them, the high half first: a redraw for it advances
/// the stream before the low half's.
template <class Redraw>
HalfPair mapBothHalves(uint64_t x, uint32_t span, uint32_t threshold, Redraw&& redraw) {
    const int high = mapHalf(static_cast<uint32_t>(x >> 32), span, threshold, redraw);
    const int low = mapHalf(static_cast<uint32_t>(x), span, threshold, redraw);
    return {high, low};
}

}  // namespace platform
