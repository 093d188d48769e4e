/*
 * Cashes out a running cannon round on a tap: it closes the round, pays the stake times the
 * current multiplier and may show an advertisement. The round flag, stake and multiplier are read
 * from the shared state of the other cannon components, so this button keeps no copy of them.
 */
#include "games/cannon/take_money_cannon.h"

#include <fmt/format.h>

#include "core/ads/interstitial.h"
#include "core/kit/kit.h"
#include "core/wallet/stake.h"
#include "games/cannon/anim_cannon_events.h"
#include "games/cannon/cannon_bombs.h"
#include "games/cannon/canon_logic.h"
#include "games/cannon/names.h"
#include "games/cannon/play_button_cann.h"
#include "games/cannon/targets.h"

namespace casino::cannon {

void TakeMoneyCannon::start() {
    Spr = gameObject().get<platform::SpriteRenderer>();
    sceneEntryAdChance();
}

void TakeMoneyCannon::onPress() { kit::holdTint(Spr, true); }

void TakeMoneyCannon::onRelease() { kit::holdTint(Spr, false); }

void TakeMoneyCannon::onTap() {
    // A take is refused while a shot is under way. Clearing GameStartedCannon below makes a second
    // tap stop here, so a round pays once.
    if (!CanonLogic::shared.GameStartedCannon || !Targets::shared.mayTap) return;
    labels.showStart(CannonBombs::shared.cbombs);
    CanonLogic::shared.GameStartedCannon = false;
    if (PanelAnim2) PanelAnim2->setBool(kGameStartParam, false);

    // A stake of 2 at cannonx 1.5 gives a win of 3.
    const float win = PlayButtonCann::shared.localPGBet * AnimCannonEvents::shared.cannonx;
    keepShots("take");
    payWin(kScene, PlayButtonCann::shared.localPGBet, win,
           fmt::format("took x{:.2f}", AnimCannonEvents::shared.cannonx), TextEffectWin);
    if (audioSource) audioSource->PlayOneShot(takesound);
    if (markers) markers->setActive(false);
    startRoutine(InterAd(interad::kCannon));
}

}  // namespace casino::cannon
