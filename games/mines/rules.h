#pragma once
// Mines' rules, shared by the scene and the odds runner: the bomb counts and their
// multiplier ladders, the bomb draw and the pay of a cash-out.

#include <cstdint>

namespace casino::mines {

inline constexpr int kCells = 25;
inline constexpr int kLongestLadder = 22;

/// A bomb count and its ladder: `x[k-1]` is paid after k crystals; `size` = 25 - bombs.
struct Ladder {
    int bombs = 0;
    int size = 0;
    const float* x = nullptr;
};

/// The ladder of 3, 5, 10 or 24 bombs; an empty one (size 0) for any other count.
Ladder ladderFor(int bombs);

/// The selector of each bomb count, in order: "SelectBombs1" .. "SelectBombs4".
inline constexpr int kBombCounts[4] = {3, 5, 10, 24};

/// Places `count` distinct bombs among the cells 1 .. 25: draws a cell in [1, 25] and draws
/// again while it is already taken. Writes them to `out` in the order drawn and returns the
/// cell drawn last.
template <class Rng>
int placeBombs(Rng& rng, int count, int* out) {
    uint32_t taken = 0;
    int placed = 0;
    int last = 0;
    while (placed < count && placed < kCells) {
        last = rng.range(1, kCells + 1);
        const uint32_t bit = uint32_t{1} << last;
        if (taken & bit) continue;
        taken |= bit;
        out[placed++] = last;
    }
    return last;
}

/// The multiplier reached after `crystals` (0 before the first).
inline float multiplierAfter(const Ladder& l, int crystals) {
    return crystals >= 1 && crystals <= l.size ? l.x[crystals - 1] : 0.0f;
}

/// What "take" pays after `crystals` (0 before the first: nothing).
inline float cashOut(float stake, const Ladder& l, int crystals) { return stake * multiplierAfter(l, crystals); }

}  // namespace casino::mines
