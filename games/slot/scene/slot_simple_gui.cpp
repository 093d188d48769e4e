#include "games/slot/scene/slot_simple_gui.h"

#include <fmt/format.h>

#include "games/slot/core/slot_credits.h"
#include "games/slot/core/slot_wins.h"
#include "platform/locale.h"

namespace casino::slot {

void SlotSimpleGUI::start() {
    slot = gameObject().get<Slot>();
    balanceBuf_.reserve(32);
}

void SlotSimpleGUI::showInt(platform::Text* t, int v, int& shown) {
    if (!t || v == shown) return;
    shown = v;
    char buf[16];
    const auto r = fmt::format_to_n(buf, sizeof buf, "{}", v);
    t->setText(std::string_view(buf, r.size));
}

void SlotSimpleGUI::setButtons(bool on) {
    for (platform::Button* b : {linesplus, bplplus, linesminus, bplminus})
        if (b) b->interactable = on;
}

void SlotSimpleGUI::refresh() {
    if (!slot || !slot->refs.credits) return;
    const SlotCredits& c = *slot->refs.credits;
    showInt(TotalBetText, c.totalBet(), shownBet_);
    showInt(LinesText, c.linesPlayed, shownLines_);
    showInt(BetPerLineText, c.betPerLine, shownBpl_);
    if (Slot::shared.FSCount <= 0) setButtons(true);
}

void SlotSimpleGUI::update() {
    if (!slot || !slot->refs.credits) return;
    switch (slot->state) {
        case SlotState::ready: refresh(); break;
        case SlotState::spinning: setButtons(false); break;
        case SlotState::playingwins: {
            const SlotWinData* w = slot->refs.wins ? slot->refs.wins->currentWin : nullptr;
            if (!w) return;
            if (WinInformatorText) WinInformatorText->setText(w->readout);
            // A spin clears the text without telling this cache; show it again then.
            if (TotalWonText && TotalWonText->text().empty()) shownWon_ = -1;
            showInt(TotalWonText, slot->refs.credits->lastWin, shownWon_);
            refresh();
            break;
        }
        case SlotState::snapping:
        case SlotState::dirty: break;
    }
    const float readout = slot->refs.credits->totalCreditsReadout();
    if (BalanceText && (!balanceShown_ || readout != shownBalance_)) {
        balanceShown_ = true;
        shownBalance_ = readout;
        platform::Locale::formatF2(readout, balanceBuf_);
        BalanceText->setText(balanceBuf_);
    }
}

void SlotSimpleGUI::Spin() {
    if (SpinButton)
        if (auto* spr = SpinButton->gameObject().get<platform::SpriteRenderer>())
            spr->setSprite(spr->sprite() == SpinSprite ? StopSprite : SpinSprite);
    if (slot) slot->spin();
    if (TotalWonText) TotalWonText->setText("");
    if (WinInformatorText) WinInformatorText->setText("");
}

void SlotSimpleGUI::AddLine() {
    if (slot && slot->refs.credits) slot->refs.credits->incLinesPlayed();
    refresh();
}

void SlotSimpleGUI::MinusLine() {
    if (slot && slot->refs.credits) slot->refs.credits->decLinesPlayed();
    refresh();
}

void SlotSimpleGUI::AddBPL() {
    if (slot && slot->refs.credits) slot->refs.credits->incBetPerLine();
    refresh();
}

void SlotSimpleGUI::MinusBPL() {
    if (slot && slot->refs.credits) slot->refs.credits->decBetPerLine();
    refresh();
}

}  // namespace casino::slot
