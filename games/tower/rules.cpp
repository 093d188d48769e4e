/*
 * Stores the pay ladders and the idle labels as constant tables, both reached through `index`, so
 * a bomb count selects matching rows.
 */
#include "games/tower/rules.h"

namespace casino::tower {

namespace {

constexpr std::array<float, kRows> kLadders[kMaxBombs] = {
    {1.21f, 1.52f, 1.89f, 2.37f, 2.96f, 3.70f, 4.62f, 5.78f, 7.23f, 9.03f},
    {1.62f, 2.69f, 4.89f, 7.48f, 12.47f, 20.79f, 34.65f, 57.75f, 96.25f, 160.42f},
    {2.42f, 6.06f, 15.16f, 37.89f, 94.73f, 236.82f, 592.04f, 1480.10f, 3700.26f, 9250.64f},
    // The top step is 9472656 in single precision; the idle preview still reads ".25".
    {4.85f, 24.25f, 121.25f, 606.25f, 3031.25f, 15156.25f, 75781.25f, 378906.25f, 1894531.25f, 9472656.25f},
};

// Each row shows x0.00, then ladder steps 1, 2 and 10. The text is not derived from `kLadders`, so
// a changed step must be edited here too.
constexpr std::array<std::string_view, 4> kPreviews[kMaxBombs] = {
    {"x0.00", "x1.21", "x1.52", "x9.03"},
    {"x0.00", "x1.62", "x2.69", "x160.42"},
    {"x0.00", "x2.42", "x6.06", "x9250.64"},
    {"x0.00", "x4.85", "x24.25", "x9472656.25"},
};

// Keeps the lookup inside the tables: 4 gives slot 3, while 0 and 5 both give slot 1.
size_t index(int bombs) { return bombs >= 1 && bombs <= kMaxBombs ? static_cast<size_t>(bombs - 1) : 1; }

}  // namespace

const std::array<float, kRows>& ladderFor(int bombs) { return kLadders[index(bombs)]; }

const std::array<std::string_view, 4>& previewFor(int bombs) { return kPreviews[index(bombs)]; }

}  // namespace casino::tower
