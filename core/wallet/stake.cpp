#include "core/wallet/stake.h"

#include "core/history/recorder.h"
#include "core/limits/limits.h"
#include "core/wallet/balance_memory.h"

namespace casino {

bool canStake(float bet) { return bet > 0 && bet <= BalanceMemory::shared.balance; }

bool takeStake(std::string_view scene, float bet, platform::GameObject* loseText) {
    if (!canStake(bet) || limits::betRefused()) return false;
    auto& wallet = BalanceMemory::shared;
    wallet.balance -= bet;
    history::stakeTaken(scene, bet);
    wallet.effectval = bet;
    if (loseText) loseText->setActive(true);
    return true;
}

void payWin(std::string_view scene, float stake, float win, std::string_view outcome, platform::GameObject* winText) {
    auto& wallet = BalanceMemory::shared;
    wallet.balance += win;
    wallet.effectval = win;
    if (winText) winText->setActive(true);
    // After the credit: the history keeps the balance the play left.
    history::recordPlay(scene, stake, win, outcome);
}

void settleAtOnce(std::string_view scene, float bet, float win, std::string_view outcome, platform::GameObject* winText,
                  platform::GameObject* loseText) {
    auto& wallet = BalanceMemory::shared;
    const bool won = win > 0;
    const float amount = won ? win - bet : bet;
    if (won) wallet.balance += amount;
    else wallet.balance -= amount;
    history::recordPlay(scene, bet, won ? win : 0, outcome);
    wallet.effectval = amount;
    if (platform::GameObject* text = won ? winText : loseText) text->setActive(true);
}

void settleLoss(std::string_view scene, float stake, std::string_view outcome) {
    history::recordPlay(scene, stake, 0, outcome);
}

}  // namespace casino
