#pragma once
// `Slot`: the controller of one slot machine. It builds the reels and the pools at start-up,
// runs the state machine, takes spin requests (plain, prescribed, or waiting for a result),
// asks the credits for the bet, starts and stops the reels, has the wins computed when the
// last reel is done, and announces everything through class-level events.
//
// Sections: class-level state and events, configuration and run-time fields, spin requests,
// notifications, pools, queries, logging.

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "games/slot/config/slot_records.h"
#include "games/slot/core/reel_model.h"
#include "games/slot/core/slot_event.h"
#include "games/slot/core/slot_rules.h"
#include "games/slot/core/slot_types.h"
#include "platform/scene.h"

namespace casino::slot {

class SlotReel;
class SlotCredits;
class SlotWins;
class SlotCompute;
class SlotLines;

/// The companions on the slot object.
struct SlotComponents {
    SlotCredits* credits = nullptr;
    SlotWins* wins = nullptr;
    SlotCompute* compute = nullptr;
    SlotLines* lines = nullptr;
};

/// The machine's configuration fields are those of `SlotConfig` (inherited, so they read
/// as the slot's own: `slot.symbolFrequencies`).
class Slot final : public platform::Component, public SlotConfig {
public:
    /// Class-level state, shared by every slot of the process.
    struct Shared {
        int FSCount = 0;  ///< int, free spins left; a spin is free while it is above 0; initial 0
        /// The lines and bet per line at which the free spins of the running run were won
        /// (0: none recorded). Every machine spends them at that bet, whatever its own: a run
        /// won at a bet of 1 must not pay at another machine's 125. Kept after the run ends,
        /// for its closing figures, until the next run is won.
        int freeSpinLines = 0;
        int freeSpinBetPerLine = 0;
        /// int, won so far by the running run of free spins, which the play history records as
        /// one play when its last spin ends; kept here since a run outlives a visit to the lobby; 0
        int freeSpinsWon = 0;
        /// The run's record for `casino verify`: the counter of the round its spins draw in
        /// (-1: none yet), the free spins left when that round began, the spins played and
        /// won before it (the run's earlier round was set aside when another game took a
        /// stake), and the round's actions text with the words of the spins played in it.
        int64_t runRound = -1;
        int runLeft = 0;
        int runBefore = 0;
        int runEarlier = 0;
        int runPlayed = 0;  ///< free spins of the run played so far, in every round
        std::string runActions;
        /// Adds `count` free spins won by a spin played at `lines` x `betPerLine`; a run already
        /// going keeps the bet it was won at.
        void awardFreeSpins(int count, int lines, int betPerLine);
        int freeSpinTotalBet() const { return freeSpinLines * freeSpinBetPerLine; }
        /// Back to the initial values; also drops every subscription of the slot's events.
        void reset();
    };
    static Shared shared;  ///< defined below the class

    // ------------------------------------------------------------ events (class-level)

    static inline SlotEvent<> OnTouchedSlot;
    static inline SlotEvent<SlotState> OnSlotStateChangeTo;
    static inline SlotEvent<SlotState> OnSlotStateChangeFrom;
    static inline SlotEvent<SlotWinData*> OnSpinBegin;  ///< the win being shown, or null
    static inline SlotEvent<> OnSpinInsufficentCredits;
    static inline SlotEvent<int> OnReelLand;  ///< reel number from 1
    static inline SlotEvent<> OnSpinSnap;
    static inline SlotEvent<int, int> OnSpinDone;  ///< total won (adjusted), total bet
    static inline SlotEvent<> OnSpinDoneNoWins;
    static inline SlotEvent<int> OnBeginCreditWinCountOff;
    static inline SlotEvent<int> OnBeginCreditBonusCountOff;
    static inline SlotEvent<int> OnCompletedCreditCountOff;
    static inline SlotEvent<> OnCompletedBonusCreditCountOff;
    static inline SlotEvent<SlotWinData&> OnLineWinComputed;         ///< listeners may change `paid`
    static inline SlotEvent<SlotWinData&, bool> OnLineWinDisplayed;  ///< win, first pass
    static inline SlotEvent<SlotWinData&> OnBeginDelayBetweenLineWinDisplayed;
    static inline SlotEvent<const SlotWinSpin&, int> OnAllWinsComputed;     ///< totals, times bet
    static inline SlotEvent<int, const std::string&> OnLinkedSymbolLanded;  ///< reel key, link name
    static inline SlotEvent<const SlotScatterHitData&> OnScatterSymbolHit;
    static inline SlotEvent<platform::GameObject*, int> OnScatterSymbolLanded;  ///< instance, count
    static inline SlotEvent<const SlotScatterHitData&> OnAnticipationScatterBegin;
    static inline SlotEvent<int> OnWinDisplayedCycle;
    static inline SlotEvent<int> OnIncrementLinesPlayed;
    static inline SlotEvent<int> OnDecrementLinesPlayed;
    static inline SlotEvent<int> OnIncrementBetPerLine;
    static inline SlotEvent<int> OnDecrementBetPerLine;
    static inline SlotEvent<platform::GameObject*> OnSymbolReturningToPool;

