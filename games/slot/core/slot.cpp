// The slot controller: start-up (pools, reels, defaults), the spin requests and the state
// machine, the end of a spin, the pools and the slot's log.
//
// Sections: class-level state, start-up and shutdown, spin requests, end of a spin, pools,
// queries, logging.

#include "games/slot/core/slot.h"

#include <algorithm>
#include <iterator>

#include <fmt/format.h>

#include "core/history/recorder.h"
#include "core/limits/limits.h"
#include "core/rounds/rounds.h"
#include "core/wallet/balance_memory.h"
#include "games/slot/core/rng_manager.h"
#include "games/slot/core/slot_builder.h"
#include "games/slot/core/slot_compute.h"
#include "games/slot/core/slot_credits.h"
#include "games/slot/core/slot_lines.h"
#include "games/slot/core/slot_reel.h"
#include "games/slot/core/slot_wins.h"
#include "games/slot/core/spin_record.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace casino::slot {

using platform::GameObject;

inline constexpr std::string_view kErrMissingSymbol =
    "ERROR: Missing Game Object on Symbol. You must assign a Game Object to all symbols in Symbol Setup.";

// ---------------------------------------------------------------- class-level state

void Slot::Shared::awardFreeSpins(int count, int lines, int betPerLine) {
    if (count <= 0) return;
    // The last spin of a run has already taken its free spin (the count is 0 while it turns);
    // a trigger then continues the run at the run's bet, which that spin played at anyway.
    if (FSCount == 0 || freeSpinBetPerLine <= 0) {
        freeSpinLines = lines;
        freeSpinBetPerLine = betPerLine;
    }
    FSCount += count;
}

void Slot::Shared::reset() {
    *this = Shared{};
    // Listeners of a finished test or scene must not hear the next one.
    OnTouchedSlot.clear();
    OnSlotStateChangeTo.clear();
    OnSlotStateChangeFrom.clear();
    OnSpinBegin.clear();
    OnSpinInsufficentCredits.clear();
    OnReelLand.clear();
    OnSpinSnap.clear();
    OnSpinDone.clear();
    OnSpinDoneNoWins.clear();
    OnBeginCreditWinCountOff.clear();
    OnBeginCreditBonusCountOff.clear();
    OnCompletedCreditCountOff.clear();
    OnCompletedBonusCreditCountOff.clear();
    OnLineWinComputed.clear();
    OnLineWinDisplayed.clear();
    OnBeginDelayBetweenLineWinDisplayed.clear();
    OnAllWinsComputed.clear();
    OnLinkedSymbolLanded.clear();
    OnScatterSymbolHit.clear();
    OnScatterSymbolLanded.clear();
    OnAnticipationScatterBegin.clear();
    OnWinDisplayedCycle.clear();
    OnIncrementLinesPlayed.clear();
    OnDecrementLinesPlayed.clear();
    OnIncrementBetPerLine.clear();
    OnDecrementBetPerLine.clear();
    OnSymbolReturningToPool.clear();
    SlotReel::OnReelDoneSpinning.clear();
}

// ---------------------------------------------------------------- start-up and shutdown

void Slot::start() {
    if (started_) return;
    started_ = true;
    waitingForResult = false;
    if (!hasSuppliedResult) useSuppliedResult = false;

    model_ = std::make_unique<ReelModel>(*this);
    if (usePool) buildPools();

    reels.clear();
    built_ = numberOfReels > 0;
    for (int i = 0; i < numberOfReels; ++i) {
        GameObject& r = scene().create(fmt::format("Reel{}", i + 1), &gameObject());
        auto& reel = r.add<SlotReel>();
        reel.reelIndex = i + 1;
        reel.slot = this;
        reels.push_back(&reel);
        if (!reel.build()) built_ = false;
    }
    suppliedResult.clear();
    hasSuppliedResult = false;
    useSuppliedResult = false;

    frozenPositions.assign(5, std::vector<int>(4, -1));

    refs.credits = gameObject().get<SlotCredits>();
    refs.wins = gameObject().get<SlotWins>();
    refs.compute = gameObject().get<SlotCompute>();
    refs.lines = gameObject().get<SlotLines>();

    if (betsPerLine.empty()) betsPerLine.push_back({1, true});
    if (displayLineBoxes == 0) displayLineBoxes = numberOfReels;
    // The slot's area is the window onto the visible rows (the hidden rows only feed the
    // scrolling, and a clipping view on the slot keeps them out of sight), wide enough for
    // the pay lines that reach one symbol beyond the outer reels.
    if (built_ && gameObject().size == platform::Vec2{} && !reels.empty()) {
        const SlotReel& r = *reels.front();
        gameObject().size = {(r.symbolWidth + r.reelPadding) * static_cast<float>(numberOfReels + 2),
                             (r.symbolHeight + r.symbolPadding) * static_cast<float>(visibleRows())};
    }
    rules_ = std::make_unique<WinRules>(*this);
}

