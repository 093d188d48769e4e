/*
 * Listens to the slot's events while the component is enabled and answers them with experience,
 * jackpots, symbol animations and log lines. onEnable finds the slot and calls subscribe, which
 * registers one handler per event and puts a matching removal function in drops_; onDisable and
 * onDestroy run those through unsubscribe. The handler for a computed line win gets it by
 * reference, so substituteJackpot can change the payout in place. A null leveling or scatters just
 * skips its part.
 */
#include "games/slot/scene/ridedezar_callbacks.h"

#include <fmt/format.h>

#include "games/slot/core/slot_credits.h"
#include "games/slot/core/slot_lines.h"
#include "games/slot/scene/leveling.h"
#include "games/slot/scene/names.h"
#include "games/slot/scene/scatters.h"
#include "platform/anim.h"
#include "platform/engine.h"

namespace casino::slot {

namespace {
void playWin(platform::GameObject* symbol) {
    if (!symbol) return;
    if (auto* a = symbol->get<platform::Animator>()) a->setTrigger(kPlayWinTrigger);
}
}  // namespace

void RidedEzarCallbacks::onEnable() {
    if (!slot) slot = gameObject().get<Slot>();
    subscribe();
}

void RidedEzarCallbacks::onDisable() { unsubscribe(); }
// The handlers capture this, so none may stay registered once the component is gone. After
// onDisable drops_ is already empty and this call does nothing.
void RidedEzarCallbacks::onDestroy() { unsubscribe(); }

void RidedEzarCallbacks::log(std::string_view text) const {
    if (slot) slot->log(text);
}

void RidedEzarCallbacks::logWinLine(const SlotWinData& w) const {
    if (!slot || !slot->debugMode) return;
    slot->log(fmt::format("win line {} :: set: {} ({}) paid: {} matches: {}", w.lineNumber, w.setName, w.setIndex,
                          w.paid, w.matches));
}

void RidedEzarCallbacks::substituteJackpot(SlotWinData& w) {
    // Matches 5, 6 and 7 map to jackpots 0, 1 and 2, so 6 matches pay GetScatter(1). The value
    // must be read before ResetScatter puts it back to its start.
    if (!scatters || w.setName != kJackpotSet || w.matches < 5 || w.matches > 7) return;
    w.setPaid(scatters->GetScatter(w.matches - 5));
    scatters->ResetScatter(w.matches - 5);
}

void RidedEzarCallbacks::subscribe() {
    // Clearing first keeps a repeated onEnable from registering each handler twice, which would
    // award the experience of a spin twice.
    unsubscribe();
    auto add = [this](auto& event, auto handler) {
        const SubscriptionId id = event.subscribe(std::move(handler));
        // Holds the event by reference, so the event must outlive this entry; those passed below
        // are static members of Slot.
        drops_.push_back([&event, id] { event.unsubscribe(id); });
    };
    add(Slot::OnSlotStateChangeFrom, [this](SlotState s) {
        if (slot && slot->debugMode) log(fmt::format("onSlotStateChangeFrom {}", to_string(s)));
    });
    add(Slot::OnSlotStateChangeTo, [this](SlotState s) {
        if (slot && slot->debugMode) log(fmt::format("OnSlotStateChangeTo {}", to_string(s)));
    });
    add(Slot::OnSpinBegin, [this](SlotWinData*) {
        if (slot && slot->refs.lines) slot->refs.lines->hideLines();
        if (leveling && slot && slot->refs.credits) leveling->AwardXp(slot->refs.credits->totalBet());
        log("OnSpinBegin Callback");
    });
    add(Slot::OnSpinInsufficentCredits, [this] { log("OnSpinInsufficentCredits Callback"); });
    add(Slot::OnSpinSnap, [this] { log("OnSpinSnap Callback"); });
    add(Slot::OnSpinDone, [this](int, int) { log("OnSpinDone Callback"); });
    add(Slot::OnSpinDoneNoWins, [this] { log("OnSpinDoneNoWins Callback"); });
    add(Slot::OnReelLand, [](int) {});
    add(Slot::OnLineWinComputed, [this](SlotWinData& w) {
        // Comes first so that logWinLine reports the jackpot amount and not the table's pay.
        substituteJackpot(w);
        log("OnLineWinComputed Callback");
        logWinLine(w);
    });
    add(Slot::OnLineWinDisplayed, [this](SlotWinData& w, bool) {
        for (platform::GameObject* s : w.symbols) playWin(s);
        log("OnLineWinDisplayed Callback");
        logWinLine(w);
    });
    add(Slot::OnAllWinsComputed, [this](const SlotWinSpin&, int) { log("OnAllWinsComputed Callback"); });
    add(Slot::OnScatterSymbolHit, [this](const SlotScatterHitData&) { log("OnScatterSymbolHit Callback"); });
    add(Slot::OnScatterSymbolLanded, [this](platform::GameObject* symbol, int) {
        // A scatter that lands while the reels are being snapped starts no animation.
        if (slot && slot->state != SlotState::snapping) playWin(symbol);
    });
    add(Slot::OnAnticipationScatterBegin,
        [this](const SlotScatterHitData&) { log("OnAnticipationScatterBegin Callback"); });
    add(Slot::OnWinDisplayedCycle, [this](int) { log("OnWinDisplayedCycle Callback"); });
    add(Slot::OnLinkedSymbolLanded, [this](int reel, const std::string& name) {
        const std::string line = fmt::format("OnLinkedSymbolLanded:{} : {}", reel, name);
        log(line);
        platform::engine().log.info(line);
    });
    add(Slot::OnBeginCreditWinCountOff, [](int) {});
    add(Slot::OnCompletedCreditCountOff, [](int) {});
    add(Slot::OnSymbolReturningToPool, [](platform::GameObject*) {});
}

void RidedEzarCallbacks::unsubscribe() {
    for (auto& d : drops_) d();
    drops_.clear();
}

}  // namespace casino::slot
