/*
 * Free-spin rules on plain data: overwrites the symbol weights in place, finds the scatter's index
 * and counts its visible cells.
 */
#include "games/slot/scene/free_spins.h"

#include <algorithm>

namespace casino::slot {

void writeWeights(SlotConfig& c, const std::vector<int>& table) {
    const size_t n = std::min(c.symbolFrequencies.size(), table.size());
    std::copy_n(table.begin(), n, c.symbolFrequencies.begin());
}

int scatterSymbol(const SlotConfig& c) {
    for (size_t i = 0; i < c.symbolPrefabs.size(); ++i)
        if (c.symbolPrefabs[i].present && c.symbolPrefabs[i].name == kScatterTemplate) return static_cast<int>(i);
    return -1;
}

int countScatterCells(const SlotConfig& c, const CellGrid& g, int scatter) {
    // Without this, -1 would be compared with the cell values as if it were a symbol.
    if (scatter < 0) return 0;
    // Copies, so that the loop reads only the cells (the odds runner counts every spin).
    const int first = c.reelIndent, last = c.reelHeight - c.reelIndent, reels = std::min(g.reels, 5), stride = g.stride;
    const int* cells = g.cells;
    int n = 0;
    for (int r = 0; r < reels; ++r) {
        const int* column = cells + r * stride;
        // The indent is left out at both ends: height 5 and indent 1 read rows 1 to 3.
        for (int row = first; row < last; ++row) n += column[row] == scatter;
    }
    return n;
}

}  // namespace casino::slot
