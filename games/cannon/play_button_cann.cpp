#include "games/cannon/play_button_cann.h"

#include "core/kit/kit.h"
#include "core/wallet/bet_tower.h"
#include "core/wallet/play_notice.h"
#include "core/wallet/stake.h"
#include "games/cannon/anim_cannon_events.h"
#include "games/cannon/cannon_bombs.h"
#include "games/cannon/canon_logic.h"
#include "games/cannon/names.h"
#include "games/cannon/rules.h"
#include "games/cannon/targets.h"
#include "i18n/english.h"

namespace casino::cannon {

void PlayButtonCann::start() { Spr = gameObject().get<platform::SpriteRenderer>(); }

void PlayButtonCann::onPress() { kit::holdTint(Spr, true); }

void PlayButtonCann::onRelease() { kit::holdTint(Spr, false); }

void PlayButtonCann::onTap() {
    // A ball in flight lands on the round that fired it: a stake taken now would have that
    // shot, drawn in the old round, judge the new one.
    if (!Targets::shared.mayTap) {
        PlayNotice::hint(i18n::english::kHintWaitRound);
        return;
    }
    if (audioSource) audioSource->PlayOneShot(playsound);
    const float bet = BetTower::shared.betTower;
    if (!takeStake(kScene, bet, TextEffectLoose)) return;

    auto& cannonState = AnimCannonEvents::shared;
    cannonState.isloose = false;
    cannonState.shots.clear();
    if (markers) markers->setActive(true);
    if (curwintext) curwintext->setText("0.00");

    shared.localPGBet = bet;

    CanonLogic::shared.GameStartedCannon = true;
    if (panelaAnim) panelaAnim->setBool(kGameStartParam, true);

    cannonState.cannonx = 0;
    const int32_t bombs = CannonBombs::shared.cbombs;
    cannonState.nextcannonx = firstStep(bombs);
    labels.showStart(bombs);
}

}  // namespace casino::cannon
