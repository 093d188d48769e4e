#include "games/computer/play_button_comp.h"

#include "core/history/recorder.h"
#include "core/kit/kit.h"
#include "core/wallet/balance_memory.h"
#include "core/wallet/bet_tower.h"
#include "games/computer/comp_logic.h"
#include "games/computer/names.h"

namespace casino {

using namespace computer;

void PlayButtonComp::start() {
    Spr = gameObject().get<platform::SpriteRenderer>();
}

void PlayButtonComp::onPress() {
    kit::tint(Spr, kit::kPressGrey);
}

void PlayButtonComp::onRelease() {
    kit::tint(Spr, platform::Color::white());
}

void PlayButtonComp::onTap() {
    if (gameObject().name() != kPlayBig) return;
    auto& wallet = BalanceMemory::shared;
    const float bet = BetTower::shared.betTower;
    if (!(bet > 0 && bet <= wallet.balance)) return;
    auto& logic = CompLogic::shared;
    // While a chosen game's second number rolls or waits to be settled, a new game would
    // have that old choice settled with the new stake, and then be played again: wait for
    // the settlement. (A new game over one still waiting for its choice replaces it.)
    if (logic.gen2 || logic.rolling2 || logic.may) return;

    wallet.balance -= bet;
    history::stakeTaken(computer::kScene, bet);
    shared.localcompBet = bet;
    wallet.effectval = bet;
    if (TextEffectLoose) TextEffectLoose->setActive(true);

    logic.isstart = true;
    logic.gen1 = true;
    logic.may = false;
    logic.q = true;
    if (audioSource) {
        audioSource->PlayOneShot(playsound);
        audioSource->PlayOneShot(gensound);
    }
}

}  // namespace casino
