/*
 * Turns the coin over during a flip and settles the call when it lands. Animation events drive
 * both steps: SetRandomSide changes the face, then SetanimBool compares it with the side chosen
 * through THButtons. A right call raises the shared multiplier and leaves the round open, while a
 * wrong one ends it as a loss.
 */
#include "games/coinflip/coin_anim_controller.h"

#include "core/ads/interstitial.h"
#include "core/kit/kit.h"
#include "core/wallet/stake.h"
#include "games/coinflip/names.h"
#include "games/coinflip/play_button_chests.h"
#include "games/coinflip/rules.h"
#include "games/coinflip/th_buttons.h"
#include "platform/locale.h"

namespace casino::coinflip {

void CoinAnimController::start() {
    shared.animplays = false;
    shared.CurrentSideCoin = kHeads;
    shared.currentX = 0;
}

// Draws nothing at random: each call swaps the face, so the number of turns in the clip decides
// the landing. From heads, three turns end on tails and two end on heads.
void CoinAnimController::SetRandomSide() {
    if (shared.CurrentSideCoin == kHeads) {
        shared.CurrentSideCoin = kTails;
        if (spr) spr->setSprite(tails);
    } else {
        shared.CurrentSideCoin = kHeads;
        if (spr) spr->setSprite(heads);
    }
}

void CoinAnimController::SetanimBool() {
    shared.animplays = false;
    if (shared.CurrentSideCoin == THButtons::shared.side) {
        shared.currentX = nextMultiplier(shared.currentX);
        if (currentxtext) currentxtext->setText(kit::multiplierText(shared.currentX));
        // The next label shows double the current multiplier: at currentX 2 with a stake of 5, the
        // three labels stand for 2, 4 and 10.
        if (nextxtext) nextxtext->setText(kit::multiplierText(shared.currentX * 2));
        if (moneytext)
            moneytext->setText(platform::Locale::f2(PlayButtonChests::shared.localChestBet * shared.currentX));
        if (ButtonSelect) ButtonSelect->setActive(true);
        if (Asource) Asource->PlayOneShot(win);
    } else {
        if (Asource) Asource->PlayOneShot(loose);
        PlayButtonChests::shared.GameStart = false;
        // The calls are kept while the round is still open, so this comes before settleLoss.
        keepCalls("lost");
        settleLoss(kScene, PlayButtonChests::shared.localChestBet, "wrong side");
        shared.currentX = 0;
        // The amount a take would have paid is gone with the round.
        if (moneytext) moneytext->setText("0.00");
        if (UIAnim) UIAnim->setBool(kGameStartParam, false);
        if (ButtonSelect) ButtonSelect->setActive(false);
    }
    startRoutine(InterAd(interad::kCoinFlip));
}

}  // namespace casino::coinflip
