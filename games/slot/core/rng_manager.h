#pragma once
// The slot's three random sources: the runtime's shared generator, one process-wide
// MT19937 with its own range mapping, and a cryptographic source (libsodium) with a
// rejection rule that keeps every result equally likely.

#include <cstdint>
#include <random>

#include "games/slot/config/slot_records.h"

namespace casino::slot {

class RNGManager {
public:
    /// An integer in [min, max - 1] from `activeRNG`. The Mersenne Twister reports
    /// max <= min as an error (std::out_of_range); the other sources return min then.
    static int getRandomRange(pRNGs activeRNG, int min, int max);

    /// The shared generator, seeded on first use from the runtime's generator with a
    /// non-negative 31-bit seed.
    static std::mt19937& rng();
    /// Reseeds the shared generator (tests).
    static void seed(uint32_t s) { rng().seed(s); }

    /// The exact mapping of a 32-bit output u onto [min, max - 1]:
    /// min + floor(u / ((2^32 - 1) / (max - min))) in double precision, limited to max - 1.
    static int mapMersenne(uint32_t u, int min, int max);
    /// The crypto draw with its rejection rule, reading 4 little-endian bytes per try from
    /// `bytes` (a callable filling 4 bytes); exposed so that the rule can be checked.
    template <class Bytes>
    static int cryptoRange(Bytes&& bytes, int min, int max) {
        if (max <= min) return min;
        const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
        const uint64_t limit = (uint64_t{1} << 31) / span * span;
        uint32_t v = 0;
        do {
            unsigned char b[4];
            bytes(b);
            v = uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
        } while (v >= limit);
        return static_cast<int>(static_cast<int64_t>(min) + v % span);
    }
};

/// A generator with the runtime's range semantics over the slot's chosen source, so the
/// column model's draws in play go through `RNGManager`.
struct SlotRandom {
    pRNGs source = pRNGs::RngNative;
    int range(int lo, int hi) { return RNGManager::getRandomRange(source, lo, hi); }
};

}  // namespace casino::slot
