// One reel on screen. The reel object moves down one cell per step and each new instance is
// placed so that it stands where its row is, so the column scrolls without moving each
// symbol; at rest the reel is moved back to its start with its children, so that the
// position never drifts far from zero however long the game runs.
//
// Sections: layout, spin and steps, rest, scatters.

#include "games/slot/core/slot_reel.h"

#include <fmt/format.h>

#include "games/slot/core/rng_manager.h"
#include "games/slot/core/slot.h"
#include "games/slot/core/spin_record.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace casino::slot {

using platform::GameObject;

// Scrolls one column of symbols through a chain of tweens. `spinReel` starts the first move; after
// each move `onStep` swaps the bottom symbol for a new one on top and starts the next, until the
// model reports the last step and `onStop` makes the final swap and announces the rest. `symbols`,
// `cellDraws` and the model's column describe the same rows from the top down, so they have to
// change together. `build` must have succeeded before a spin, since it finds the slot, measures a
// cell and fills the column. `spinSerial_` lets delayed work notice that a newer spin has begun.
inline constexpr std::string_view kErrNoSymbols = "ERROR: You must specify at least one reel symbol in Symbol Setup.";
inline constexpr std::string_view kErrNoSprite =
    "ERROR: The first symbol template has neither a SpriteRenderer nor a Shape to measure. Give it one of the two.";

// ---------------------------------------------------------------- layout

bool SlotReel::build() {
    // Without a slot already set, it is taken from the parent object, so the reel has to be a
    // direct child of the slot.
    if (!slot) slot = gameObject().parent() ? gameObject().parent()->get<Slot>() : nullptr;
    if (!slot || !slot->model()) return false;
    Slot& s = *slot;
    if (s.symbolPrefabs.empty()) {
        s.logConfigError(kErrNoSymbols);
        return false;
    }
    s.model()->rebuildWeights(key());
    // A throwaway instance of the first template gives the cell size for the whole reel; it is
    // destroyed on both the measured and the failed path.
    GameObject* probe = s.instantiateSymbol(0, nullptr);
    if (!probe) return false;  // a missing first template: the pool reports it
    if (probe->get<platform::SpriteRenderer>()) {
        symbolHeight = probe->size.y * probe->localScale.y;
        symbolWidth = probe->size.x * probe->localScale.x;
    } else if (probe->get<platform::Shape>()) {
        symbolHeight = probe->size.y * s.gameObject().localScale.y;
        symbolWidth = probe->size.x * s.gameObject().localScale.y;
    } else {
        s.logConfigError(kErrNoSprite);
        scene().destroy(*probe);
        return false;
    }
    scene().destroy(*probe);
    symbolPadding = symbolHeight * s.verticalSymbolPaddingPercent / 100.0f;
    reelPadding = symbolWidth * s.horizontalReelPaddingPercent / 100.0f;
    // The layout lives in the slot's own space, centred on its origin.
    heightOffset = (symbolHeight + symbolPadding) * static_cast<float>(s.reelHeight / 2);
    // Integer division picks the middle reel. With five reels 5 / 2 is 2, so `reelIndex` 1 stands
    // two strides left of the origin, 3 on it and 5 two strides right.
    widthOffset = (symbolWidth + reelPadding) * static_cast<float>(s.numberOfReels / 2);
    gameObject().localPosition.x = (symbolWidth + reelPadding) * static_cast<float>(reelIndex - 1) - widthOffset;
    // The reference height: `place` measures how far the reel has travelled from it, and `rebase`
    // brings the reel back to it.
    restY_ = gameObject().localPosition.y;

    SlotRandom rng{s.activeRNG};
    s.model()->fill(key(), rng, s.useSuppliedResult ? &s.suppliedResult : nullptr);
    symbols.clear();
    symbols.reserve(static_cast<size_t>(s.reelHeight) + 1);
    // The opening symbols have no draw number passed to them, so each row starts at -1; later rows
    // get theirs through `placeTop`.
    cellDraws.assign(s.model()->column(key()).size(), -1);
    cellDraws.reserve(static_cast<size_t>(s.reelHeight) + 1);
    const auto& col = s.model()->column(key());
    for (size_t j = 0; j < col.size(); ++j) {
        GameObject* inst = getFromPool(col[j]);
        // A null instance is stored too, so that row numbers still match the model's column.
        symbols.push_back(inst);
        // Rows count from the top and places from the bottom: with a height of 3, row 0 goes to
        // place 2.
        if (inst) place(inst, s.reelHeight - 1 - static_cast<int>(j));
    }
    resting_ = true;
    detachBackgrounds();
    return true;
}

// Either source hands over an instance that still has to be adopted: it becomes a child of this
// reel, to move with it, and its marker is given this reel's index.
GameObject* SlotReel::getFromPool(int index) {
    GameObject* inst = slot->usePool ? slot->getSymbolFromPool(index) : slot->instantiateSymbol(index, nullptr);
    if (inst) {
        inst->setParent(&gameObject());
        if (auto* m = inst->get<SlotSymbol>()) m->reelIndex = reelIndex;
    }
    return inst;
}

