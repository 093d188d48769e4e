#pragma once
// Reading a machine from its JSON file (`assets/slots/<name>.json`) into typed records, and
// the checks that refuse a file the machine could not play safely: a field of the wrong
// type, or a broken invariant that would make a draw loop endless or a lookup leave its
// list. Faults the running machine reports itself (no symbols, no sets, no lines, too few
// scatter pays, a default bet index past the steps) pass the load, so that the machine's own
// error lines appear where they belong.
//
// The file is an object; every member is optional and takes the default of a fresh slot:
//
//   { "name": "fruit", "numberOfReels": 5, "reelHeight": 5, "reelIndent": 1,
//     "activeRNG": "RngNative", "reelEase": "OutElastic", "usePool": true, ...timings...,
//     "symbols": [ { "name": "Cherry", "sprite": "emoji:🍒", "size": [1, 1],
//                    "background": "", "winbox": "winbox_gold", "weight": 5,
//                    "reelWeights": [5, 5, 4, 4, 3], "info": { "isWild": false, ... } } ],
//     "sets": [ { "name": "Cherries", "type": "normal", "symbols": [0], "allowWilds": true,
//                 "explicitOrder": false, "pays": [0, 0, 5, 10, 20], "anticipate": [] } ],
//     "lines": [ [2, 2, 2, 2, 2], ... ],
//     "betsPerLine": [ { "value": 1, "canBet": true } ],
//     "credits": { "persistant": true, "betPerLineDefaultIndex": 0 },
//     "compute": { "payHighestLineWinOnly": false },
//     "wins": { "showWinTime": 2.0, "delayBetweenShowingWins": 0.25 },
//     "lines_style": { "linesEnabled": true, "payLineWidth": 0.1, "strokeWidth": 0.075,
//                      "payLineColor1": "#ffffff", "payLineColor2": "#ffffff", "strokeColor": "#000000" } }
//
// A symbol entry may be `null` (a missing template) or a plain string (a template the scene
// registers). `symbolFrequencies`, `symbolInfo` and `reelFrequencies` may also be given as
// the parallel lists the records hold; they replace what the symbol entries said.

#include <optional>
#include <string>
#include <string_view>

#include "games/slot/config/slot_records.h"

namespace casino::slot {

/// A machine, or the reason it was refused: "slot machine 'fruit': symbols[3].weight: ...".
struct LoadResult {
    std::optional<SlotMachine> machine;
    std::string error;  ///< empty when `machine` is set
    explicit operator bool() const { return machine.has_value(); }
};

/// Parses and checks `text`; `machineName` names the machine in messages (the file's own
/// "name" member, when present, replaces it in the record but not in parse errors).
LoadResult parseSlotMachine(std::string_view text, std::string_view machineName);

/// Reads and checks the file at `path`; the machine is named after the file's stem.
LoadResult loadSlotMachine(const std::string& path);

/// The first broken invariant that would make play loop forever or read out of range, as
/// "field: reason", or nothing when the records can be played.
std::optional<std::string> checkPlayable(const SlotMachine& m);

/// The file of a machine shipped with the game: `assets/slots/<name>.json` under the
/// assets folder (CASINO_ASSETS_DIR when built with one, else "assets").
std::string machinePath(std::string_view name);

/// What a tool's machine argument names: a bare name ("fruit") is a machine shipped with the
/// game, anything with a slash or a dot is a path.
std::string machineFile(const std::string& given);

}  // namespace casino::slot
