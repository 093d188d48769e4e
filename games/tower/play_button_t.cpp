#include "games/tower/play_button_t.h"

#include <fmt/format.h>

#include "core/ads/interstitial.h"
#include "core/history/recorder.h"
#include "core/kit/kit.h"
#include "core/wallet/balance_memory.h"
#include "core/wallet/bet_tower.h"
#include "games/tower/logics_tower.h"
#include "games/tower/names.h"
#include "games/tower/touching_table.h"
#include "games/tower/tower_x.h"

namespace casino {

void PlayButtonT::start() { Spr = gameObject().get<platform::SpriteRenderer>(); }

void PlayButtonT::onPress() { kit::tint(Spr, kit::kPressGrey); }

void PlayButtonT::onRelease() { kit::tint(Spr, platform::Color::white()); }

void PlayButtonT::onTap() {
    const std::string_view name = gameObject().name();
    if (name == tower::kPlayBig) startRound();
    else if (name == tower::kTake) take();
}

void PlayButtonT::startRound() {
    if (audioSource) audioSource->PlayOneShot(playsound);
    TowerX::shared.mayaudio = true;
    auto& wallet = BalanceMemory::shared;
    const float bet = BetTower::shared.betTower;
    if (!(bet > 0 && bet <= wallet.balance) || TouchingTable::shared.isbomb) return;
    wallet.balance -= bet;
    history::stakeTaken(tower::kScene, bet);
    shared.TempBet = bet;
    wallet.effectval = bet;
    if (TextEffectLoose) TextEffectLoose->setActive(true);
    TowerX::shared.currenttx = 1;
    LogicsTower::shared.isstarting = true;
    TouchingTable::RandGen();
    TouchingTable::shared.isbomb = false;
    TouchingTable::shared.EndLine.fill(false);
    shared.downedplay = true;
}

void PlayButtonT::take() {
    auto& round = LogicsTower::shared;
    if (!round.isstarting) return;
    if (audioSource) audioSource->PlayOneShot(takesound);
    // The take pays what the odds tool pays for the same rows, from the ladder itself.
    const int bombs = LogicsTower::shared.numofbombs;
    const int rows = TouchingTable::shared.highestPlayed();
    const float win = tower::cashOut(shared.TempBet, bombs, rows);
    auto& wallet = BalanceMemory::shared;
    wallet.balance += win;
    round.isstarting = false;
    wallet.effectval = win;
    if (TextEffectWin) TextEffectWin->setActive(true);
    history::recordPlay(tower::kScene, shared.TempBet, win, fmt::format("took x{:.2f}", tower::multiplierAt(bombs, rows)));
    startRoutine(InterAd(interad::kTower));
}

}  // namespace casino