void Slot::onEnable() {
    if (!reelDoneSub_)
        reelDoneSub_ = SlotReel::OnReelDoneSpinning.subscribe([this](int reelIndex) { reelDone(reelIndex); });
}

void Slot::onDisable() {
    noteLeftSpin();
    if (reelDoneSub_) SlotReel::OnReelDoneSpinning.unsubscribe(reelDoneSub_);
    reelDoneSub_ = 0;
    destroyPools();
}

void Slot::onDestroy() {
    noteLeftSpin();
    if (reelDoneSub_) SlotReel::OnReelDoneSpinning.unsubscribe(reelDoneSub_);
    reelDoneSub_ = 0;
}

// ---------------------------------------------------------------- spin requests

void Slot::setState(SlotState newState) {
    const SlotState old = state;
    OnSlotStateChangeFrom.raise(old);
    state = newState;
    OnSlotStateChangeTo.raise(newState);
}

void Slot::spin(bool freeSpin) {
    switch (state) {
        case SlotState::ready: {
            if (!built_ || !model_) {
                logError("the slot has no reels to spin");
                return;
            }
            if (shared.FSCount > 0) {
                // A run of free spins is one round, recorded once at its end (one that another
                // game's round interrupted keeps its later spins' draws only).
                rounds::begin();
                if (rounds::Rounds::shared.openCounter != shared.runRound) {
                    // The run's first spin, or its first since another game's stake set its
                    // round aside: this round's record holds only the spins from here on.
                    shared.runRound = rounds::Rounds::shared.openCounter;
                    shared.runLeft = shared.FSCount;
                    shared.runBefore = shared.freeSpinsWon;
                    shared.runActions.clear();
                    shared.runEarlier = shared.runPlayed;
                }
                ++shared.runPlayed;
                --shared.FSCount;
                spinPaid_ = false;
                if (refs.credits) refs.credits->lockForFreeSpins();
            } else if (limits::betRefused()) {
                return;
            } else if (!refs.credits || !refs.credits->placeBet()) {
                OnSpinInsufficentCredits.raise();
                return;
            } else {
                spinPaid_ = true;
                spinBet_ = refs.credits->totalBet();
                history::stakeTaken(scene().name(), static_cast<float>(spinBet_));
            }
            spinLines_ = refs.credits ? refs.credits->linesPlayed : 0;
            spinBetPerLine_ = refs.credits ? refs.credits->betPerLine : 0;
            spinStake_ = spinPaid_ ? spinBet_ : 0;
            // A screen given by hand does not follow from the round's draws.
            if (useSuppliedResult) rounds::drewOutside();
            spinFrom_ = roundDrawCount();
            leftNoted_ = false;
            OnSpinBegin.raise(refs.wins ? refs.wins->currentWin : nullptr);
            if (refs.wins) refs.wins->reset();
            model_->clearScatterCounts();
            for (SlotReel* r : reels) r->spinReel(reelSpinTime(r->reelIndex));
            setState(SlotState::spinning);
            break;
        }
        case SlotState::spinning:
            snap();
            break;
        case SlotState::playingwins:
            setState(SlotState::ready);
            spin(freeSpin);
            break;
        case SlotState::snapping:
        case SlotState::dirty:
            break;
    }
}

void Slot::snap() {
    if (state != SlotState::spinning) return;
    OnSpinSnap.raise();
    setState(SlotState::snapping);
    for (SlotReel* r : reels) r->snapReel();
}

bool Slot::validResult(const ResultGrid& g) const {
    const int n = static_cast<int>(symbolPrefabs.size());
    for (size_t r = 0; r < g.size(); ++r)
        for (size_t row = 0; row < g[r].size(); ++row)
            if (g[r][row] >= n) {
                platform::engine().log.error(fmt::format(
                    "spinWithResult: symbol {} at reel {}, row {} is not one of the {} symbols; the spin is refused",
                    g[r][row], r + 1, row, n));
                return false;
            }
    return true;
}

