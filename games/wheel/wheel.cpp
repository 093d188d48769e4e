/*
 * Runs a round of the colour wheel through components that hand over by static shared state, not
 * by pointers to each other. SpinWheel takes the stake, copies stake and colour and raises
 * wheelplay and wheelcor; the next WheelRotate::update draws speed and time and starts slowDown,
 * which lowers wheelplay after its last step. Meanwhile Triangle keeps the colour of the sector
 * last touched. Anim passes wheelplay to the animator, whose result clip calls Getmoney to settle
 * the copied bet against that colour and turn the spin button on again.
 */
#include "games/wheel/wheel.h"

#include <cmath>
#include <iterator>
#include <string>

#include <fmt/format.h>

#include "core/ads/interstitial.h"
#include "core/kit/kit.h"
#include "core/rounds/rounds.h"
#include "core/wallet/bet_tower.h"
#include "core/wallet/stake.h"
#include "games/wheel/names.h"
#include "games/wheel/rules.h"
#include "platform/engine.h"

namespace casino::wheel {

namespace {

void setInteractable(platform::Button* b, bool on) {
    if (!b) return;
    b->interactable = on;
    kit::holdTint(b->gameObject().get<platform::SpriteRenderer>(), !on);
}

}  // namespace

// ---------------------------------------------------------------- ButtonWheel

void ButtonWheel::start() {
    Spr = gameObject().get<platform::SpriteRenderer>();
    sceneEntryAdChance();
    // Must agree with ColorCheck::start, which shows the dark button as checked.
    shared.betcolor = wheel::kBetDark;
}

void ButtonWheel::onPress() {
    if (!buttonPlay || buttonPlay->interactable) kit::holdTint(Spr, true);
}

void ButtonWheel::onRelease() {
    // While a spin runs the button is off and setInteractable holds its tint; clearing it on
    // release would make the button look ready.
    if (!buttonPlay || buttonPlay->interactable) kit::holdTint(Spr, false);
}

void ButtonWheel::SpinWheel() {
    if (audioSource) audioSource->PlayOneShot(playsound);
    const float bet = BetTower::shared.betTower;
    if (!takeStake(kScene, bet, TextEffectLoose)) return;

    // Off until Getmoney, so that no further click overwrites the copies below before they are
    // settled.
    setInteractable(buttonPlay, false);
    shared.localwheelbet = bet;
    shared.localwheelcolor = shared.betcolor;
    WheelRotate::shared.wheelplay = true;
    WheelRotate::shared.wheelcor = true;
    startRoutine(InterAd(interad::kWheel));
}

// ---------------------------------------------------------------- ColorCheck

void ColorCheck::start() {
    spr = gameObject().get<platform::SpriteRenderer>();
    if (spr) spr->setSprite(gameObject().name() == kDark ? Checked : Unchecked);
}

void ColorCheck::onPress() {
    if (WheelRotate::shared.wheelplay) return;
    if (aud) aud->PlayOneShot(checkSound);
    const std::string_view name = gameObject().name();
    int color = 0;
    if (name == kRed) color = wheel::kBetRed;
    else if (name == kDark) color = wheel::kBetDark;
    else if (name == kGreen) color = wheel::kBetGreen;
    // An object with none of the three names plays the click but leaves the bet and the marks as
    // they are.
    if (color == 0) return;
    ButtonWheel::shared.betcolor = color;
    if (RedSPR) RedSPR->setSprite(color == wheel::kBetRed ? Checked : Unchecked);
    if (DarkSPR) DarkSPR->setSprite(color == wheel::kBetDark ? Checked : Unchecked);
    if (GreenSPR) GreenSPR->setSprite(color == wheel::kBetGreen ? Checked : Unchecked);
}

// ---------------------------------------------------------------- WheelRotate

void WheelRotate::start() {
    // Static state outlives the scene: without this, a scene left in mid-spin would make the new
    // wheel turn by itself.
    shared.wheelplay = false;
    spin.number = 0;
}

void WheelRotate::update() {
    if (!shared.wheelplay) return;
    const float dt = platform::engine().time.deltaTime;
    float& angle = gameObject().localRotation;
    if (shared.wheelcor) {
        spin.number += 1;
        spin.start = angle;
        // The first frame still turns at the speed the previous spin left, since the draw follows
        // the turn; the record needs that speed to redo the frame.
        spin.before = shared.randspeed;
        spin.frames = {};
    }
    spin.frames.add(dt);
    angle = wheel::turnFrame(angle, dt, shared.randspeed);
    if (shared.wheelcor) {
        auto& rng = platform::engine().random;
        // Speed is drawn before time; swapping the two would give other spins from the same random
        // sequence.
        shared.randspeed = wheel::drawSpeed(rng);
        shared.wheelcor = false;
        shared.randtime = wheel::drawTime(rng);
        spin.frames.next();
        // What a round left before the wheel stops is recorded with; the stop replaces it.
        rounds::keepActions(actions(ButtonWheel::shared.localwheelcolor, -1));
        startRoutine(slowDown());
    }
}

platform::Routine WheelRotate::slowDown() {
    if (audioSource) audioSource->PlayOneShot(spinsound);
    co_await platform::wait(shared.randtime);
    for (const wheel::SlowStep& step : wheel::kSlowDown) {
        shared.randspeed = step.speed;
        spin.frames.next();
        if (audioSource) audioSource->PlayOneShot(spinsound);
        co_await platform::wait(step.wait);
    }
    // Taken once the last step's wait is over. That step's speed stays in randspeed and becomes
    // the next spin's "before".
    spin.stop = gameObject().localRotation;
    shared.wheelplay = false;
}

std::string_view WheelRotate::actions(int betcolor, int colour) {
    // Fixed-length frames (the harness) are kept as counts, so that verify can redo the
    // float turning exactly; other frames with their summed and last lengths. Written into
    // one buffer kept from spin to spin, so a spin allocates nothing for its record.
    static std::string text;
    text.clear();
    auto out = std::back_inserter(text);
    const SpinFrames& f = spin.frames;
    fmt::format_to(out, "v1 bet={} spin={} start={} before={} ", wheel::betName(betcolor), spin.number, spin.start,
                   spin.before);
    if (colour < 0) {
        text += "end=left";
        return text;
    }
    fmt::format_to(out, "stop={} colour={} dt=", spin.stop, colour);
    if (f.fixed) fmt::format_to(out, "{} frames=", f.dt);
    else text += "var frames=";
    // One entry per phase: the first frame, full speed, then each slow step. Fixed frames of 1,
    // 120 and 30 begin the list as 1,120,30; otherwise 120:2.01:0.017 means count, summed seconds
    // and last length.
    for (size_t p = 0; p < f.phases.size(); ++p) {
        const SpinFrames::Phase& ph = f.phases[p];
        if (p > 0) text += ',';
        if (f.fixed) fmt::format_to(out, "{}", ph.frames);
        else fmt::format_to(out, "{}:{}:{}", ph.frames, ph.seconds, ph.last);
    }
    return text;
}

// ---------------------------------------------------------------- Triangle

void Triangle::update() {
    // A new pointer starts with tinted_ at 0, so its first update also applies a colour left over
    // in the shared state.
    if (shared.color == tinted_ || !spr) return;
    tinted_ = shared.color;
    if (shared.color == wheel::kColourDark) spr->setColor(kDarkTint);
    else if (shared.color == wheel::kColourRed) spr->setColor(kRedTint);
    else if (shared.color == wheel::kColourGreen) spr->setColor(kGreenTint);
}

// Red wedges belong to the wheel object itself, so its own name means red. Other names keep the
// last colour.
void Triangle::onContact(std::string_view otherName) {
    if (otherName == kDarkSec) shared.color = wheel::kColourDark;
    else if (otherName == kGreenSec) shared.color = wheel::kColourGreen;
    else if (otherName == kWheel) shared.color = wheel::kColourRed;
}

// ---------------------------------------------------------------- Anim

void Anim::start() { setInteractable(PlayButton, true); }

void Anim::update() {
    if (anim) anim->setBool(kIsStart, WheelRotate::shared.wheelplay);
}

void Anim::Getmoney() {
    // Bet codes and sector codes are separate numberings (wheel.h gives red as 1 in one and 2 in
    // the other), so compare them through betWins, never directly.
    const int bet = ButtonWheel::shared.localwheelcolor;
    const float stake = ButtonWheel::shared.localwheelbet;
    const std::string outcome = fmt::format("colour {}", Triangle::shared.color);
    rounds::keepActions(WheelRotate::actions(bet, Triangle::shared.color));
    if (wheel::betWins(bet, Triangle::shared.color)) {
        payWin(kScene, stake, wheel::payoutMultiplier(bet) * stake, outcome, TextEffectWin);
        if (audioSource) audioSource->PlayOneShot(takesound);
    } else {
        settleLoss(kScene, stake, outcome);
    }
    setInteractable(PlayButton, true);
}

}  // namespace casino::wheel
