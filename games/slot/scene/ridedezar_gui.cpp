/*
 * Copies the slot's credits, level and jackpots into text labels. update follows the slot's state:
 * it sets or clears the won label and the win readout, and refreshes won and credits only while
 * wins play. updateUI goes through all the numbers and is the one path here that also refreshes
 * bet, lines and level. The shown values remember what was drawn last, so that an unchanged win,
 * balance or jackpot is not formatted again each frame.
 */
#include "games/slot/scene/ridedezar_gui.h"

#include <fmt/format.h>

#include "games/slot/core/slot.h"
#include "games/slot/core/slot_credits.h"
#include "games/slot/core/slot_wins.h"
#include "games/slot/scene/leveling.h"
#include "games/slot/scene/names.h"
#include "games/slot/scene/scatters.h"
#include "games/slot/scene/slot_simple_gui.h"

namespace casino::slot {

namespace {
void setInt(platform::Text* t, int v) {
    if (!t) return;
    char buf[16];
    // format_to_n returns the full length even when it cuts the text, so the buffer must hold the
    // longest value: an int needs at most 11 characters.
    const auto r = fmt::format_to_n(buf, sizeof buf, "{}", v);
    t->setText(std::string_view(buf, r.size));
}
}  // namespace

std::string RidedEzarGUI::coins(int v) {
    // Play money beside the balance's coin, without decimals: the sign, then groups of three
    // digits as en-US writes them.
    const std::string digits = fmt::format("{}", v < 0 ? -static_cast<long long>(v) : static_cast<long long>(v));
    std::string out = v < 0 ? "-" : "";
    // A comma goes before a digit when the number of digits left is a multiple of three: for 10000
    // that is at i = 2, with 3 left, giving 10,000.
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

void RidedEzarGUI::start() {
    if (platform::GameObject* o = scene().find(kThemedSlot)) slot = o->get<Slot>();
    updateUI();
}

void RidedEzarGUI::updateBet() {
    if (slot && slot->refs.credits) setInt(bet, slot->refs.credits->totalBet());
}
void RidedEzarGUI::updateLines() {
    if (slot && slot->refs.credits) setInt(lines, slot->refs.credits->linesPlayed);
}
void RidedEzarGUI::updateLevel() {
    if (leveling) setInt(level, leveling->GetLevel());
}
void RidedEzarGUI::updateWon() {
    if (!slot || !slot->refs.credits || !won) return;
    const int v = slot->refs.credits->lastWin;
    // Without a win the stake counts as 0, so a changed bet alone causes no redraw.
    const int stake = v > 0 ? slot->spinStake() : 0;
    // update writes GOOD LUCK! or an empty text without touching shownWon_, so equal numbers alone
    // do not prove that the label still shows them.
    if (v == shownWon_ && stake == shownStake_ && won->text() != "GOOD LUCK!" && !won->text().empty()) return;
    shownWon_ = v;
    shownStake_ = stake;
    char buf[48];
    won->setText(winLineText(v, stake, buf));
}
void RidedEzarGUI::updateCredits() {
    if (!slot || !slot->refs.credits || !credits) return;
    const float v = slot->refs.credits->totalCreditsReadout();
    if (creditsShown_ && v == shownCredits_) return;
    creditsShown_ = true;
    shownCredits_ = v;
    char buf[32];
    const auto r = fmt::format_to_n(buf, sizeof buf, "{}", v);
    credits->setText(std::string_view(buf, r.size));
}
void RidedEzarGUI::updateScatters() {
    if (!scatters) return;
    platform::Text* labels[3] = {scatter5, scatter6, scatter7};
    for (int i = 0; i < 3; ++i) {
        const int v = scatters->GetScatter(i);
        if (!labels[i] || v == shownScatter_[i]) continue;
        shownScatter_[i] = v;
        labels[i]->setText(coins(v));
    }
}

void RidedEzarGUI::updateUI() {
    updateBet();
    updateLines();
    updateLevel();
    // Voids the remembered win so that updateWon writes the label again even if the amount is the
    // same.
    shownWon_ = -1;
    updateWon();
    updateCredits();
    updateScatters();
}

void RidedEzarGUI::update() {
    if (!slot) return;
    switch (slot->state) {
        case SlotState::spinning:
            if (won) won->setText("GOOD LUCK!");
            if (winReadout) winReadout->setText("");
            break;
        case SlotState::ready:
        case SlotState::snapping:
        case SlotState::dirty:
            if (won) won->setText("");
            if (winReadout) winReadout->setText("");
            break;
        case SlotState::playingwins: {
            const SlotWinData* w = slot->refs.wins ? slot->refs.wins->currentWin : nullptr;
            if (!w) return;
            if (winReadout)
                winReadout->setText(slot->refs.wins->isBetweenWins() ? std::string_view{}
                                                                     : std::string_view(w->readout));
            updateWon();
            updateCredits();
            break;
        }
    }
    updateScatters();
}

}  // namespace casino::slot