void Slot::spinWithResult(const ResultGrid& result, bool freeSpin) {
    if (!validResult(result)) return;
    suppliedResult = result;
    useSuppliedResult = true;
    spin(freeSpin);
}

void Slot::spinWaitForResult(bool freeSpin) {
    useSuppliedResult = true;
    waitingForResult = true;
    spin(freeSpin);
}

void Slot::supplyResultToSpin(const ResultGrid& result) {
    if (!waitingForResult) platform::engine().log.error("Call spinWaitForResult first");
    // Cells outside the symbol list are drawn at random instead (the model checks each).
    suppliedResult = result;
    waitingForResult = false;
}

// ---------------------------------------------------------------- end of a spin

void Slot::reelDone(int reelIndex) {
    (void)reelIndex;
    if (state != SlotState::spinning && state != SlotState::snapping) return;  // another slot's reel
    // The screen is only final once every reel rests. After a stop the reels settle within
    // the same few frames in any order, and the last reel by number may well report first,
    // while the others have yet to make their last shift.
    for (const SlotReel* r : reels)
        if (!r->resting()) return;
    useSuppliedResult = false;
    const bool freeSpin = !spinPaid_;
    const SlotWinSpin R = refs.compute ? refs.compute->calculateAllLinesWins() : SlotWinSpin{};
    const int bet = refs.credits ? refs.credits->totalBet() : 0;
    noteSpinWord(R.totalWonAdjusted >= 1 ? R.totalWonAdjusted : 0);
    noteSpinInHistory(R.totalWonAdjusted);
    OnSpinDone.raise(R.totalWonAdjusted, bet);
    if (R.totalWonAdjusted >= 1) {
        setState(SlotState::playingwins);
        if (refs.credits) refs.credits->awardWin(R.totalWonAdjusted);
    } else {
        setState(SlotState::ready);
        OnSpinDoneNoWins.raise();
    }
    OnAllWinsComputed.raise(R, bet > 0 ? R.totalWonAdjusted / bet : 0);
    // The player's own lines and bet come back once the run's last spin is done (a trigger
    // in the handlers above may have extended it).
    if (freeSpin && shared.FSCount == 0 && refs.credits) refs.credits->unlockAfterFreeSpins();
}

void Slot::noteSpinWord(int won) {
    if (!rounds::open()) return;
    columns_.clear();
    for (const SlotReel* r : reels) columns_.push_back(&r->cellDraws);
    static const std::vector<std::pair<int, int>> kNone;
    spinWord_.clear();
    appendSpinWord(spinWord_, machineFile, spinLines_, spinBetPerLine_, spinFrom_, roundDrawCount(), columns_, won,
                   refs.compute ? refs.compute->changedPays : kNone);
    keepSpinWord();
}

void Slot::noteLeftSpin() {
    // Only a spin still turning when its machine goes: it settles nothing, and a free one
    // has spent its free spin.
    if (!rounds::open() || (state != SlotState::spinning && state != SlotState::snapping) || leftNoted_) return;
    leftNoted_ = true;
    spinWord_.clear();
    fmt::format_to(std::back_inserter(spinWord_), "{}:{}:{}:{}-{}:left", machineFile, spinLines_, spinBetPerLine_,
                   spinFrom_, roundDrawCount());
    keepSpinWord();
}

void Slot::keepSpinWord() {
    if (spinPaid_) {
        actions_.clear();
        actions_ += "v1 kind=paid spins=";
        actions_ += spinWord_;
        rounds::keepActions(actions_);
        return;
    }
    // The run's words in this round only grow: the head is written with the first spin.
    std::string& text = shared.runActions;
    if (text.empty())
        fmt::format_to(std::back_inserter(text),
                       "v1 kind=free lines={} bpl={} left={} earlier={} before={} spins=", shared.freeSpinLines,
                       shared.freeSpinBetPerLine, shared.runLeft, shared.runEarlier, shared.runBefore);
    else text += '/';
    text += spinWord_;
    rounds::keepActions(text);
}

