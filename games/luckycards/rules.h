#pragma once
// Lucky cards' rules in plain code: the draw of one card's multiplier and of the six. The
// scene's components and the odds runner call the same functions.

#include <array>

namespace casino::luckycards {

/// One row of the multiplier table: with chance `percent` in 100 the card carries a prize
/// (a whole number in [lo, hi], or `fixed` when lo is 0), else 0.
struct Row {
    int percent;
    int lo, hi;
    float fixed;
};
/// Picked by a uniform k in [1, 4].
inline constexpr std::array<Row, 4> kTable = {{
    {20, 1, 10, 0},
    {50, 1, 3, 0},
    {66, 0, 0, 1.5f},
    {10, 1, 20, 0},
}};

/// One card's multiplier: k uniform in [1, 4], r uniform in [1, 100], then the prize of
/// row k when r is at most its chance.
template <class Rng>
float drawMultiplier(Rng& rng) {
    const int k = rng.range(1, 5);
    const int r = rng.range(1, 101);
    const Row& row = kTable[static_cast<size_t>(k - 1)];
    if (r > row.percent) return 0;
    if (row.lo == 0) return row.fixed;
    return static_cast<float>(rng.range(row.lo, row.hi + 1));
}

/// The six cards' multipliers, card 1 first.
template <class Rng>
std::array<float, 6> drawCards(Rng& rng) {
    std::array<float, 6> cx{};
    for (float& x : cx) x = drawMultiplier(rng);
    return cx;
}

/// The expected multiplier of one card, from the table (1.035).
constexpr double expectedMultiplier() {
    double sum = 0;
    for (const Row& row : kTable) {
        const double prize = row.lo == 0 ? row.fixed : (row.lo + row.hi) / 2.0;
        sum += row.percent / 100.0 * prize;
    }
    return sum / static_cast<double>(kTable.size());
}

}  // namespace casino::luckycards
