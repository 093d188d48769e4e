#pragma once
// The small machine the slot tests play: 3 reels of 3 visible rows (5 with the hidden ones),
// cherries as a line set and stars as a scatter set, a wild, 3 lines and 3 bet steps. Short
// spin times keep a spin under half a second of simulated time.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "games/slot/config/slot_loader.h"

namespace casino::slot::testing {

/// Symbol indexes of the test machine.
inline constexpr int kCherry = 0, kLemon = 1, kWild = 2, kStar = 3;

inline constexpr std::string_view kTestMachine = R"({
  "name": "test",
  "numberOfReels": 3, "reelHeight": 5, "reelIndent": 1,
  "spinTime": 1.0, "spinTimeIncPerReel": 0.1, "spinningSpeed": 0.033, "easeOutTime": 0.1,
  "symbols": [
    { "name": "Cherry", "glyph": "🍒", "weight": 4, "winbox": "#f5c542", "background": "#222233" },
    { "name": "Lemon",  "glyph": "🍋", "weight": 4, "winbox": "#f5c542" },
    { "name": "Wild",   "glyph": "⭐", "weight": 1, "info": { "isWild": true } },
    { "name": "Scatter", "glyph": "💎", "weight": 1 }
  ],
  "sets": [
    { "name": "Cherries", "type": "normal", "symbols": [0], "pays": [0, 2, 10] },
    { "name": "Stars", "type": "scatter", "symbols": [3], "pays": [0, 0, 5, 10, 20, 50, 100, 200, 500],
      "anticipate": [false, true, false, false, false, false, false, false, false] }
  ],
  "lines": [ [2, 2, 2], [1, 1, 1], [3, 3, 3] ],
  "lineboxPrefab": "#ffffff",
  "betsPerLine": [ { "value": 1 }, { "value": 2 }, { "value": 5 } ],
  "credits": { "persistant": true }
})";

/// The test machine with `edit` applied to its JSON first (a JSON merge patch).
SlotMachine testMachine(std::string_view patch = "{}");

/// Parses JSON text that must load; fails the test otherwise.
SlotMachine mustLoad(std::string_view text);

}  // namespace casino::slot::testing
