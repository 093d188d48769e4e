#pragma once
// The records that describe one slot machine: its symbols and how they look, their weights,
// the paying sets and their pay tables, the pay lines, the bet steps, the timings and the
// settings of the companions (credits, wins, lines, computation). One JSON file per machine
// fills them (slot_loader.h); a fresh record carries the defaults a designer starts from.
//
// Sections: enumerations, per-symbol records, sets and pays, lines and bets, the machine.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/tween.h"

namespace casino::slot {

// ---------------------------------------------------------------- enumerations

enum class SlotState { ready = 0, spinning = 1, snapping = 2, playingwins = 3, dirty = 4 };
enum class SetsType { normal = 0, scatter = 1, anywhere = 2 };
enum class LinkPosition { Top = 0, Mid = 1, Bottom = 2 };
enum class PlayingWinsState { starting = 0, playing = 1, between = 2, suspended = 3 };
enum class pRNGs { RngNative = 0, RngMersenneTwister = 1, RngCrypto = 2 };

/// The names used in logs and in files ("ready", "scatter", "RngCrypto", ...).
std::string_view to_string(SlotState s);
std::string_view to_string(SetsType s);
std::string_view to_string(LinkPosition p);
std::string_view to_string(PlayingWinsState s);
std::string_view to_string(pRNGs r);

// ---------------------------------------------------------------- per-symbol records

/// How a symbol looks. A symbol is either a template the scene registers (`templateName`)
/// or a glyph/sprite the slot draws itself (`sprite`, e.g. "emoji:🍒" or "coin_heads").
/// Either way its instances are named `name` + "(Clone)" ("Scatter(Clone)").
struct SymbolLook {
    std::string name;           ///< template name; instances are "<name>(Clone)"
    std::string sprite;         ///< sprite asset or "emoji:..." glyph; empty = the scene provides the template
    platform::Vec2 size{1, 1};  ///< sprite size in world units (what the reel measures)
    std::string background;     ///< optional background sprite under each instance; empty = none
    std::string winbox;         ///< optional win-box sprite; empty = no frame for this symbol
    /// False when the file left this symbol's entry empty (a missing template).
    bool present = true;
};

/// Behaviour of one symbol, parallel to the symbol list.
struct SlotSymbolInfo {
    bool active = true;    ///< false: never drawn at random
    int link = 0;          ///< symbol drawn directly above this part; < 1 = no link
    std::string linkName;  ///< shared by every part of one linked symbol
    bool linked = false;   ///< one part of a linked (multi-row) symbol
    LinkPosition linkPosition = LinkPosition::Top;
    bool isWild = false;            ///< substitutes on lines for sets that allow wilds
    int clampPerReel = 0;           ///< >= 1: at most this many on one column (hidden rows included)
    int clampTotal = 0;             ///< >= 1 (with clampPerReel >= 1): at most this many on all columns
    int symbolIndex = 0;            ///< informational; the list position is authoritative
    bool perReelFrequency = false;  ///< weight from reelFrequencies[i].freq[reel - 1]
};

/// Per-reel weights of one symbol: freq[0] for reel 1.
struct FrequencyWrapper {
    std::vector<int> freq;
};

// ---------------------------------------------------------------- sets and pays

struct SetsWrapper {
    SetsType typeofSet = SetsType::normal;
    std::vector<int> symbols;  ///< symbol indexes of the set
    int scatterCount = 0;      ///< per-spin counter of landed symbols (not configuration)
    bool allowWilds = true;
    bool explicitOrder = false;  ///< reel r compares with symbols[r] only
};

struct PaysWrapper {
    std::vector<int> pays;          ///< pays[k - 1]: pay per unit of bet per line for k matches
    std::vector<bool> anticipate;   ///< scatter sets: anticipate[k - 1] once k have landed
    std::string paySound;           ///< designer reference, not played by the machine
    std::string anticipationSound;  ///< designer reference, not played by the machine
};

// ---------------------------------------------------------------- lines and bets

struct LinesWrapper {
    std::vector<int> positions;  ///< positions[r]: row (from the top, hidden rows included) on reel r + 1
};

struct BetsWrapper {
    int value = 1;
    bool canBet = true;
};

/// The designer's return-simulation record; kept for the file format, no effect on play.
struct SaveEditor {
    bool autoCompute = false;
    float returnPercent = 0;
    int returnTotalWon = 0;
    int returnTotalBet = 0;
    std::string returnData;
    int returnPercentItterations = 10000;
};

// ---------------------------------------------------------------- the machine

/// Configuration fields of `Slot`, with the defaults of a fresh slot.
struct SlotConfig {
    bool debugMode = true;  ///< false: the slot's logs write nothing
    pRNGs activeRNG = pRNGs::RngNative;
    int reelHeight = 5;  ///< rows per reel, hidden rows included
    int reelIndent = 1;  ///< hidden rows at top and bottom
    int numberOfReels = 3;
    float horizontalReelPaddingPercent = 0;    ///< % of the symbol width between reels
    float verticalSymbolPaddingPercent = 0;    ///< % of the symbol height between symbols
    float spinTime = 1.0f;                     ///< seconds
    float spinTimeIncPerReel = 0.5f;           ///< seconds per reel number
    float spinTimeScatterAnticipation = 0.5f;  ///< kept for the file format; no behaviour
    float spinningSpeed = 0.033f;              ///< seconds per one-symbol step
    float easeOutTime = 0.5f;                  ///< seconds of the settling step
    platform::Ease reelEase = platform::Ease::OutElastic;
    bool usePool = true;
    std::vector<SymbolLook> symbolPrefabs;  ///< defines the symbol indexes
    std::vector<SlotSymbolInfo> symbolInfo;
    std::string lineboxPrefab;  ///< sprite of the frame on non-matching line cells; empty = none
    int displayLineBoxes = 0;   ///< 0 reads as numberOfReels after start-up
    std::vector<int> symbolFrequencies;
    /// One weight per symbol that the free spins draw from in place of `symbolFrequencies`;
    /// empty when the machine has no free-spin table (its free spins, if any, play the base).
    std::vector<int> freeSpinFrequencies;
    std::vector<FrequencyWrapper> reelFrequencies;
    std::vector<std::string> symbolSetNames;
    std::vector<SetsWrapper> symbolSets;
    std::vector<PaysWrapper> setPays;
    std::vector<LinesWrapper> lines;
    std::vector<BetsWrapper> betsPerLine;
    SaveEditor edsave;

