#include "games/slot/scene/bonus_anim.h"

#include <fmt/format.h>

#include "games/slot/core/slot.h"
#include "games/slot/core/slot_builder.h"
#include "games/slot/core/slot_credits.h"
#include "games/slot/scene/names.h"
#include "games/slot/scene/slot_callbacks.h"
#include "platform/engine.h"

namespace casino::slot {

namespace {
SlotCredits* creditsOf(platform::GameObject* slotObject) {
    return slotObject ? slotObject->get<SlotCredits>() : nullptr;
}
}  // namespace

void BonusAnim::start() {
    shared.bonusstarting = false;
    slot = scene().find(kSlotObject);
}

void BonusAnim::BonusState() {
    shared.bonusstarting = false;
    if (SlotCallbacks::shared.firstbomus)
        if (SlotCredits* c = creditsOf(slot)) SlotCallbacks::shared.bonuswin = c->totalCreditsReadout();
}

void BonusAnim::FSText() {
    if (fstext) fstext->setText(fmt::format("{} Free Spins!", Slot::shared.FSCount));
    if (Asource) Asource->PlayOneShot(BonusAudio);
}

void BonusAnim::MaySpin() {
    if (SpinButton) SpinButton->interactable = true;
}

void BonusAnim::DisplayBonusWin() {
    auto& s = SlotCallbacks::shared;
    SlotCredits* c = creditsOf(slot);
    const float readout = c ? c->totalCreditsReadout() : s.bonuswin;
    s.bonuswin = readout - s.bonuswin;
    // The run was played at the bet it was won at, which the machine may no longer show.
    const int runBet = Slot::shared.freeSpinTotalBet();
    const int totalBet = runBet > 0 ? runBet : c ? c->betPerLine * c->linesPlayed : 0;
    // A total bet of 0 cannot be played, but a broken scene must not show "inf".
    s.bonusx = totalBet > 0 ? s.bonuswin / static_cast<float>(totalBet) : 0.0f;
    if (bonuswintext) bonuswintext->setText(fmt::format("{}", s.bonuswin));
    if (bonusXtext) bonusXtext->setText(fmt::format("x{}", platform::engine().locale().format00(s.bonusx)));
    s.bonuswin = 0;
    s.bonusx = 0;
}

}  // namespace casino::slot
