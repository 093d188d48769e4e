/*
 * Turns a request for an integer in a range into a draw from one of three sources. The native one
 * goes straight to the platform engine; the others first tell the round about an outside draw,
 * then map raw 32-bit values.
 */
#include "games/slot/core/rng_manager.h"

#include <sodium.h>

#include <cmath>
#include <stdexcept>

#include "core/rounds/rounds.h"
#include "platform/engine.h"

namespace casino::slot {

std::mt19937& RNGManager::rng() {
    // Seeded once per process from the platform's generator, as a non-negative 31-bit value.
    static std::mt19937 gen = [] {
        // The standard default seed stays in place when no engine exists, making the starting
        // sequence repeatable.
        uint32_t seed = 5489u;
        if (platform::Engine::exists()) seed = static_cast<uint32_t>(platform::engine().random.range(0, 0x7fffffff));
        return std::mt19937(seed);
    }();
    return gen;
}

int RNGManager::mapMersenne(uint32_t u, int min, int max) {
    const double span = static_cast<double>(max) - static_cast<double>(min);
    const double step = 4294967295.0 / span;
    const double v = static_cast<double>(min) + std::floor(static_cast<double>(u) / step);
    // The largest u lands on max itself: for 0 to 10, 4294967295 / 429496729.5 gives 10, limited
    // here to 9.
    return static_cast<int>(std::min(v, static_cast<double>(max) - 1));
}

int RNGManager::getRandomRange(pRNGs activeRNG, int min, int max) {
    switch (activeRNG) {
        case pRNGs::RngNative:
            return platform::engine().random.range(min, max);
        case pRNGs::RngMersenneTwister:
            // Neither of the machine's own sources is driven by the round's seeds.
            rounds::drewOutside();
            // Checked before drawing, so a refused range does not advance the generator.
            if (max <= min) throw std::out_of_range("RNGManager: max must be greater than min");
            return mapMersenne(static_cast<uint32_t>(rng()()), min, max);
        case pRNGs::RngCrypto: {
            rounds::drewOutside();
            // Runs once, on the first crypto draw, before bytes are requested.
            static const bool ready = sodium_init() >= 0;
            (void)ready;
            return cryptoRange([](unsigned char* b) { randombytes_buf(b, 4); }, min, max);
        }
    }
    return 0;
}

}  // namespace casino::slot
