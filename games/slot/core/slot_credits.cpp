// The cash desk over the shared balance. Money moves only through `placeBet` (down at once)
// and the completion of a count-up (up), so a win still counting is in the balance before
// the next bet leaves it.
//
// Sections: store, bets and awards, stepping.

#include "games/slot/core/slot_credits.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/wallet/balance_memory.h"
#include "core/store_keys.h"
#include "games/slot/core/slot.h"
#include "games/slot/core/slot_lines.h"
#include "games/slot/core/slot_wins.h"
#include "platform/engine.h"

namespace casino::slot {

namespace {
// Holds the player's money and stake for one slot machine. An award waits in `queue` while a tween
// raises `countingQueue`, and `completeCount` then moves it to the balance and tells the slot
// which kind of count ended. `placeBet` forces a running count to its end before it takes the
// stake. The bet step and line count are restored from the store, stepped through while the slot
// is ready, and set aside in `own_` while free spins hold the machine. The balance and the
// free-spin run are shared state, not members of this component.
float& balance() { return BalanceMemory::shared.balance; }
}  // namespace

// Called at the head of most public entry points because they may run before `start` has found the
// slot. The result can still be null, so callers check it.
void SlotCredits::lookUpSlot() {
    if (!slot) slot = gameObject().get<Slot>();
}

std::string SlotCredits::key(std::string_view suffix) const { return keys::slotKey(gameObject().name(), suffix); }

void SlotCredits::makeKeys() {
    const size_t steps = slot ? slot->betsPerLine.size() : 0;
    // The step keys are indexed by bet step, so a changed number of steps forces a rebuild.
    // Without a slot only the three single keys are made.
    if (!keyIndex_.empty() && keySteps_.size() == steps) return;
    keyIndex_ = key(keys::kSlotBetPerLineIndex);
    keyBet_ = key(keys::kSlotBetPerLine);
    keyLines_ = key(keys::kSlotLinesPlayed);
    keySteps_.clear();
    for (size_t i = 0; i < steps; ++i) keySteps_.push_back(key(fmt::format("{}{}", keys::kSlotBetsPerLine, i)));
}

// ---------------------------------------------------------------- store

void SlotCredits::restore() {
    lookUpSlot();
    if (!slot) return;
    auto& prefs = platform::engine().prefs();
    auto& steps = slot->betsPerLine;
    if (steps.empty()) steps.push_back({1, true});  // the slot adds it too; credits may start first
    if (persistant) {
        slot->log("restoring slot settings");
        balance() = storedBalance(balance());
        // Has to follow the fallback step added above: the loop below reads one entry of
        // `keySteps_` for each bet step.
        makeKeys();
        betPerLineIndex = prefs.getInt(keyIndex_, betPerLineIndex);
        // A stored index past the steps (the machine file changed) falls back to the first.
        if (betPerLineIndex < 0 || static_cast<size_t>(betPerLineIndex) >= steps.size()) betPerLineIndex = 0;
        betPerLine = steps[static_cast<size_t>(betPerLineIndex)].value;
        linesPlayed = prefs.getInt(keyLines_, linesPlayed);
        for (size_t i = 0; i < steps.size(); ++i)
            steps[i].canBet = prefs.getInt(keySteps_[i], steps[i].canBet ? 1 : 0) == 1;
        // A stored line count is fitted to the machine as it is now: 25 stored for a machine with
        // 20 lines becomes 20, and 0 becomes 1.
        const int lines = static_cast<int>(slot->lines.size());
        if (linesPlayed > lines) linesPlayed = lines;
        if (linesPlayed < 1 && lines > 0) linesPlayed = 1;
    } else if (betPerLineDefaultIndex >= 0 && static_cast<size_t>(betPerLineDefaultIndex) < steps.size()) {
        betPerLine = steps[static_cast<size_t>(betPerLineDefaultIndex)].value;
        betPerLineIndex = betPerLineDefaultIndex;
    } else {
        // Only the error is logged here; `betPerLine` and `betPerLineIndex` keep the values they
        // had.
        slot->logConfigError("Your machine default bet per line index is greater than the actual bets per line");
    }
    // Free spins won elsewhere are shown at their own bet from the first frame.
    if (Slot::shared.FSCount > 0) lockForFreeSpins();
}

void SlotCredits::settleCount() {
    finishCreditCount();
    // A closing scene drops its tweens before its components go, so the count's own end
    // may never come: the money moves here, without the notices of a finished count.
    if (queue > 0) {
        balance() += static_cast<float>(queue);
        queue = 0;
        countingQueue = 0;
    }
    // No frame of this machine follows to write it.
    platform::engine().prefs().setFloat(keys::kBalance, balance());
}

void SlotCredits::update() { platform::engine().prefs().setFloat(keys::kBalance, balance()); }

void SlotCredits::save() {
    lookUpSlot();
    auto& prefs = platform::engine().prefs();
    prefs.setFloat(keys::kBalance, balance());
    // Runs after `lookUpSlot`, since the number of step keys comes from the slot's bet list.
    makeKeys();
    // The free spins' bet is not the player's: their own choice is what the store keeps.
    const Own& mine = locked_ ? own_ : Own{betPerLineIndex, betPerLine, linesPlayed};
    prefs.setInt(keyIndex_, mine.betPerLineIndex);
    prefs.setInt(keyBet_, mine.betPerLine);
    prefs.setInt(keyLines_, mine.linesPlayed);
    for (size_t i = 0; slot && i < slot->betsPerLine.size() && i < keySteps_.size(); ++i)
        prefs.setInt(keySteps_[i], slot->betsPerLine[i].canBet ? 1 : 0);
}

// ---------------------------------------------------------------- bets and awards

float SlotCredits::totalCredits() const { return balance() + static_cast<float>(queue); }
// Follows the count on screen, while `totalCredits` already includes the whole award. With a
// balance of 100 and a win of 40 counted halfway, this gives 120 and `totalCredits` gives 140.
float SlotCredits::totalCreditsReadout() const { return balance() + static_cast<float>(countingQueue); }
bool SlotCredits::canPlaceBet() const { return totalCredits() >= static_cast<float>(totalBet()); }

bool SlotCredits::placeBet() {
    // Read once, before the count is completed: that completion notifies the slot, and the amount
    // checked must also be the amount taken.
    const int bet = totalBet();
    // A win still counting may pay for the bet. With a balance of 5, a queue of 10 and a bet of
    // 12, the check passes on 15, the count lands, and 3 remain. The negated form also refuses the
    // bet if the balance is not a number.
    if (!(static_cast<float>(bet) <= totalCredits())) return false;
    finishCreditCount();
    balance() -= static_cast<float>(bet);
    totalIn += bet;
    save();
    return true;
}

// A win of 4 counts for 0.2 s; from 6 upward the time stays at 0.3 s.
float SlotCredits::winCountDuration(int amount) { return std::clamp(static_cast<float>(amount) * 0.05f, 0.05f, 0.3f); }
// Amounts up to 4000 take the minimum of 2 s, 5000 takes 2.5 s, and 6000 or more takes 3 s.
float SlotCredits::bonusCountDuration(int amount) {
    return std::clamp(static_cast<float>(amount) * 0.0005f, 2.0f, 3.0f);
}

// Shared end of win and bonus counts. The queue is emptied before the slot is notified, so a
// listener that bets or awards from inside the notice cannot have the same money counted twice.
void SlotCredits::completeCount() {
    balance() += static_cast<float>(queue);
    queue = 0;
    countingQueue = 0;
    if (bonusRunning_) {
        // Cleared before the notice, because a listener may start another bonus there and its flag
        // must survive.
        bonusRunning_ = false;
        if (slot) slot->completedBonusCreditCountOff();
    } else if (slot) {
        slot->completedCreditCountOff(lastWin);
    }
}

void SlotCredits::awardWin(int amount) {
    lookUpSlot();
    // An earlier award must land first; otherwise the assignment to `queue` below would overwrite
    // money not yet paid.
    if (creditsTween.alive()) creditsTween.complete();
    lastWin = amount;
    queue = amount;
    bonusRunning_ = false;
    creditsTween =
        platform::engine()
            .tweens.valueInt(countingQueue, amount, winCountDuration(amount), [this](int v) { countingQueue = v; })
            .setOnComplete([this] { completeCount(); });
    // Announced once the tween is stored, so a listener that calls `finishCreditCount` finds this
    // count.
    if (slot) slot->beginCreditWinCountOff(lastWin);
    totalOut += amount;
    save();
}

void SlotCredits::finishCreditCount() {
    if (creditsTween.alive()) creditsTween.complete();
}

// Works like `awardWin` with the slower bonus timing, but leaves `lastWin` alone and sets
// `bonusRunning_`, which selects the bonus notice in `completeCount`.
void SlotCredits::awardBonus(int amount, bool addToTotalIn) {
    lookUpSlot();
    if (creditsTween.alive()) creditsTween.complete();
    queue = amount;
    bonusRunning_ = true;
    creditsTween =
        platform::engine()
            .tweens.valueInt(countingQueue, amount, bonusCountDuration(amount), [this](int v) { countingQueue = v; })
            .setOnComplete([this] { completeCount(); });
    if (slot) slot->beginCreditBonusCountOff(amount);
    if (addToTotalIn) totalOut += amount;
    save();
}

// Replaces the balance only. An award still in `queue` is added on top when its count ends.
void SlotCredits::setCredits(float creds) {
    lookUpSlot();
    if (slot) slot->log(fmt::format("setting credits = {}", creds));
    balance() = creds;
}

void SlotCredits::depositCredits(float deposit) {
    lookUpSlot();
    if (slot) slot->log(fmt::format("setting slot credits = {}", deposit));
    balance() += deposit;
}

// Reports the balance without lowering it; an award still in `queue` is left out.
float SlotCredits::withdrawCredits() const { return balance(); }

void SlotCredits::lockForFreeSpins() {
    lookUpSlot();
    auto& run = Slot::shared;
    // A run without a recorded bet takes this machine's values and keeps them in the shared state,
    // so the next machine to spend the run uses the same stake.
    if (run.freeSpinBetPerLine <= 0 || run.freeSpinLines <= 0) {
        run.freeSpinLines = linesPlayed;
        run.freeSpinBetPerLine = betPerLine;
    }
    // The choice is copied only on the first lock. A repeated call would otherwise overwrite
    // `own_` with the run's own values.
    if (!locked_) {
        own_ = {betPerLineIndex, betPerLine, linesPlayed};
        locked_ = true;
    }
    // A machine with fewer lines plays as many of the run's as it has: never more than won.
    const int lines = slot ? static_cast<int>(slot->lines.size()) : run.freeSpinLines;
    // A run won on 20 lines plays 9 on a machine with 9 lines, and never fewer than 1.
    linesPlayed = std::max(1, std::min(run.freeSpinLines, lines));
    betPerLine = run.freeSpinBetPerLine;
}

void SlotCredits::unlockAfterFreeSpins() {
    if (!locked_) return;
    locked_ = false;
    betPerLineIndex = own_.betPerLineIndex;
    betPerLine = own_.betPerLine;
    linesPlayed = own_.linesPlayed;
    save();
}

// ---------------------------------------------------------------- stepping

void SlotCredits::stepBet(int dir) {
    slot = gameObject().get<Slot>();
    if (!slot) return;
    if (locked_) return save();
    // Leaves the win display and tries again. The retry relies on `setState` moving the slot out
    // of `playingwins`, or it would recurse without end.
    if (slot->state == SlotState::playingwins) {
        slot->setState(SlotState::ready);
        stepBet(dir);
        return;
    }
    if (slot->state == SlotState::ready) {
        auto& steps = slot->betsPerLine;
        const int n = static_cast<int>(steps.size());
        if (n > 0) {
            // At most one lap: a list with no selectable step keeps the current one.
            int i = std::clamp(betPerLineIndex, 0, n - 1);
            for (int tries = 0; tries < n; ++tries) {
                // The second modulo keeps the index positive when stepping down: from 0 with five
                // steps, -1 % 5 is -1, plus 5 is 4, so the last step follows the first.
                i = ((i + dir) % n + n) % n;
                if (steps[static_cast<size_t>(i)].canBet) break;
            }
            betPerLineIndex = i;
            betPerLine = steps[static_cast<size_t>(i)].value;
            if (dir > 0) slot->incrementedBet(betPerLine);
            else slot->decrementedBet(betPerLine);
        }
    }
    save();
}

void SlotCredits::incBetPerLine() { stepBet(+1); }
void SlotCredits::decBetPerLine() { stepBet(-1); }

void SlotCredits::stepLines(int dir) {
    lookUpSlot();
    if (!slot) return;
    if (locked_) return save();
    if (slot->state == SlotState::playingwins) {
        slot->setState(SlotState::ready);
        // The wins display is reset before the retry, which may show the played lines through
        // `displayLines`.
        if (slot->refs.wins) slot->refs.wins->reset();
        stepLines(dir);
        return;
    }
    if (slot->state == SlotState::ready) {
        const int lines = static_cast<int>(slot->lines.size());
        if (lines > 0) {
            // Wraps at both ends: with 20 lines, one up from 20 gives 1 and one down from 1 gives
            // 20.
            linesPlayed += dir;
            if (linesPlayed > lines) linesPlayed = 1;
            if (linesPlayed < 1) linesPlayed = lines;
            if (dir > 0) slot->incrementedLinesPlayed(linesPlayed);
            else slot->decrementedLinesPlayed(linesPlayed);
            if (slot->refs.lines) slot->refs.lines->displayLines(linesPlayed);
        }
    }
    save();
}

void SlotCredits::incLinesPlayed() { stepLines(+1); }
void SlotCredits::decLinesPlayed() { stepLines(-1); }

void SlotCredits::betMaxPerLine() {
    lookUpSlot();
    if (!slot || locked_) return;
    // -1 means no selectable step found yet. The comparison is strict, so the first of equal
    // values wins, and a higher step that is not selectable is passed over.
    int best = -1;
    for (size_t i = 0; i < slot->betsPerLine.size(); ++i)
        if (slot->betsPerLine[i].canBet &&
            (best < 0 || slot->betsPerLine[i].value > slot->betsPerLine[static_cast<size_t>(best)].value))
            best = static_cast<int>(i);
    if (best < 0) return;
    betPerLineIndex = best;
    betPerLine = slot->betsPerLine[static_cast<size_t>(best)].value;
}

// An index outside the list changes no step, but the settings are still saved.
void SlotCredits::enableBet(int index) {
    lookUpSlot();
    if (slot && index >= 0 && static_cast<size_t>(index) < slot->betsPerLine.size())
        slot->betsPerLine[static_cast<size_t>(index)].canBet = true;
    save();
}

// Leaves the current selection as it is; the step is skipped the next time `stepBet` looks for
// one.
void SlotCredits::disableBet(int index) {
    lookUpSlot();
    if (slot && index >= 0 && static_cast<size_t>(index) < slot->betsPerLine.size())
        slot->betsPerLine[static_cast<size_t>(index)].canBet = false;
    save();
}

}  // namespace casino::slot
