#pragma once
// The pirate cannon's rules in plain code: the multiplier ladder of each bomb count and the
// bomb draw of a shot. The scene's components and the odds runner call the same functions.

#include <array>
#include <cstdint>

namespace casino::cannon {

/// The multiplier of the first safe shot for `bombs` (1..3); 0 for any other count.
constexpr float firstStep(int32_t bombs) {
    switch (bombs) {
        case 1:
            return 1.29f;
        case 2:
            return 1.94f;
        case 3:
            return 3.88f;
        default:
            return 0;
    }
}

/// One step up the ladder of `bombs`, in single precision as the game computes it; a count
/// outside 1..3 leaves `m` unchanged.
constexpr float nextStep(int32_t bombs, float m) {
    switch (bombs) {
        case 1:
            return m + m / 100.0f * 33.3f;
        case 2:
            return m * 2;
        case 3:
            return m * 4;
        default:
            return m;
    }
}

/// The multiplier after `safeShots` safe shots in a row (0 before the first).
constexpr float multiplierAfter(int32_t bombs, int safeShots) {
    if (safeShots <= 0) return 0;
    float m = firstStep(bombs);
    for (int i = 1; i < safeShots; ++i) m = nextStep(bombs, m);
    return m;
}

/// The bomb targets of one shot, 1..4, 0 = none.
using Bombs = std::array<int32_t, 3>;

/// Draws the bombs of one shot: the first uniform in [1, 4], each further one drawn again
/// until it differs from those before. Counts above 3 draw three, below 1 none.
template <class Rng>
Bombs drawBombs(Rng& rng, int32_t bombs) {
    Bombs b{0, 0, 0};
    if (bombs < 1) return b;
    b[0] = rng.range(1, 5);
    if (bombs >= 2) {
        do b[1] = rng.range(1, 5);
        while (b[1] == b[0]);
    }
    if (bombs >= 3) {
        do b[2] = rng.range(1, 5);
        while (b[2] == b[0] || b[2] == b[1]);
    }
    return b;
}

constexpr bool isBomb(const Bombs& b, int32_t target) {
    return target != 0 && (b[0] == target || b[1] == target || b[2] == target);
}

}  // namespace casino::cannon