    // ------------------------------------------------------------ run-time fields

    /// The shipped file the machine was read from ("fruit"), named in each spin's record.
    std::string machineFile;
    SlotState state = SlotState::ready;
    /// The reels by key (reelIndex - 1).
    std::vector<SlotReel*> reels;
    std::vector<std::vector<platform::GameObject*>> pool;         ///< idle symbols per index
    std::vector<std::vector<platform::GameObject*>*> poolWinbox;  ///< idle win boxes per index (lists may be shared)
    platform::GameObject* poolContainer = nullptr;                ///< "_SymbolPool"
    platform::GameObject* poolWinboxContainer = nullptr;          ///< "_SymbolWinboxPool"
    SlotComponents refs;
    ResultGrid suppliedResult;
    bool hasSuppliedResult = false;  ///< a grid was given (before start-up: prescribes the first screen)
    ResultGrid frozenPositions;      ///< 5 x 4 of -1 after start-up
    bool useSuppliedResult = false;
    bool waitingForResult = false;

    // ------------------------------------------------------------ spin requests

    /// The spin button's action (`freeSpin` is ignored: free spins come from FSCount).
    void spin(bool freeSpin = false);
    void snap();
    /// Refuses (with a log line) a grid whose symbol indexes lie outside the symbol list.
    void spinWithResult(const ResultGrid& result, bool freeSpin = false);
    void spinWaitForResult(bool freeSpin = false);
    void supplyResultToSpin(const ResultGrid& result);
    void setState(SlotState newState);

    // ------------------------------------------------------------ notifications

    void reelLanded(int reelNumber) { OnReelLand.raise(reelNumber); }
    void scatterSymbolLanded(platform::GameObject* symbol, int count) { OnScatterSymbolLanded.raise(symbol, count); }
    void scatterSymbolHit(const SlotScatterHitData& h) { OnScatterSymbolHit.raise(h); }
    void anticipationScatterBegin(const SlotScatterHitData& h) { OnAnticipationScatterBegin.raise(h); }
    void linkedSymbolLanded(int reelKey, const std::string& name) { OnLinkedSymbolLanded.raise(reelKey, name); }
    void computedWinLine(SlotWinData& w) { OnLineWinComputed.raise(w); }
    void displayedWinLine(SlotWinData& w, bool firstCycle) { OnLineWinDisplayed.raise(w, firstCycle); }
    void beginDelayOnWin(SlotWinData& w) { OnBeginDelayBetweenLineWinDisplayed.raise(w); }
    void completedWinDisplayCycle(int count) { OnWinDisplayedCycle.raise(count); }
    void beginCreditWinCountOff(int amount) { OnBeginCreditWinCountOff.raise(amount); }
    void beginCreditBonusCountOff(int amount) { OnBeginCreditBonusCountOff.raise(amount); }
    void completedCreditCountOff(int amount) { OnCompletedCreditCountOff.raise(amount); }
    void completedBonusCreditCountOff() { OnCompletedBonusCreditCountOff.raise(); }
    void incrementedBet(int bet) { OnIncrementBetPerLine.raise(bet); }
    void decrementedBet(int bet) { OnDecrementBetPerLine.raise(bet); }
    void incrementedLinesPlayed(int played) { OnIncrementLinesPlayed.raise(played); }
    void decrementedLinesPlayed(int played) { OnDecrementLinesPlayed.raise(played); }

