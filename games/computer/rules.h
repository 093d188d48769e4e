#pragma once
// The computer game's rules in plain code: the roll of a number, the multipliers of the
// five choices and the settlement. The scene's components and the odds runner share them.

#include <cstdint>

namespace casino::computer {

/// The choices, as `CompLogic.butt` holds them.
enum Butt : int32_t { kLess = -1, kMore = 1, kEqual = 0, kOdd = -2, kEven = 2 };

/// The shown numbers lie in [1, 99].
inline constexpr int32_t kLowest = 1;
inline constexpr int32_t kHighest = 99;
/// How many draws a roll shows before its last one stands.
inline constexpr int kRollDraws = 8;
/// Seconds between the draws of a roll.
inline constexpr double kRollStep = 0.02;

inline constexpr float kEqualMultiplier = 100;
inline constexpr float kParityMultiplier = 2;

/// One draw of a roll: a uniform integer in [1, 99].
template <class Rng>
int32_t rollNumber(Rng& rng) {
    return rng.range(kLowest, kHighest + 1);
}

/// The choice's word in a round's record.
constexpr const char* choiceName(int32_t butt) {
    return butt == kLess ? "less" : butt == kMore ? "more" : butt == kEqual ? "equal" : butt == kOdd ? "odd" : "even";
}

/// The multiplier of "less" for the first number r (100 / r).
constexpr float lessMultiplier(int32_t r) { return 100.0f / static_cast<float>(r); }
/// The multiplier of "more" for the first number r (100 / (100 - r)).
constexpr float moreMultiplier(int32_t r) { return 100.0f / static_cast<float>(100 - r); }

/// What a choice pays per unit staked: each line of the table is checked in order and the
/// one that holds pays (at most one can hold for a given choice); 0 when none does.
constexpr float settle(int32_t butt, int32_t first, int32_t second, float xless, float xmore) {
    float pays = 0;
    if (butt == kMore && second > first) pays += xmore;
    if (butt == kLess && second < first) pays += xless;
    if (butt == kEqual && second == first) pays += kEqualMultiplier;
    if (butt == kEven && second % 2 == 0) pays += kParityMultiplier;
    if (butt == kOdd && second % 2 != 0) pays += kParityMultiplier;
    return pays;
}

}  // namespace casino::computer
