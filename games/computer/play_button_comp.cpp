#include "games/computer/play_button_comp.h"

#include "core/kit/kit.h"
#include "core/wallet/bet_tower.h"
#include "core/wallet/play_notice.h"
#include "core/wallet/stake.h"
#include "games/computer/comp_logic.h"
#include "games/computer/names.h"
#include "i18n/play_words.h"

namespace casino::computer {

void PlayButtonComp::start() { Spr = gameObject().get<platform::SpriteRenderer>(); }

void PlayButtonComp::onPress() { kit::holdTint(Spr, true); }

void PlayButtonComp::onRelease() { kit::holdTint(Spr, false); }

void PlayButtonComp::onTap() {
    if (gameObject().name() != kPlayBig) return;
    auto& logic = CompLogic::shared;
    // While a chosen game's second number rolls or waits to be settled, a new game would
    // have that old choice settled with the new stake, and then be played again: wait for
    // the settlement. (A new game over one still waiting for its choice replaces it.)
    if (logic.gen2 || logic.rolling2 || logic.may) {
        PlayNotice::hint(i18n::word(i18n::Word::HintWaitRound));
        return;
    }
    const float bet = BetTower::shared.betTower;
    if (!takeStake(computer::kScene, bet, TextEffectLoose)) return;
    shared.localcompBet = bet;

    logic.isstart = true;
    logic.gen1 = true;
    logic.may = false;
    logic.q = true;
    if (audioSource) {
        audioSource->PlayOneShot(playsound);
        audioSource->PlayOneShot(gensound);
    }
}

}  // namespace casino::computer