void Slot::noteSpinInHistory(int totalWon) {
    // Before the end-of-spin events: a listener may start the next spin from inside them.
    const int won = totalWon >= 1 ? totalWon : 0;
    // The win counts up into the balance later; the balance after the play includes it.
    const float after =
        (refs.credits ? refs.credits->totalCredits() : BalanceMemory::shared.balance) + static_cast<float>(won);
    if (spinPaid_) {
        spinPaid_ = false;
        history::recordPlay(scene().name(), static_cast<float>(spinBet_), static_cast<float>(won),
                            fmt::format("spin, won {}", won), after);
        return;
    }
    shared.freeSpinsWon += won;
    if (shared.FSCount > 0) {
        // Should the process end before the run's last spin, the history still gets it.
        history::runGoing(scene().name(), static_cast<float>(shared.freeSpinsWon), after);
        return;
    }
    history::recordPlay(scene().name(), 0, static_cast<float>(shared.freeSpinsWon),
                        fmt::format("free spins, won {}", shared.freeSpinsWon), after);
    history::runEnded();
    shared.freeSpinsWon = 0;
    shared.runPlayed = 0;
}

// ---------------------------------------------------------------- pools

GameObject* Slot::instantiateSymbol(int index, GameObject* parent) {
    if (index < 0 || static_cast<size_t>(index) >= symbolPrefabs.size()) return nullptr;
    const SymbolLook& look = symbolPrefabs[static_cast<size_t>(index)];
    if (!look.present || !scene().hasTemplate(look.name)) return nullptr;
    GameObject& o = scene().instantiate(look.name, parent);
    auto* marker = o.get<SlotSymbol>();
    if (!marker) marker = &o.add<SlotSymbol>();
    marker->symbolIndex = index;
    o.localScale = {o.localScale.x * gameObject().localScale.x, o.localScale.y * gameObject().localScale.y};
    const std::string bg = backgroundTemplate(index);
    if (!look.background.empty() && scene().hasTemplate(bg)) {
        GameObject& b = scene().instantiate(bg, &o);
        b.localScale = {b.localScale.x * gameObject().localScale.x, b.localScale.y * gameObject().localScale.y};
    }
    return &o;
}

GameObject* Slot::instantiateWinbox(int index, GameObject* parent) {
    if (index < 0 || static_cast<size_t>(index) >= symbolPrefabs.size()) return nullptr;
    if (symbolPrefabs[static_cast<size_t>(index)].winbox.empty()) return nullptr;
    const std::string t = winboxTemplate(index);
    if (!scene().hasTemplate(t)) return nullptr;
    GameObject& o = scene().instantiate(t, parent);
    o.localScale = {o.localScale.x * gameObject().localScale.x, o.localScale.y * gameObject().localScale.y};
    return &o;
}

GameObject* Slot::instantiateLinebox(GameObject* parent) {
    if (lineboxPrefab.empty() || !scene().hasTemplate(kLineboxTemplate)) return nullptr;
    GameObject& o = scene().instantiate(kLineboxTemplate, parent);
    o.localScale = {o.localScale.x * gameObject().localScale.x, o.localScale.y * gameObject().localScale.y};
    return &o;
}

void Slot::buildPools() {
    poolContainer = &scene().create("_SymbolPool", &gameObject());
    pool.assign(symbolPrefabs.size(), {});
    const int per = std::max(0, numberOfReels) * std::max(0, reelHeight);
    for (size_t i = 0; i < symbolPrefabs.size(); ++i) {
        pool[i].reserve(static_cast<size_t>(per) + 1);
        bool stop = false;
        for (int k = 0; k < per; ++k) {
            GameObject* o = instantiateSymbol(static_cast<int>(i), poolContainer);
            if (!o) {
                logConfigError(kErrMissingSymbol);
                stop = true;
                break;
            }
            o->setActive(false);
            pool[i].push_back(o);
        }
        if (stop) break;
    }

    poolWinboxContainer = &scene().create("_SymbolWinboxPool", &gameObject());
    size_t M = 0;
    for (const auto& p : setPays) M = std::max(M, p.pays.size());
    winboxLists_.clear();
    poolWinbox.assign(symbolPrefabs.size(), nullptr);
    for (size_t i = 0; i < symbolPrefabs.size(); ++i) {
        const std::string& w = symbolPrefabs[i].winbox;
        if (i > 0 && !w.empty() && w == symbolPrefabs[i - 1].winbox) {
            poolWinbox[i] = poolWinbox[i - 1];  // the same frame: one shared list
            continue;
        }
        winboxLists_.emplace_back();
        poolWinbox[i] = &winboxLists_.back();
        if (w.empty()) continue;
        for (size_t k = 0; k < M; ++k) {
            GameObject* o = instantiateWinbox(static_cast<int>(i), poolWinboxContainer);
            if (!o) break;
            o->setActive(false);
            poolWinbox[i]->push_back(o);
        }
    }
}

