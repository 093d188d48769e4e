#pragma once
// Tower's rules, shared by the scene and the odds runner: the difficulties and their
// ladders, the row draw made at each tap, and the pay of a cash-out.

#include <array>
#include <string_view>

namespace casino::tower {

inline constexpr int kRows = 10;
inline constexpr int kRowCells = 5;
inline constexpr int kMaxBombs = 4;

/// The ladder of 1 .. 4 bombs per row (`[k-1]` is paid after k cleared rows); the ladder of
/// 2 bombs for any other count.
const std::array<float, kRows>& ladderFor(int bombs);

/// The four labels the idle tower shows for 1 .. 4 bombs per row, as written.
const std::array<std::string_view, 4>& previewFor(int bombs);

/// The bomb positions (1 .. 5) of a row; slots beyond the bomb count hold 0.
using RowLayout = std::array<int, kMaxBombs>;

/// Draws a row: the first position in [1, 5], then each further one in [1, 5] again and
/// again until it differs from every one before it.
template <class Rng>
RowLayout drawRow(Rng& rng, int bombs) {
    RowLayout r{};
    r[0] = rng.range(1, kRowCells + 1);
    const int n = bombs < 1 ? 1 : (bombs > kMaxBombs ? kMaxBombs : bombs);
    for (int i = 1; i < n; ++i) {
        int p = 0;
        bool taken = true;
        while (taken) {
            p = rng.range(1, kRowCells + 1);
            taken = false;
            for (int j = 0; j < i; ++j) taken = taken || r[static_cast<size_t>(j)] == p;
        }
        r[static_cast<size_t>(i)] = p;
    }
    return r;
}

/// The position (1 .. 5) holds a bomb in the layout; 0 never does.
inline bool isBomb(const RowLayout& r, int position) {
    if (position < 1) return false;
    for (int p : r)
        if (p == position) return true;
    return false;
}

/// The multiplier after `rows` cleared rows: 1 before the first.
inline float multiplierAt(int bombs, int rows) {
    return rows >= 1 && rows <= kRows ? ladderFor(bombs)[static_cast<size_t>(rows - 1)] : 1.0f;
}

/// What "take" pays after `rows` cleared rows: the stake itself before the first.
inline float cashOut(float stake, int bombs, int rows) { return stake * multiplierAt(bombs, rows); }

}  // namespace casino::tower
