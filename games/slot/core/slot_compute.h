#pragma once
// `SlotCompute`: turns the symbols at rest into wins when the last reel has settled: the
// played lines set by set, then the scatters, then the whole linked symbols. Each win is a
// `SlotWinData` announced through `OnLineWinComputed`, whose listeners may change its pay.

#include <memory>
#include <utility>
#include <vector>

#include "games/slot/config/slot_records.h"
#include "games/slot/core/slot_types.h"
#include "platform/scene.h"

namespace casino::slot {

class Slot;
struct PlaySink;

class SlotCompute final : public platform::Component, public SlotComputeSettings {
public:
    /// The wins of the last spin, in computation order (owned here, shared with listeners).
    std::vector<std::unique_ptr<SlotWinData>> lineResultData;
    SlotWinSpin slotWinSpin;
    Slot* slot = nullptr;

    void start() override;

    /// The whole evaluation of the spin that just ended.
    SlotWinSpin calculateAllLinesWins();

    /// The grid of symbol indexes on the reels (from the instances' markers), refreshed by
    /// `calculateAllLinesWins`.
    const std::vector<int>& cells() const { return cells_; }

    /// The wins of the last spin whose pay a listener changed from the table's (the themed
    /// machine's jackpots pay the ticker's value): (set index, amount paid), for the spin's
    /// record, since the seeds cannot give that amount.
    std::vector<std::pair<int, int>> changedPays;

private:
    friend struct PlaySink;
    void readCells();
    std::vector<int> cells_;
    std::vector<std::unique_ptr<SlotWinData>> spare_;  ///< records of earlier spins, for reuse
};

}  // namespace casino::slot
