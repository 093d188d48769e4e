#pragma once
// Value records the slot passes to its listeners: one win, the totals of a spin, one
// scatter hit, and the prescribed-result grid.

#include <string>
#include <vector>

#include "games/slot/config/slot_records.h"

namespace platform {
class GameObject;
}

namespace casino::slot {

/// Symbol indexes by [reel key][visible row from the top]; a negative cell is drawn at random.
using ResultGrid = std::vector<std::vector<int>>;

/// One win of a spin. Shared by the computation, the listeners and the presentation; the
/// listeners of `OnLineWinComputed` may change `paid`.
class SlotWinData {
public:
    explicit SlotWinData(int line = 0) : lineNumber(line) {}

    int lineNumber = 0;  ///< pay line from 0; -1 for a scatter win
    int paid = 0;
    int matches = 0;  ///< matching cells (line) or symbols (scatter)
    SetsType setType = SetsType::normal;
    int setIndex = 0;
    std::string setName;
    std::string readout;                         ///< the text shown for the win
    std::vector<platform::GameObject*> symbols;  ///< matching cells in reel order (not owned)

    /// paid = pay; readout = matches + " " + setName + " pays " + pay.
    void setPaid(int pay);
};

/// Totals of one spin: as computed, and after the listeners' adjustments (what is paid).
struct SlotWinSpin {
    int totalWon = 0;
    int totalWonAdjusted = 0;
};

/// A scatter symbol counted on a stopped reel, or the start of an anticipation.
struct SlotScatterHitData {
    explicit SlotScatterHitData(int reelNumber = 0) : reel(reelNumber) {}
    bool wasAnticipating = false;  ///< always false
    int reel = 0;                  ///< reel number (from 1) of the reel that stopped
    int hits = 0;                  ///< symbols of the set counted so far in this spin
    SetsType setType = SetsType::normal;
    int setIndex = 0;
    std::string setName;
    platform::GameObject* symbol = nullptr;  ///< the symbol instance (not owned)
};

}  // namespace casino::slot
