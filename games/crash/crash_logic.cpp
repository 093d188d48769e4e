#include "games/crash/crash_logic.h"

#include <fmt/format.h>

#include "core/rounds/rounds.h"
#include "core/ads/interstitial.h"
#include "core/kit/kit.h"
#include "core/wallet/play_notice.h"
#include "core/wallet/stake.h"
#include "i18n/play_words.h"
#include "games/crash/names.h"
#include "games/crash/rules.h"
#include "games/crash/playe_button_crash.h"
#include "platform/engine.h"

namespace casino::crash {

void CrashLogic::start() {
    if (lastcrashtext) lastcrashtext->setText("?");
    shared.play = false;
    shared.crashgo = false;
    shared.visiblex = 1;
    shared.x = 1;
    // The opening label has a comma; the first climb writes "x1.00".
    if (xtext) {
        xtext->setText("x1,00");
        climbColor_ = xtext->color();
    }
}

void CrashLogic::update() {
    // From the launch to the crash or the cash-out the climb is the game, played against the
    // player's tap: quick play must not hurry it, nor the launch before it, or the same tap
    // would cash out at another multiplier.
    scene().holdQuickPlay = shared.play || PlayeButtonCrash::shared.animstart;
    if (!shared.crashgo) return;
    shared.crashgo = false;
    drawCrashPoint();
    startRoutine(climb(++generation_));
}

void CrashLogic::drawCrashPoint() {
    if (lastcrashtext) lastcrashtext->setText("?");
    shared.myx = 1;
    shared.sec = crash::kFirstWait;
    shared.nextsec = crash::kFirstSpeedUp;
    shared.visiblex = 1;
    if (xtext) {
        xtext->setText("x1.00");
        xtext->setColor(climbColor_);
    }
    auto& e = platform::engine();
    const crash::CrashPoint p = crash::drawCrashPoint(e.random);
    shared.myx = p.myx;
    shared.x = p.x;
    e.log.info(e.locale().format00(shared.x));
}

platform::Routine CrashLogic::climb(uint32_t generation) {
    auto& s = shared;
    while (s.play && generation == generation_) {
        if (crash::explodesAt(s.visiblex, s.x)) {
            explode();
            crash::speedUpCheck(s.visiblex, s.sec, s.nextsec);
            co_return;
        }
        co_await platform::wait(s.sec);
        if (generation != generation_) co_return;
        s.visiblex = crash::climbStep(s.visiblex);
        kit::setMultiplierText(xtext, s.visiblex, scratch_);
        crash::speedUpCheck(s.visiblex, s.sec, s.nextsec);
    }
}

void CrashLogic::explode() {
    shared.play = false;
    PlayeButtonCrash::shared.animstart = false;
    rounds::keepActions("v1 cashout=none");
    settleLoss(crash::kScene, PlayeButtonCrash::shared.crashbet, fmt::format("crashed at x{:.2f}", shared.visiblex));
    if (lastcrashtext && xtext) lastcrashtext->setText(xtext->text());
    // Red until the next round starts: a crash must read as a loss at a glance.
    if (xtext) {
        xtext->setColor(kit::kLose);
        PlayNotice::result(std::string(i18n::word(i18n::Word::CrashedAt)) + xtext->text(), kit::kLose);
    }
    if (rocketplace) {
        platform::GameObject& boom = scene().instantiate(explcrash, nullptr);
        boom.setWorldPosition(rocketplace->worldPosition());
        boom.localRotation = 0;
    }
    if (audioSource) {
        audioSource->PlayOneShot(explsound);
        audioSource->PlayOneShot(loosesound);
    }
    if (Linespr) Linespr->setSprite(norocketline);
    startRoutine(InterAd(interad::kCrash));
}

}  // namespace casino::crash
