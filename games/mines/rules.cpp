/*
 * Holds the multiplier ladders and picks one by bomb count. The tables have static storage, so the
 * pointer in a returned Ladder stays valid in its copies. A table has one entry for each safe
 * cell, 25 minus the bombs.
 */
#include "games/mines/rules.h"

namespace casino::mines {

namespace {

constexpr float kThree[22] = {1.10f,  1.26f,  1.45f,   1.68f,   1.96f,   2.30f,   2.73f,  3.28f,
                              3.98f,  4.90f,  6.13f,   7.80f,   10.14f,  13.52f,  18.59f, 26.56f,
                              39.84f, 63.74f, 111.55f, 223.10f, 557.75f, 2230.00f};
constexpr float kFive[20] = {1.21f,  1.53f,  1.96f,  2.53f,   3.32f,   4.43f,   6.01f,   8.33f,    11.80f,   17.60f,
                             25.74f, 40.04f, 65.07f, 111.55f, 204.51f, 409.02f, 920.29f, 2450.00f, 8590.00f, 51540.00f};
constexpr float kTen[15] = {1.62f,   2.77f,    4.90f,    8.99f,     17.16f,    34.32f,     72.46f,     163.03f,
                            395.94f, 1060.00f, 3170.00f, 11090.00f, 48040.00f, 288000.00f, 3170000.00f};
// One safe cell in 25 at this multiplier returns 24.25 / 25 = 0.97 of the stake on average.
constexpr float kTwentyFour[1] = {24.25f};

}  // namespace

Ladder ladderFor(int bombs) {
    switch (bombs) {
        case 3:
            return {3, 22, kThree};
        case 5:
            return {5, 20, kFive};
        case 10:
            return {10, 15, kTen};
        case 24:
            return {24, 1, kTwentyFour};
        default:
            // Size 0 makes multiplierAfter() return 0 without reading the null pointer.
            return {};
    }
}

}  // namespace casino::mines