    /// Spin time of reel number `reel` (from 1): spinTime + spinTimeIncPerReel * reel - 1.
    float reelSpinTime(int reel) const { return spinTime + (spinTimeIncPerReel * static_cast<float>(reel) - 1.0f); }
    int visibleRows() const { return reelHeight - 2 * reelIndent; }
};

/// Settings of `SlotCredits`.
struct SlotCreditsSettings {
    bool persistant = true;  ///< restore settings and balance from the store at start-up
    int betPerLineDefaultIndex = 0;
};

/// Settings of `SlotCompute`.
struct SlotComputeSettings {
    bool payHighestLineWinOnly = false;
};

/// Settings of `SlotWins`.
struct SlotWinsSettings {
    float showWinTime = 2.0f;               ///< seconds a win stays shown
    float delayBetweenShowingWins = 0.25f;  ///< seconds of pause between wins
};

/// Settings of `SlotLines`.
struct SlotLinesSettings {
    bool linesEnabled = true;
    float linesZorder = -0.001f;
    std::string linesShader;  ///< kept for the file format; the renderer has one look
    float payLineWidth = 0.1f;
    float strokeWidth = 0.075f;  ///< <= 0: no outline
    platform::Color payLineColor1{1, 1, 1, 1};
    platform::Color payLineColor2{1, 1, 1, 1};
    platform::Color strokeColor{0, 0, 0, 1};
};

/// One machine as a file describes it.
/// Whether every cell is drawn on its own: no symbol clamped per reel or linked to another,
/// so the chance of a screen is the product of its cells' chances.
inline bool independentCells(const SlotConfig& c) {
    for (const SlotSymbolInfo& i : c.symbolInfo)
        if (i.clampPerReel >= 1 || i.linked) return false;
    return true;
}

struct SlotMachine {
    std::string name;  ///< the machine's name (for messages), e.g. "fruit"
    /// The stem of the shipped file it was read from ("chooser_3reel"), by which a recorded
    /// spin names its machine; empty for a machine parsed from text.
    std::string file;
    SlotConfig slot;
    SlotCreditsSettings credits;
    SlotComputeSettings compute;
    SlotWinsSettings wins;
    SlotLinesSettings lines;
};

}  // namespace casino::slot
