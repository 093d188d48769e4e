#pragma once
// `SlotCredits`: the slot's cash desk. The credits are the shared balance itself: a paid
// spin takes lines x bet per line from it, a win counts up and then lands in it, and the
// slot's settings are kept in the store under keys that begin with the slot object's name.

#include <string>
#include <vector>

#include "games/slot/config/slot_records.h"
#include "platform/tween.h"
#include "platform/scene.h"

namespace casino::slot {

class Slot;

class SlotCredits final : public platform::Component, public SlotCreditsSettings {
public:
    int betPerLineIndex = 0;  ///< selected step of Slot::betsPerLine
    int queue = 0;            ///< awarded, not yet in the balance
    int countingQueue = 0;    ///< the part of `queue` already counted up
    int lastWin = 0;
    int betPerLine = 1;
    int linesPlayed = 1;
    int totalIn = 0;   ///< bets since start-up
    int totalOut = 0;  ///< wins since start-up
    platform::Tween creditsTween;
    Slot* slot = nullptr;

    void start() override { restore(); }
    /// Writes the balance to "Balance" every frame (a store write in memory only).
    void update() override;
    /// A win still counting when the machine goes (another scene, the end of the process)
    /// is paid in full and stored: it was already won, and the history has it.
    void onDestroy() override { settleCount(); }
    /// Puts a win still counting into the balance at once and stores the balance.
    void settleCount();

    void restore();
    void save();

    int totalBet() const { return linesPlayed * betPerLine; }
    float totalCredits() const;
    float totalCreditsReadout() const;
    bool canPlaceBet() const;
    bool placeBet();
    void awardWin(int amount);
    void finishCreditCount();
    void awardBonus(int amount, bool addToTotalIn);
    void setCredits(float creds);
    void depositCredits(float deposit);
    float withdrawCredits() const;

    void incBetPerLine();
    void decBetPerLine();
    void incLinesPlayed();
    void decLinesPlayed();
    void betMaxPerLine();

    /// Free spins play at the lines and bet per line they were won at (`Slot::Shared`), on
    /// whichever machine spends them: the machine's own choice is set aside, shown and stored
    /// as it was, and the lines and bet cannot be changed until the run ends. A run with no
    /// bet recorded takes this machine's.
    void lockForFreeSpins();
    void unlockAfterFreeSpins();
    bool lockedForFreeSpins() const { return locked_; }
    void enableBet(int index);
    void disableBet(int index);

    /// Count-up duration of a win of `amount` (0.05 s each, 0.05 .. 0.3 s).
    static float winCountDuration(int amount);
    /// Count-up duration of a bonus of `amount` (0.0005 s each, 2 .. 3 s).
    static float bonusCountDuration(int amount);

private:
    void lookUpSlot();
    void stepBet(int dir);
    void stepLines(int dir);
    void completeCount();
    std::string key(std::string_view suffix) const;
    /// The store keys, made once: they are longer than a short string, and a save runs with
    /// every bet and every win.
    void makeKeys();
    std::string keyIndex_, keyBet_, keyLines_;
    std::vector<std::string> keySteps_;
    bool bonusRunning_ = false;
    bool locked_ = false;
    struct Own {
        int betPerLineIndex = 0, betPerLine = 1, linesPlayed = 1;
    } own_;  ///< the player's choice while free spins hold the machine
};

}  // namespace casino::slot