// Subtracting the reel's travel makes the instance appear at its row wherever the reel is. With
// cells of 2 and a height of 3, `heightOffset` is 2 and place 2 gives y = 2; once the reel has
// moved down by 2 it gives 4, the same spot in the slot.
void SlotReel::place(GameObject* inst, int p) {
    inst->localPosition = {0, static_cast<float>(p) * (symbolHeight + symbolPadding) -
                                  (gameObject().localPosition.y - restY_) - heightOffset};
}

// Takes the bottom row out of the instances, the draws and the model, even when its instance is
// null. The instance then goes back to the pool or is destroyed, depending on `usePool`.
void SlotReel::returnToPool() {
    if (symbols.empty()) {
        slot->logConfigError(kErrNoSymbols);
        return;
    }
    GameObject* bottom = symbols.back();
    symbols.pop_back();
    if (!cellDraws.empty()) cellDraws.pop_back();
    slot->model()->removeBottom(key());
    if (!bottom) return;
    if (slot->usePool) slot->returnSymbolToPool(bottom);
    else scene().destroy(*bottom);
}

// Adds the new row 0 to `symbols` and `cellDraws` only; the caller has already put the symbol in
// the model's column.
void SlotReel::placeTop(int symbol, int draw) {
    GameObject* inst = getFromPool(symbol);
    symbols.insert(symbols.begin(), inst);
    cellDraws.insert(cellDraws.begin(), draw);
    if (inst) place(inst, slot->reelHeight - 1);
}

int SlotReel::getSymbolCountCurrentlyOnReel(int index) const {
    return slot && slot->model() ? slot->model()->getSymbolCountCurrentlyOnReel(key(), index) : 0;
}

// ---------------------------------------------------------------- spin and steps

void SlotReel::spinReel(float spinTime) {
    // Backgrounds go back to their symbols before any step can send a symbol to the pool;
    // otherwise they would stay behind on the reel.
    reattachBackgrounds();
    ReelModel& m = *slot->model();
    m.rebuildWeights(key());
    m.startSpin(key(), spinTime);
    resting_ = false;
    // Marks earlier delayed callbacks as outdated: they compare the value they captured with this
    // one.
    ++spinSerial_;
    auto& tw = platform::engine().tweens;
    tw.moveLocalY(gameObject(), -symbolHeight, m.run(key()).speed)
        .setRelative()
        .keepMotion()  // the reel's turn is the draw itself; a fade of every step would flicker
        .setEase(platform::Ease::InOutBounce)
        .setOnComplete([this] { onStep(); });
}

void SlotReel::snapReel() {
    slot->log(fmt::format("waiting: {}", slot->waitingForResult ? "True" : "False"));
    slot->model()->snap(key(), slot->waitingForResult);
}

// Only sets the flag on the run; the tween in progress still plays to its end.
void SlotReel::finishSpinning() { slot->model()->run(key()).stopped = true; }

void SlotReel::onStep() {
    if (symbols.empty()) {
        slot->logConfigError(kErrNoSymbols);
        return;
    }
    ReelModel& m = *slot->model();
    returnToPool();
    SlotRandom rng{slot->activeRNG};
    // Taken before `addTop`, so that `drawThatStands` can tell the draws made for this symbol from
    // earlier ones.
    const size_t before = roundDrawCount();
    const int sym = m.addTop(key(), rng, slot->useSuppliedResult ? &slot->suppliedResult : &slot->frozenPositions);
    placeTop(sym, drawThatStands(before));
    auto& tw = platform::engine().tweens;
    const float cell = symbolHeight + symbolPadding;
    // True on the last step: one eased move then leads to `onStop`. Otherwise another linear step
    // follows and calls this method again.
    if (m.afterStep(key(), slot->waitingForResult)) {
        tw.moveLocalY(gameObject(), -cell, slot->easeOutTime)
            .setRelative()
            .keepMotion()
            .setEase(slot->reelEase)
            .setOnComplete([this] { onStop(); });
        const uint32_t serial = spinSerial_;
        // A timer without a value callback: it fires halfway through the final move, at 0.2 s when
        // `easeOutTime` is 0.4, so landings are announced before `onStop`.
        landingCheck_ = tw.value(0, 1, slot->easeOutTime * 0.5f, nullptr);
        landingCheck_.setOnComplete([this, serial] {
            if (serial == spinSerial_) scatterLandingCheck();
        });
        // Sent as the final move begins, so the reel is not yet at rest and `OnReelDoneSpinning`
        // is still to come.
        slot->reelLanded(reelIndex);
        return;
    }
    const ReelRun& run = m.run(key());
    // The third argument is a duration, so halving it during anticipation makes the reel run twice
    // as fast: 0.1 s per cell becomes 0.05 s.
    tw.moveLocalY(gameObject(), -cell, run.anticipation ? run.speed * 0.5f : run.speed)
        .setRelative()
        .keepMotion()
        .setEase(platform::Ease::Linear)
        .setOnComplete([this] { onStep(); });
}

// ---------------------------------------------------------------- rest

