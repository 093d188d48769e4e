#pragma once
// The sevens rules, shared by the scene and `casino rtp`: three reels of ten equally likely
// symbols and a fifteen-row paytable, of whose matching rows the highest multiplier pays.

#include <array>
#include <cstdint>

namespace casino::sevens {

inline constexpr int kSymbols = 10;
inline constexpr int kRows = 15;

/// One reel's condition in a paytable row.
struct Cell {
    enum class Kind : uint8_t { Any, Is, Not };
    Kind kind = Kind::Any;
    int symbol = 0;
    constexpr bool matches(int s) const { return kind == Kind::Any || (kind == Kind::Is ? s == symbol : s != symbol); }
};

/// Highlight bits: reel 1, 2, 3 (`green1` .. `green3`).
inline constexpr uint8_t kReel1 = 1, kReel2 = 2, kReel3 = 4;

struct Row {
    std::array<Cell, 3> reels;
    float multiplier;
    uint8_t highlights;
};

namespace detail {
constexpr Cell is(int s) { return {Cell::Kind::Is, s}; }
constexpr Cell no(int s) { return {Cell::Kind::Not, s}; }
constexpr Cell any() { return {}; }
}  // namespace detail

/// The paytable, rows `_1` .. `_15` in order.
inline constexpr std::array<Row, kRows> kPaytable = {{
    {{detail::is(1), detail::is(1), detail::is(1)}, 100, kReel1 | kReel2 | kReel3},
    {{detail::is(3), detail::is(3), detail::is(3)}, 50, kReel1 | kReel2 | kReel3},
    {{detail::is(4), detail::is(4), detail::is(4)}, 30, kReel1 | kReel2 | kReel3},
    {{detail::is(9), detail::is(9), detail::is(9)}, 20, kReel1 | kReel2 | kReel3},
    {{detail::is(7), detail::is(7), detail::is(7)}, 10, kReel1 | kReel2 | kReel3},
    {{detail::is(6), detail::is(6), detail::is(6)}, 5, kReel1 | kReel2 | kReel3},
    {{detail::is(7), detail::no(7), detail::any()}, 1.5f, kReel1},
    {{detail::is(1), detail::is(1), detail::no(1)}, 5, kReel1 | kReel2},
    {{detail::no(1), detail::is(1), detail::is(1)}, 5, kReel2 | kReel3},
    {{detail::is(1), detail::no(1), detail::is(1)}, 4, kReel1 | kReel3},
    {{detail::is(1), detail::no(1), detail::no(1)}, 2, kReel1},
    {{detail::no(1), detail::is(1), detail::no(1)}, 2, kReel2},
    {{detail::no(1), detail::no(1), detail::is(1)}, 2, kReel3},
    {{detail::no(7), detail::is(7), detail::is(7)}, 3, kReel2 | kReel3},
    {{detail::is(7), detail::is(7), detail::no(7)}, 3, kReel1 | kReel2},
}};

/// What the paytable makes of a result.
struct Evaluation {
    float multiplier = 0;  ///< 0 = no win
    int row = -1;          ///< index of the row that pays (0 = `_1`), -1 = none
    uint8_t highlights = 0;
};

/// Goes through the rows in order and keeps a row only when its multiplier beats the one
/// kept so far: the highest multiplier wins, and of equal ones the first.
constexpr Evaluation evaluate(int f, int s, int t) {
    Evaluation e;
    for (int i = 0; i < kRows; ++i) {
        const Row& r = kPaytable[static_cast<size_t>(i)];
        if (r.reels[0].matches(f) && r.reels[1].matches(s) && r.reels[2].matches(t) && r.multiplier > e.multiplier)
            e = {r.multiplier, i, r.highlights};
    }
    return e;
}

/// One reel's symbol: uniform in [1, 10].
template <class Rng>
int drawSymbol(Rng& rng) {
    return rng.range(1, kSymbols + 1);
}

}  // namespace casino::sevens
