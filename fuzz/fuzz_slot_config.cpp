// A slot machine's file as it may come (hand-edited, from a newer version, damaged): the
// loader either refuses it with a reason or hands over a machine that plays, spin after spin,
// without looping forever or reading outside its lists.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/odds/odds.h"
#include "games/slot/config/slot_loader.h"
#include "games/slot/odds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 16384) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    casino::slot::LoadResult r = casino::slot::parseSlotMachine(text, "fuzz");
    if (!r) {
        if (r.error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    const auto& m = *r.machine;
    if (casino::slot::checkPlayable(m)) std::abort();  // the loader let through what it refuses
    // What the running machine reports as its own faults (no symbols, sets or lines) is not
    // the loader's to refuse; spins need them.
    const int lines = static_cast<int>(m.slot.lines.size());
    if (lines < 1 || m.slot.symbolSets.empty() || m.slot.symbolPrefabs.empty()) return 0;
    casino::slot::SlotSimulator sim(m, lines, 1, /*allSteps=*/true);
    casino::odds::FastRng rng(size);
    for (int i = 0; i < 3; ++i) {
        const casino::slot::SimSpin s = sim.spin(rng);
        if (s.won < 0) std::abort();
    }
    return 0;
}
