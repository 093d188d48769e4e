#pragma once
// `SlotReel`: one column of the slot on screen. It lays itself out, keeps the instances of
// its column, scrolls one symbol per step through the tween service, settles with the
// machine's easing and reports when it rests. What is drawn and how the counters run lives
// in the slot's `ReelModel`; the reel mirrors each change with pooled instances.

#include <cstdint>
#include <utility>
#include <vector>

#include "games/slot/core/slot_event.h"
#include "platform/scene.h"
#include "platform/tween.h"

namespace casino::slot {

class Slot;

/// Marker on every symbol instance: the symbol's index.
class SlotSymbol final : public platform::Component {
public:
    int symbolIndex = 0;
    int reelIndex = 0;  ///< informational
};

class SlotReel final : public platform::Component {
public:
    /// Raised when a reel has come to rest, with its reel number (from 1).
    static inline SlotEvent<int> OnReelDoneSpinning;

    int reelIndex = 1;  ///< reel number from 1
    Slot* slot = nullptr;
    /// The instances of the column, index 0 at the top (`reelHeight` once built).
    std::vector<platform::GameObject*> symbols;
    /// For each cell of `symbols`, the place in the open round's list of draws of the draw
    /// that gave it, or -1 (drawn outside a round, or given by a grid). A step draws a new
    /// top cell and the bottom one goes, so at rest a column holds its reel's last
    /// `reelHeight` draws, the latest at the top: the spin's record names them.
    std::vector<int> cellDraws;
    /// Detached backgrounds while the reel rests: (background, former parent).
    std::vector<std::pair<platform::GameObject*, platform::GameObject*>> detached;
    float symbolHeight = 1, symbolWidth = 1;
    float symbolPadding = 0, reelPadding = 0;
    float heightOffset = 0, widthOffset = 0;

    /// Lays out and fills the column (called by the slot right after it creates the reel).
    /// False when the reel could not be built (the configuration error is logged).
    bool build();

    /// Starts a spin of `spinTime` seconds.
    void spinReel(float spinTime);
    void snapReel();
    void finishSpinning();
    int getSymbolCountCurrentlyOnReel(int index) const;
    /// Gives the bottom instance back (pool or destroy) and drops it from the column.
    void returnToPool();
    /// Takes an instance of `index` (pool or new) without placing it.
    platform::GameObject* getFromPool(int index);

    /// The step handler and stop handler, run by the tween completions.
    void onStep();
    void onStop();

    void onDestroy() override { landingCheck_.kill(); }

    bool resting() const { return resting_; }
    int key() const { return reelIndex - 1; }

private:
    void placeTop(int symbol, int draw);
    void place(platform::GameObject* inst, int p);
    void scheduleStep();
    void detachBackgrounds();
    void reattachBackgrounds();
    void scatterLandingCheck();
    void countScatters();
    void rebase();

    bool resting_ = true;
    platform::Tween landingCheck_;  ///< the scatter-landing check, killed with the reel
    uint32_t spinSerial_ = 0;       ///< bumped by each spin start, so late callbacks can tell
    float restY_ = 0;               ///< local y of the reel at rest (the column scrolls by moving the reel)
};

}  // namespace casino::slot
