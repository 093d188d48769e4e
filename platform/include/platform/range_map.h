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

}  // namespace platform
