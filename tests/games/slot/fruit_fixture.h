#pragma once
// The fruit slot scene in the harness, with prescribed spins: a grid of symbol indexes per
// reel (top row first) that pays no line unless a test puts a line on it.

#include <string>
#include <vector>

#include "core/wallet/balance_memory.h"
#include "games/slot/core/slot.h"
#include "games/slot/core/slot_credits.h"
#include "games/slot/core/slot_reel.h"
#include "games/slot/scene/slot_callbacks.h"
#include "support/casino_harness.h"

namespace casino::slot::testing {

/// The fruit machine's two tables as shipped: its own weights and its free-spin weights.
inline const std::vector<int> kBaseWeights{5, 5, 2, 5, 3, 1, 5, 3, 5, 4, 1, 2, 2};
inline const std::vector<int> kFreeSpinWeights{0, 0, 5, 0, 5, 4, 0, 5, 0, 5, 4, 2, 1};

// Symbol indexes of the fruit machine.
inline constexpr int kBell = 0, kBar = 1, kPlum = 2, kStar = 3, kLemon = 4, kGrapes = 5, kGem = 6, kOrange = 7,
                     kSeven = 8, kCherries = 9, kMelon = 10, kWild = 11, kScatter = 12;

class FruitSlot : public casino::testing::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        BalanceMemory::shared.balance = 1000;
        h().ads().interstitialLoaded = false;
        h().load("Slot");
        takeSounds();
    }

    Slot& slot() { return *h().object("Slot").get<Slot>(); }
    SlotCredits& credits() { return *h().object("Slot").get<SlotCredits>(); }
    SlotCallbacks& callbacks() { return *h().object("Slot").get<SlotCallbacks>(); }
    float balance() const { return BalanceMemory::shared.balance; }

    /// Reels 1 and 2 share no symbol and no reel holds a wild, so no line pays.
    static ResultGrid quiet() {
        return {{kBell, kBar, kStar},
                {kGem, kSeven, kCherries},
                {kLemon, kOrange, kPlum},
                {kBell, kGem, kLemon},
                {kBar, kSeven, kOrange}};
    }
    /// A quiet grid with `n` scatters, placed reel by reel on the middle row first.
    static ResultGrid withScatters(int n) {
        ResultGrid g = quiet();
        const int order[3] = {1, 0, 2};
        for (int i = 0; i < n; ++i) g[static_cast<size_t>(i % 5)][static_cast<size_t>(order[i / 5])] = kScatter;
        return g;
    }

    /// Spins the prescribed grid and runs frames until the reels are at rest.
    void spinAndSettle(const ResultGrid& g) {
        slot().spinWithResult(g);
        settle();
    }
    void settle(double cap = 30) {
        for (int f = 0; f < static_cast<int>(cap * 60); ++f) {
            const SlotState s = slot().state;
            if (s != SlotState::spinning && s != SlotState::snapping) return;
            h().frames(1);
        }
        FAIL() << "the reels never came to rest";
    }
    /// Runs until the bonus has ended (every free spin played and the end shown).
    void playOutBonus(double cap = 900) {
        for (int f = 0; f < static_cast<int>(cap * 60); ++f) {
            if (Slot::shared.FSCount == 0 && !callbacks().islastspin && engine().log.contains("BONUS ENDED") &&
                slot().state != SlotState::spinning && slot().state != SlotState::snapping)
                return;
            h().frames(1);
        }
        FAIL() << "the bonus never ended";
    }
    std::vector<int> weights() { return slot().symbolFrequencies; }
    int infoLines(std::string_view needle) {
        int n = 0;
        for (const auto& l : engine().log.lines())
            if (l.level == platform::LogLevel::Info && l.text.find(needle) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace casino::slot::testing
