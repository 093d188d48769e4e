#include "games/crash/playe_button_crash.h"

#include "core/kit/kit.h"
#include "core/wallet/bet_tower.h"
#include "core/wallet/play_notice.h"
#include "core/wallet/stake.h"
#include "games/crash/names.h"
#include "i18n/play_words.h"

namespace casino::crash {

void PlayeButtonCrash::start() {
    shared.animstart = false;
    Spr = gameObject().get<platform::SpriteRenderer>();
}

void PlayeButtonCrash::onPress() { kit::holdTint(Spr, true); }

void PlayeButtonCrash::onRelease() { kit::holdTint(Spr, false); }

void PlayeButtonCrash::onTap() {
    // The start animation slides this button away while a game runs; a tap that still
    // reaches it (a double tap in the same frame, a script) would take a second stake that
    // no climb plays for, so it is refused, with a word on why.
    if (shared.animstart) {
        PlayNotice::hint(i18n::word(i18n::Word::HintWaitRound));
        return;
    }
    const float bet = BetTower::shared.betTower;
    if (!takeStake(crash::kScene, bet, TextEffectLoose)) return;
    shared.crashbet = bet;
    shared.animstart = true;
    if (Line) Line->setSprite(rocketline);
    if (audioSource) audioSource->PlayOneShot(betsound);
}

}  // namespace casino::crash
