/*
 * Carries one cannon shot from the draw to its outcome. SetRandomSprtsCannon leaves the drawn
 * bombs in the shared state, Checktap compares them with the tapped target and either climbs one
 * step of the ladder or settles the stake as lost, and SetBackMay allows the next tap. The draw
 * has to run before the judgement, which would otherwise read the bombs of the shot before.
 */
#include "games/cannon/anim_cannon_events.h"

#include <fmt/format.h>

#include "core/rounds/rounds.h"
#include "core/ads/interstitial.h"
#include "core/wallet/stake.h"
#include "games/cannon/cannon_bombs.h"
#include "games/cannon/canon_logic.h"
#include "games/cannon/names.h"
#include "games/cannon/play_button_cann.h"
#include "games/cannon/rules.h"
#include "games/cannon/targets.h"
#include "platform/engine.h"
#include "platform/locale.h"

namespace casino::cannon {

void keepShots(std::string_view end) {
    rounds::keepActions(
        fmt::format("v1 bombs={} shots={} end={}", CannonBombs::shared.cbombs, AnimCannonEvents::shared.shots, end));
}

void AnimCannonEvents::start() {
    if (curwintext) curwintext->setText("0.00");
}

void AnimCannonEvents::SetRandomSprtsCannon() {
    if (markers) markers->setActive(false);
    const Bombs b = drawBombs(platform::engine().random, CannonBombs::shared.cbombs);
    shared.cbomb1 = b[0];
    shared.cbomb2 = b[1];
    shared.cbomb3 = b[2];
    platform::SpriteRenderer* sprites[] = {SprT1, SprT2, SprT3, SprT4};
    for (int32_t t = 1; t <= 4; ++t)
        if (auto* spr = sprites[t - 1]) spr->setSprite(isBomb(b, t) ? target : coin);
}

void AnimCannonEvents::Checktap() {
    const int32_t t = Targets::shared.tapnumb;
    if (t < 1 || t > 4) return;
    const Bombs b{shared.cbomb1, shared.cbomb2, shared.cbomb3};
    // Adds the target's digit, so shots at 2 and then 4 leave "24"; the range check above keeps
    // this to one digit.
    shared.shots += static_cast<char>('0' + t);
    // Kept at each shot: a player who leaves from here on has the round settled as lost.
    keepShots(isBomb(b, t) ? "bomb" : "left");
    if (!isBomb(b, t)) {
        if (audioSource) audioSource->PlayOneShot(coinsound);
        if (Gr1) Gr1->color = green;
        // The step just reached must become the current one before CurX, which shows
        // shared.cannonx. With two bombs the first safe shot makes it 1.94, the next 3.88 and the
        // one after 7.76.
        shared.cannonx = shared.nextcannonx;
        shared.nextcannonx = CurX(shared.cannonx);
        if (curwintext) {
            platform::Locale::formatF2(PlayButtonCann::shared.localPGBet * shared.cannonx, winText_);
            curwintext->setText(winText_);
        }
        return;
    }
    CanonLogic::shared.GameStartedCannon = false;
    settleLoss(kScene, PlayButtonCann::shared.localPGBet, fmt::format("bomb at target {}", t));
    if (curwintext) curwintext->setText("0.00");  // the amount to take went with the round
    if (PanelAnim) PanelAnim->setBool(kGameStartParam, false);
    if (Gr1) Gr1->color = redd;
    if (audioSource) audioSource->PlayOneShot(marksound);
    startRoutine(InterAd(interad::kCannon));
    // SetBackMay runs later in the same shot and reads this flag, so the markers stay off and the
    // bomb remains in view.
    shared.isloose = true;
    labels.showStart(CannonBombs::shared.cbombs);
}

float AnimCannonEvents::CurX(float x) {
    const int32_t bombs = CannonBombs::shared.cbombs;
    const float next = nextStep(bombs, x);
    const float afterNext = nextStep(bombs, next);
    labels.show(shared.cannonx, next, afterNext);
    return next;
}

void AnimCannonEvents::SetBackMay() {
    Targets::shared.mayTap = true;
    if (!shared.isloose && markers) markers->setActive(true);
}

}  // namespace casino::cannon
