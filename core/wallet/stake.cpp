#include "core/wallet/stake.h"

#include "core/history/recorder.h"
#include "core/kit/kit.h"
#include "core/limits/limits.h"
#include "core/wallet/balance_memory.h"
#include "core/wallet/play_notice.h"
#include "i18n/play_words.h"

namespace casino {

bool canStake(float bet) { return bet > 0 && bet <= BalanceMemory::shared.balance; }

bool takeStake(std::string_view scene, float bet, platform::GameObject* loseText) {
    if (!canStake(bet)) {
        PlayNotice::refused(bet);
        return false;
    }
    if (limits::betRefused()) return false;
    PlayNotice::staked(bet);
    auto& wallet = BalanceMemory::shared;
    wallet.balance -= bet;
    history::stakeTaken(scene, bet);
    wallet.effectval = bet;
    if (loseText) loseText->setActive(true);
    return true;
}

namespace {

// The round's signed result on the scene's notice, from what it paid back on its stake. A
// round settled at once shows its net rising, and says the net; one whose stake went at
// the start shows the amount paid rising, and says that amount as the slot does.
void showResult(float stake, float win, bool stakeTakenBefore) {
    const float net = win - stake;
    if (net == 0) PlayNotice::result(i18n::word(i18n::Word::Push), kit::kText);
    else if (win > 0 && stakeTakenBefore)
        PlayNotice::result(PlayNotice::paid(win, stake), net > 0 ? kit::kWin : kit::kLose);
    else if (net > 0) PlayNotice::result(PlayNotice::won(net), kit::kWin);
    else PlayNotice::result(PlayNotice::lost(-net), kit::kLose);
}

}  // namespace

void payWin(std::string_view scene, float stake, float win, std::string_view outcome, platform::GameObject* winText) {
    auto& wallet = BalanceMemory::shared;
    wallet.balance += win;
    wallet.effectval = win;
    if (winText) winText->setActive(true);
    // After the credit: the history keeps the balance the play left.
    history::recordPlay(scene, stake, win, outcome);
    showResult(stake, win, true);
}

void settleAtOnce(std::string_view scene, float bet, float win, std::string_view outcome, platform::GameObject* winText,
                  platform::GameObject* loseText) {
    PlayNotice::staked(bet);
    auto& wallet = BalanceMemory::shared;
    const bool won = win > 0;
    const float amount = won ? win - bet : bet;
    if (won) wallet.balance += amount;
    else wallet.balance -= amount;
    history::recordPlay(scene, bet, won ? win : 0, outcome);
    wallet.effectval = amount;
    if (platform::GameObject* text = won ? winText : loseText) text->setActive(true);
    showResult(bet, won ? win : 0, false);
}

void settleLoss(std::string_view scene, float stake, std::string_view outcome) {
    history::recordPlay(scene, stake, 0, outcome);
    showResult(stake, 0, true);
}

}  // namespace casino