void Slot::destroyPools() {
    for (auto& list : pool)
        for (GameObject* o : list)
            if (o && !o->destroyed()) scene().destroy(*o);
    pool.clear();
    for (auto& list : winboxLists_)
        for (GameObject* o : list)
            if (o && !o->destroyed()) scene().destroy(*o);
    winboxLists_.clear();
    poolWinbox.clear();
    if (poolContainer && !poolContainer->destroyed()) scene().destroy(*poolContainer);
    if (poolWinboxContainer && !poolWinboxContainer->destroyed()) scene().destroy(*poolWinboxContainer);
    poolContainer = poolWinboxContainer = nullptr;
}

GameObject* Slot::getSymbolFromPool(int index) {
    if (index < 0 || static_cast<size_t>(index) >= pool.size() || pool[static_cast<size_t>(index)].empty())
        return instantiateSymbol(index, nullptr);  // an empty list: a missing template or a strained pool
    auto& list = pool[static_cast<size_t>(index)];
    GameObject* o = list.front();
    list.erase(list.begin());
    o->setParent(nullptr);
    o->setActive(true);
    return o;
}

void Slot::returnSymbolToPool(GameObject* symbol) {
    if (!symbol) return;
    OnSymbolReturningToPool.raise(symbol);
    auto* marker = symbol->get<SlotSymbol>();
    const int i = marker ? marker->symbolIndex : -1;
    if (i < 0 || static_cast<size_t>(i) >= pool.size() || !poolContainer) {
        scene().destroy(*symbol);
        return;
    }
    pool[static_cast<size_t>(i)].push_back(symbol);
    symbol->setParent(poolContainer);
    symbol->setActive(false);
}

GameObject* Slot::getWinboxFromPool(int index) {
    if (index < 0 || static_cast<size_t>(index) >= poolWinbox.size() || !poolWinbox[static_cast<size_t>(index)] ||
        poolWinbox[static_cast<size_t>(index)]->empty())
        return nullptr;
    auto& list = *poolWinbox[static_cast<size_t>(index)];
    GameObject* o = list.front();
    list.erase(list.begin());
    o->setParent(nullptr);
    o->setActive(true);
    return o;
}

void Slot::returnWinboxToPool(GameObject* winbox, int index) {
    (void)index;  // the frame goes back to the list of the symbol it framed
    if (!winbox) return;
    GameObject* framed = winbox->parent();
    auto* marker = framed ? framed->get<SlotSymbol>() : nullptr;
    if (marker && static_cast<size_t>(marker->symbolIndex) < poolWinbox.size() &&
        poolWinbox[static_cast<size_t>(marker->symbolIndex)])
        poolWinbox[static_cast<size_t>(marker->symbolIndex)]->push_back(winbox);
    winbox->setParent(poolWinboxContainer);
    winbox->localPosition = {1000, 1000};
    winbox->setActive(false);
}

// ---------------------------------------------------------------- queries

ResultGrid Slot::getResultArray() const {
    ResultGrid g;
    if (!model_) return g;
    g.assign(static_cast<size_t>(model_->reels()), {});
    for (int k = 0; k < model_->reels(); ++k) {
        const auto& col = model_->column(k);
        for (int row = reelIndent; row < reelHeight - reelIndent && row < static_cast<int>(col.size()); ++row)
            g[static_cast<size_t>(k)].push_back(col[static_cast<size_t>(row)]);
    }
    return g;
}

int Slot::getSymbolCountCurrentlyTotal(int index) const {
    return model_ ? model_->getSymbolCountCurrentlyTotal(index) : 0;
}

// ---------------------------------------------------------------- logging

void Slot::log(std::string_view txt) const {
    if (debugMode) platform::engine().log.info(txt);
}
void Slot::logError(std::string_view txt) const {
    if (debugMode) platform::engine().log.error(txt);
}
void Slot::logConfigError(std::string_view txt) const {
    if (debugMode) platform::engine().log.error(txt);
}

}  // namespace casino::slot
