/*
 * Handles the panel side of a crash round: the UI flag animstart drives the panels' animator, an
 * animation event then raises the flags that let the climb begin, and a tap during the climb pays
 * and ends the round. The line animations follow the same animstart. A cash-out and an explosion
 * both clear play and animstart, so whichever comes first decides the round.
 */
#include "games/crash/anim_crash_panels.h"

#include <fmt/format.h>

#include "core/rounds/rounds.h"
#include "core/ads/interstitial.h"
#include "core/kit/kit.h"
#include "core/wallet/stake.h"
#include "games/crash/crash_logic.h"
#include "games/crash/names.h"
#include "games/crash/rules.h"
#include "games/crash/playe_button_crash.h"

namespace casino::crash {

void AnimCrashPanels::start() {
    Spr = gameObject().get<platform::SpriteRenderer>();
    sceneEntryAdChance();
}

void AnimCrashPanels::update() {
    if (anim) anim->setBool(kGameStart, PlayeButtonCrash::shared.animstart);
    // Where the last cashed-out rocket went says nothing about a new launch.
    if (cashOutShown_ && PlayeButtonCrash::shared.animstart) {
        if (crashtext) crashtext->setText("-");
        cashOutShown_ = false;
    }
}

void AnimCrashPanels::onPress() { kit::holdTint(Spr, true); }

void AnimCrashPanels::onRelease() { kit::holdTint(Spr, false); }

void AnimCrashPanels::onTap() {
    auto& game = CrashLogic::shared;
    // Until the climb is drawn (the frame after the start animation) the multiplier is still
    // the last round's: a cash-out then is not this round's.
    if (!game.play || game.crashgo || !cashOutAllowed(game.visiblex)) return;
    startRoutine(InterAd(interad::kCrash));
    // Cleared before the payout, so that a second tap is turned away and the climb loop can end.
    game.play = false;
    PlayeButtonCrash::shared.animstart = false;
    const float win = PlayeButtonCrash::shared.crashbet * game.visiblex;
    rounds::keepActions(fmt::format("v1 cashout={}", game.visiblex));
    payWin(kScene, PlayeButtonCrash::shared.crashbet, win, fmt::format("cashed out at x{:.2f}", game.visiblex),
           TextEffectWin);
    // Shows myx from the round's draw, not the visiblex that was just paid.
    kit::setMultiplierText(crashtext, game.myx, scratch_);
    cashOutShown_ = true;
    if (audioSource) audioSource->PlayOneShot(winsound);
}

void AnimCrashPanels::PlayGame() {
    // Both flags are needed: CrashLogic::update consumes crashgo to draw the crash point and start
    // the climb, and the climb loop runs only while play holds.
    CrashLogic::shared.crashgo = true;
    CrashLogic::shared.play = true;
}

void UIAnimStart::GameIsStart() {
    CrashLogic::shared.crashgo = true;
    CrashLogic::shared.play = true;
}

void ExplCrashANim::DestrMself() { scene().destroy(gameObject()); }

void AnimLine::start() { skip = false; }

void AnimLine::update() {
    platform::Animator* all[] = {anim, animBG, animLineMini};
    if (PlayeButtonCrash::shared.animstart) {
        // True only in the first running frame after a pause, so the clips are rewound once and
        // then left to play.
        if (skip) {
            if (anim) {
                anim->play(kLineClip, 0, 0);
                anim->play(kLinesBgClip, 0, 0);
            }
            if (animBG) animBG->play(kBgClip, 0, 0);
            if (animLineMini) animLineMini->play(kLineMiniClip, 0, 0);
            skip = false;
        }
        for (platform::Animator* a : all)
            if (a) a->speed = 1;
    } else {
        for (platform::Animator* a : all)
            if (a) a->speed = 0;
        skip = true;
    }
}

}  // namespace casino::crash