void SlotReel::onStop() {
    if (symbols.empty()) {
        slot->logConfigError(kErrNoSymbols);
        return;
    }
    ReelModel& m = *slot->model();
    // The final move has shifted the column by one more cell, so a last swap fills the top row.
    // That symbol comes from `getSymbol`, without the supplied result.
    returnToPool();
    SlotRandom rng{slot->activeRNG};
    const size_t before = roundDrawCount();
    const int sym = m.getSymbol(key(), rng);
    m.pushTop(key(), sym);
    placeTop(sym, drawThatStands(before));
    rebase();
    // Set before the event: a listener may spin the reel again, and setting it afterwards would
    // mark a turning reel as resting.
    resting_ = true;

    const uint32_t serial = spinSerial_;
    OnReelDoneSpinning.raise(reelIndex);
    // A listener may have started the next spin from inside that event (free spins do):
    // this reel is turning again, so its rest handling belongs to a spin that is over.
    if (serial != spinSerial_) return;
    detachBackgrounds();
    countScatters();
    // Not reached when a listener has started a new spin, so that spin's run keeps its own flag.
    m.run(key()).anticipation = false;
}

// Moves the travelled distance from the reel to its children, so nothing shifts on screen. With a
// rest height of 0, a reel at -30 and a child at 34 become 0 and 4, which is the same sum.
void SlotReel::rebase() {
    GameObject& self = gameObject();
    const float dy = self.localPosition.y - restY_;
    if (dy == 0) return;
    self.localPosition.y = restY_;
    for (GameObject* c : self.children()) c->localPosition.y += dy;
}

// Hands each symbol's children to the reel while it rests and remembers their former parents, so
// `reattachBackgrounds` can undo it at the next spin.
void SlotReel::detachBackgrounds() {
    detached.clear();
    for (GameObject* inst : symbols) {
        if (!inst) continue;
        // Copy-free walk: children() shrinks as each background moves, so take from the back.
        while (!inst->children().empty()) {
            GameObject* child = inst->children().back();
            detached.emplace_back(child, inst);
            child->setParent(&gameObject(), true);
        }
    }
}

void SlotReel::reattachBackgrounds() {
    for (auto& [child, parent] : detached)
        if (child && parent && !child->destroyed() && !parent->destroyed()) child->setParent(parent, true);
    // Emptied even if some pairs were skipped because an object was destroyed, so no old pointer
    // is used at a later spin.
    detached.clear();
}

// ---------------------------------------------------------------- scatters

void SlotReel::countScatters() {
    ReelModel& m = *slot->model();
    // Shared by both callbacks: the first fills it for a hit, and the second passes it on when it
    // starts anticipation for the same set.
    SlotScatterHitData record(reelIndex);
    int filledSet = -1;
    m.countScatters(
        key(),
        [&](int s, int row, int hits) {
            record = SlotScatterHitData(reelIndex);
            record.hits = hits;
            record.setType = SetsType::scatter;
            record.setIndex = s;
            record.setName = static_cast<size_t>(s) < slot->symbolSetNames.size()
                                 ? slot->symbolSetNames[static_cast<size_t>(s)]
                                 : std::string();
            // Stays null when the row lies outside the instances, so listeners may receive a hit
            // without a symbol.
            record.symbol = static_cast<size_t>(row) < symbols.size() ? symbols[static_cast<size_t>(row)] : nullptr;
            filledSet = s;
            slot->scatterSymbolHit(record);
        },
        [&](int s, int laterKey, int) {
            // After a stop the reels settle in any order: a later reel already at rest has
            // nothing left to anticipate, and its spin's wins may already be on screen.
            const auto later = static_cast<size_t>(laterKey);
            if (later < slot->reels.size() && slot->reels[later]->resting()) return;
            if (filledSet != s) {
                // The record describes another set or none, so a fresh one is made that carries
                // just the reel index, and no other set's hit is passed on.
                record = SlotScatterHitData(reelIndex);
                filledSet = s;
            }
            slot->anticipationScatterBegin(record);
        });
}

// Runs before the last swap, when each symbol is still one row above its final row. With a height
// of 5 and an indent of 1 it looks at rows 0 to 2, which become rows 1 to 3 in `onStop`.
void SlotReel::scatterLandingCheck() {
    const SlotConfig& c = *slot;
    for (size_t s = 0; s < c.symbolSets.size(); ++s) {
        const SetsWrapper& set = c.symbolSets[s];
        if (set.typeofSet != SetsType::scatter) continue;
        for (int member : set.symbols)
            for (int j = std::max(0, c.reelIndent - 1); j <= c.reelHeight - c.reelIndent - 2; ++j) {
                // A column shorter than expected or a row without an instance is skipped.
                if (static_cast<size_t>(j) >= symbols.size() || !symbols[static_cast<size_t>(j)]) continue;
                const auto* mk = symbols[static_cast<size_t>(j)]->get<SlotSymbol>();
                if (mk && mk->symbolIndex == member)
                    slot->scatterSymbolLanded(symbols[static_cast<size_t>(j)], set.scatterCount + 1);
            }
    }
}

}  // namespace casino::slot