    // ------------------------------------------------------------ pools

    platform::GameObject* getSymbolFromPool(int index);
    void returnSymbolToPool(platform::GameObject* symbol);
    platform::GameObject* getWinboxFromPool(int index);
    void returnWinboxToPool(platform::GameObject* winbox, int index);
    /// A new symbol instance without the pool ("<name>(Clone)"), or null for a missing entry.
    platform::GameObject* instantiateSymbol(int index, platform::GameObject* parent);
    /// A new win box for symbol `index` without the pool, or null when it has none.
    platform::GameObject* instantiateWinbox(int index, platform::GameObject* parent);
    /// A new line box, or null when the machine has none.
    platform::GameObject* instantiateLinebox(platform::GameObject* parent);

    // ------------------------------------------------------------ queries

    /// Symbol index of every visible cell, [reel key][row from the top].
    ResultGrid getResultArray() const;
    /// Instances of symbol `index` on every column, hidden rows included.
    int getSymbolCountCurrentlyTotal(int index) const;
    /// The plain model the reels drive (null before start-up or when no reel could be built).
    ReelModel* model() { return model_.get(); }
    const WinRules* rules() const { return rules_.get(); }
    /// True once every reel was built.
    bool built() const { return built_; }

    // ------------------------------------------------------------ logging

    void log(std::string_view txt) const;
    void logError(std::string_view txt) const;
    void logConfigError(std::string_view txt) const;

    // ------------------------------------------------------------ hooks

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onTap() override { OnTouchedSlot.raise(); }

    /// The lines and bet per line the running (or last) spin was played at.
    int spinLines() const { return spinLines_; }
    int spinBetPerLine() const { return spinBetPerLine_; }

    /// The end-of-reel handler (subscribed to `SlotReel::OnReelDoneSpinning`).
    void reelDone(int reelIndex);
    /// What the running or last spin took from the balance: 0 for a free spin.
    int spinStake() const { return spinStake_; }

private:
    void buildPools();
    void destroyPools();
    bool validResult(const ResultGrid& g) const;
    /// Records a paid spin as a play, and a run of free spins as one when its last ends.
    void noteSpinInHistory(int totalWon);

    std::deque<std::vector<platform::GameObject*>> winboxLists_;  ///< storage of poolWinbox's lists
    std::unique_ptr<ReelModel> model_;
    std::unique_ptr<WinRules> rules_;
    SubscriptionId reelDoneSub_ = 0;
    bool started_ = false;
    bool built_ = false;
    // The play history: a paid spin is a play; a run of free spins is one, with its total.
    bool spinPaid_ = false;                   ///< the running spin took a bet
    int spinBet_ = 0;                         ///< the bet it took
    int spinLines_ = 0, spinBetPerLine_ = 0;  ///< what the running spin plays at, paid or free
    int spinStake_ = 0;                       ///< what the last spin took, kept after its play is recorded
    // The spin's record: where its draws start in the round's list, and the words written
    // when it settles (buffers kept from spin to spin).
    size_t spinFrom_ = 0;
    std::string spinWord_;
    std::string actions_;
    std::vector<const std::vector<int>*> columns_;
    bool leftNoted_ = false;  ///< the running spin's machine went before it settled
    /// Writes the spin's word once its screen is final.
    void noteSpinWord(int won);
    /// Writes the word of a spin whose machine goes while its reels still turn.
    void noteLeftSpin();
    /// Keeps the round's actions with the spin's word.
    void keepSpinWord();
};

inline Slot::Shared Slot::shared{};

}  // namespace casino::slot
