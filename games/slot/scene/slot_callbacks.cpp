// The fruit slot's listener. Handlers log through the slot's log, which stays silent when the
// machine's debug mode is off; the lines are only built when they will be written.
//
// Sections: hooks, subscriptions, the bonus, advertisements, logging.

#include "games/slot/scene/slot_callbacks.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/ads/interstitial.h"
#include "games/slot/core/slot_credits.h"
#include "games/slot/core/slot_lines.h"
#include "games/slot/core/slot_reel.h"
#include "games/slot/scene/bonus_anim.h"
#include "games/slot/scene/free_spins.h"
#include "games/slot/scene/names.h"
#include "platform/engine.h"

namespace casino::slot {

namespace {
constexpr double kBonusStartWait = 2.5;  ///< seconds from the trigger to the first free spin
constexpr std::string_view kScatterInstance = "Scatter(Clone)";
}  // namespace

// ---------------------------------------------------------------- hooks

void SlotCallbacks::start() {
    shared.firstbomus = true;
    // A bonus left unfinished when the player went back to the lobby goes on where it
    // stopped: the free spins keep their richer weights, the last one still ends it, and
    // the lines and bet stay as they were (changing them would change what the remaining
    // free spins are worth).
    inBonus_ = false;
    if (slot) baseWeights_ = slot->symbolFrequencies;
    if (slot && Slot::shared.FSCount > 0) {
        // What the bonus awarded before the visit is not kept; counting from here still
        // tells the player how far through the spins left they are.
        inBonus_ = true;
        bonusSpins_ = Slot::shared.FSCount;
        writeWeights(*slot, slot->freeSpinFrequencies);
        islastspin = Slot::shared.FSCount == 1;
        for (platform::Button* b : {minus1, minus2, minus3, minus4})
            if (b) b->interactable = false;
    }
    sceneEntryAdChance();
}

void SlotCallbacks::showProgress() {
    if (!fsprogress) return;
    if (!inBonus_) {
        if (shownSpins_ != 0) fsprogress->setText(kFreeSpinsCaption);
        shownSpins_ = 0;
        return;
    }
    const int n = std::max(1, bonusSpins_ - Slot::shared.FSCount);
    // The bonus's running win, from the credits at its start; not known until the intro
    // has taken that reading.
    float won = 0;
    if (!BonusAnim::shared.bonusstarting || !shared.firstbomus)
        if (const SlotCredits* c = gameObject().get<SlotCredits>()) won = c->totalCreditsReadout() - shared.bonuswin;
    if (n == shownSpin_ && bonusSpins_ == shownSpins_ && won == shownWon_) return;
    shownSpin_ = n;
    shownSpins_ = bonusSpins_;
    shownWon_ = won;
    fsprogress->setText(won > 0 ? fmt::format("{} of {}  +{}", n, bonusSpins_, won)
                                : fmt::format("{} of {}", n, bonusSpins_));
}

void SlotCallbacks::update() {
    showProgress();
    const int fs = Slot::shared.FSCount;
    if (!fstext || fs == shownCount_) return;
    shownCount_ = fs;
    if (fs > 0) {
        char buf[16];
        const auto r = fmt::format_to_n(buf, sizeof buf, "{}", fs);
        fstext->setText(std::string_view(buf, r.size));
    } else {
        fstext->setText("");
    }
}

void SlotCallbacks::onEnable() {
    slot = gameObject().get<Slot>();
    subscribe();
}

void SlotCallbacks::onDisable() { unsubscribe(); }

// A scene that is torn down may destroy its objects without disabling them first; the events
// are class-level and outlive it.
void SlotCallbacks::onDestroy() { unsubscribe(); }

// ---------------------------------------------------------------- subscriptions

void SlotCallbacks::subscribe() {
    unsubscribe();
    subs_.stateFrom = Slot::OnSlotStateChangeFrom.subscribe([this](SlotState s) {
        if (slot && slot->debugMode) log(fmt::format("onSlotStateChangeFrom {}", to_string(s)));
    });
    subs_.stateTo = Slot::OnSlotStateChangeTo.subscribe([this](SlotState s) {
        if (slot && slot->debugMode) log(fmt::format("OnSlotStateChangeTo {}", to_string(s)));
        if (s == SlotState::playingwins && Asource) Asource->PlayOneShot(WinSound);
    });
    subs_.spinBegin = Slot::OnSpinBegin.subscribe([this](SlotWinData*) {
        if (slot && slot->refs.lines) slot->refs.lines->hideLines();
        log("OnSpinBegin Callback");
        adChance(1000, 40);
    });
    subs_.insufficient = Slot::OnSpinInsufficentCredits.subscribe([this] { log("OnSpinInsufficentCredits Callback"); });
    subs_.snap = Slot::OnSpinSnap.subscribe([this] { log("OnSpinSnap Callback"); });
    subs_.reelLand = Slot::OnReelLand.subscribe([this](int reel) {
        // During a snap the reels land together: one knock, on the last reel, is enough.
        if (slot && slot->state == SlotState::snapping && reel != 5) return;
        if (Asource) Asource->PlayOneShot(ReelSound);
    });
    subs_.spinDone = Slot::OnSpinDone.subscribe([this](int, int) {
        log("OnSpinDone Callback");
        for (platform::GameObject* b : {byter3, byter4, byter5})
            if (b) b->setActive(false);
        bonusCheck();
        bonusEndCheck();
    });
    subs_.noWins = Slot::OnSpinDoneNoWins.subscribe([this] {
        log("OnSpinDoneNoWins Callback");
        continueFreeSpins();
    });
    subs_.winComputed = Slot::OnLineWinComputed.subscribe([this](SlotWinData& w) {
        log("OnLineWinComputed Callback");
        logWinLine(w);
    });
    subs_.winDisplayed = Slot::OnLineWinDisplayed.subscribe([this](SlotWinData& w, bool) {
        log("OnLineWinDisplayed Callback");
        logWinLine(w);
        if (slot && slot->refs.lines) {
            slot->refs.lines->hideLines();
            slot->refs.lines->ShowOneLine(w.lineNumber);
        }
    });
    subs_.allWins =
        Slot::OnAllWinsComputed.subscribe([this](const SlotWinSpin&, int) { log("OnAllWinsComputed Callback"); });
    subs_.scatterHit = Slot::OnScatterSymbolHit.subscribe([this](const SlotScatterHitData& h) {
        log("OnScatterSymbolHit Callback");
        if (h.symbol) h.symbol->localRotation = 0;
        if (slot && slot->debugMode) log(fmt::format("Scatter Hits - {}", h.hits));
    });
    subs_.anticipation = Slot::OnAnticipationScatterBegin.subscribe([this](const SlotScatterHitData& h) {
        log("OnAnticipationScatterBegin Callback");
        platform::GameObject* effect = h.reel == 2 ? byter3 : h.reel == 3 ? byter4 : h.reel == 4 ? byter5 : nullptr;
        if (effect) effect->setActive(true);
    });
    subs_.cycle = Slot::OnWinDisplayedCycle.subscribe([this](int) {
        log("OnWinDisplayedCycle Callback");
        continueFreeSpins();
    });
    subs_.linked = Slot::OnLinkedSymbolLanded.subscribe([this](int reel, const std::string& name) {
        const std::string line = fmt::format("OnLinkedSymbolLanded:{} : {}", reel, name);
        log(line);
        platform::engine().log.info(line);
    });
}

void SlotCallbacks::unsubscribe() {
    auto drop = [](auto& event, SubscriptionId& id) {
        if (id) event.unsubscribe(id);
        id = 0;
    };
    drop(Slot::OnSlotStateChangeFrom, subs_.stateFrom);
    drop(Slot::OnSlotStateChangeTo, subs_.stateTo);
    drop(Slot::OnSpinBegin, subs_.spinBegin);
    drop(Slot::OnSpinInsufficentCredits, subs_.insufficient);
    drop(Slot::OnSpinSnap, subs_.snap);
    drop(Slot::OnReelLand, subs_.reelLand);
    drop(Slot::OnSpinDone, subs_.spinDone);
    drop(Slot::OnSpinDoneNoWins, subs_.noWins);
    drop(Slot::OnLineWinComputed, subs_.winComputed);
    drop(Slot::OnLineWinDisplayed, subs_.winDisplayed);
    drop(Slot::OnAllWinsComputed, subs_.allWins);
    drop(Slot::OnScatterSymbolHit, subs_.scatterHit);
    drop(Slot::OnAnticipationScatterBegin, subs_.anticipation);
    drop(Slot::OnWinDisplayedCycle, subs_.cycle);
    drop(Slot::OnLinkedSymbolLanded, subs_.linked);
}

// ---------------------------------------------------------------- the bonus

void SlotCallbacks::setSpinFace(const std::string& face) {
    if (!spin) return;
    if (auto* spr = spin->gameObject().get<platform::SpriteRenderer>()) spr->setSprite(face);
}

void SlotCallbacks::bonusCheck() {
    setSpinFace(SpinSprite);
    int count = 0;
    if (slot) {
        const int reels = std::min<int>(static_cast<int>(slot->reels.size()), 5);
        for (int k = 0; k < reels; ++k) {
            const auto& column = slot->reels[static_cast<size_t>(k)]->symbols;
            for (int row = 1; row <= 3 && row < static_cast<int>(column.size()); ++row) {
                const platform::GameObject* cell = column[static_cast<size_t>(row)];
                if (cell && cell->name() == kScatterInstance) ++count;
            }
        }
    }
    ScatterHits += count;
    platform::engine().log.info(fmt::format("SCATTERS - {}", ScatterHits));
    const int awarded = freeSpinsFor(ScatterHits);
    if (awarded > 0) {
        BonusAnim::shared.bonusstarting = true;
        shared.firstbomus = Slot::shared.FSCount == 0 && !islastspin;
        if (!inBonus_) bonusSpins_ = 0;
        inBonus_ = true;
        bonusSpins_ += awarded;
        Slot::shared.awardFreeSpins(awarded, slot ? slot->spinLines() : 0, slot ? slot->spinBetPerLine() : 0);
        bonusStart();
    }
    if (ScatterHits > 2) adChance(100, 25);
    ScatterHits = 0;
}

void SlotCallbacks::bonusStart() {
    if (slot) writeWeights(*slot, slot->freeSpinFrequencies);
    if (anim) anim->play(kBonusAnimState);
    for (platform::Button* b : {spin, minus1, minus2, minus3, minus4})
        if (b) b->interactable = false;
    startRoutine(bonusStartRoutine());
}

platform::Routine SlotCallbacks::bonusStartRoutine() {
    co_await platform::wait(kBonusStartWait);
    if (spin) spin->interactable = true;
    continueFreeSpins();
}

void SlotCallbacks::bonusEndCheck() {
    const int fs = Slot::shared.FSCount;
    if (fs > 0) {
        if (BonusAnim::shared.bonusstarting) return;
        if (fs == 1) {
            islastspin = true;
            platform::engine().log.info("LAST SPIN BONUS!!!!!!!!!!!!!!!!!!");
        } else {
            islastspin = false;
        }
    } else if (islastspin) {
        islastspin = false;
        inBonus_ = false;
        showProgress();
        platform::engine().log.info("BONUS ENDED!!!!!!!!!!!!!!!!!!!!");
        if (anim) anim->play(kBonusEndState);
        if (spin) spin->interactable = false;
        if (slot) writeWeights(*slot, baseWeights_);
    }
}

void SlotCallbacks::continueFreeSpins() {
    if (!slot || Slot::shared.FSCount <= 0 || BonusAnim::shared.bonusstarting) return;
    // The continuation starts a spin; while the reels still turn (the player's own tap
    // started one) a second request would only snap them, so it waits for the next chance.
    if (slot->state == SlotState::spinning || slot->state == SlotState::snapping) return;
    slot->spin();
    setSpinFace(StopSprite);
}

// ---------------------------------------------------------------- advertisements

void SlotCallbacks::adChance(int hi, int atMost) {
    if (integerChance(1, hi, atMost).roll() && interstitialAllowed()) platform::engine().ads().showInterstitial();
}

// ---------------------------------------------------------------- logging

void SlotCallbacks::log(std::string_view text) const {
    if (slot) slot->log(text);
}

void SlotCallbacks::logWinLine(const SlotWinData& w) const {
    if (!slot || !slot->debugMode) return;
    slot->log(fmt::format("win line {} :: set: {} ({}) paid: {} matches: {}", w.lineNumber, w.setName, w.setIndex,
                          w.paid, w.matches));
}

}  // namespace casino::slot
