/*
 * Keeps the fruit slot's panel in step with the Slot on the same game object by polling it.
 * start() finds that Slot, update() branches on its state, and the number texts are rewritten when
 * a figure differs from the one cached as shown. The line and bet actions change the credits first
 * and then call refresh(), so the figures follow within the same call. Spin() empties the win
 * texts, and update() takes an empty total as the sign that its cached win no longer stands on
 * screen.
 */
#include "games/slot/scene/slot_simple_gui.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/kit/kit.h"
#include "games/slot/core/slot_credits.h"
#include "games/slot/core/slot_wins.h"
#include "platform/locale.h"

namespace casino::slot {

std::string_view winLineText(int win, int stake, std::span<char> buf) {
    const auto r = win < stake ? fmt::format_to_n(buf.data(), buf.size(), "{} (\u2212{})", win, stake - win)
                               : fmt::format_to_n(buf.data(), buf.size(), "{}", win);
    // format_to_n reports the length the full text would have had, even when it cut the output, so
    // the minimum keeps the view inside `buf`.
    return {buf.data(), std::min(r.size, buf.size())};
}

void SlotSimpleGUI::showWin(int win, int stake) {
    // The stake is compared too, because the same win can read differently: 2 won on a stake of 20
    // shows a net of 18 lost, on a stake of 10 a net of 8.
    if (!TotalWonText || (win == shownWon_ && stake == shownStake_)) return;
    shownWon_ = win;
    shownStake_ = stake;
    char buf[48];
    TotalWonText->setText(winLineText(win, stake, buf));
    // A spin that paid back less than it took is a loss in the player's money: not green.
    TotalWonText->setColor(win < stake ? kit::kLose : kit::kWin);
}

void SlotSimpleGUI::start() {
    slot = gameObject().get<Slot>();
    balanceBuf_.reserve(32);
}

void SlotSimpleGUI::showInt(platform::Text* t, int v, int& shown) {
    if (!t || v == shown) return;
    shown = v;
    // The longest int, -2147483648, takes 11 characters, so r.size needs no clamp here.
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
    // While free spins remain the buttons keep the state the spinning case gave them, which is
    // off.
    if (Slot::shared.FSCount <= 0) setButtons(true);
}

void SlotSimpleGUI::update() {
    if (!slot || !slot->refs.credits) return;
    switch (slot->state) {
        case SlotState::ready:
            refresh();
            break;
        case SlotState::spinning:
            setButtons(false);
            break;
        case SlotState::playingwins: {
            const SlotWinData* w = slot->refs.wins ? slot->refs.wins->currentWin : nullptr;
            if (!w) return;
            if (WinInformatorText) WinInformatorText->setText(w->readout);
            // A spin clears the text without telling this cache; show it again then.
            if (TotalWonText && TotalWonText->text().empty()) shownWon_ = -1;
            showWin(slot->refs.credits->lastWin, slot->spinStake());
            refresh();
            break;
        }
        case SlotState::snapping:
        case SlotState::dirty:
            break;
    }
    const float readout = slot->refs.credits->totalCreditsReadout();
    // The flag forces the first write, whatever the readout is, so no starting value of
    // shownBalance_ can pass for one already shown.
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
