/*
 * Plays the slider dice game: a tap takes the stake, draws the roll and settles the money at once,
 * while the result stays hidden until a marker has walked to it. The walk is a routine that moves
 * the result slider a few units per frame and ends in arrived(), which reveals the roll, the
 * balance and the notice. The roll, the stake and the pending win are kept between the tap and
 * that moment. A shared `moving` flag stops the direction button from mirroring the sliders during
 * a walk, and a separate component keeps a slider within its limits.
 */
#include "games/dice/dice_play.h"

#include <fmt/format.h>

#include "core/ads/interstitial.h"
#include "core/kit/kit.h"
#include "core/wallet/balance_memory.h"
#include "core/wallet/bet_tower.h"
#include "core/wallet/play_notice.h"
#include "core/rounds/rounds.h"
#include "core/wallet/stake.h"
#include "core/wallet/text_output.h"
#include "i18n/play_words.h"
#include "games/dice/names.h"
#include "games/dice/rules.h"
#include "platform/engine.h"
#include "platform/locale.h"

namespace casino::dice {

namespace {

// Swaps the two horizontal directions; anything other than RightToLeft comes back as RightToLeft.
platform::SliderDirection flipped(platform::SliderDirection d) {
    using platform::SliderDirection;
    return d == SliderDirection::RightToLeft ? SliderDirection::LeftToRight : SliderDirection::RightToLeft;
}

void setF2(platform::Text* t, float v) {
    if (!t) return;
    // A thread-local buffer keeps the per-frame labels free of allocation once warm.
    thread_local std::string buf;
    platform::Locale::formatF2(v, buf);
    t->setText(buf);
}

}  // namespace

// ---------------------------------------------------------------- DicePlay

void DicePlay::start() {
    spr = gameObject().get<platform::SpriteRenderer>();
    // Class-level state can outlast an earlier scene; left true, it would make SliderControl
    // ignore its taps.
    shared.moving = false;
    startRoutine(InterAd(interad::dicePlay(200)));
    if (checkslider) checkslider->direction = platform::SliderDirection::RightToLeft;
    if (showSlider) showSlider->direction = platform::SliderDirection::RightToLeft;
    if (checkslider) checkslider->setValue(50);
    if (textplan) textplan->setText("50.00");
    if (textresult) textresult->setText("?");
    if (textwin) textwin->setText("20.00");
    // These match the labels written above: 100 / 50 * 10 = 20.00. If the real chance or bet
    // differs, the first update() rewrites the text.
    shownChance_ = 50;
    shownBet_ = 10;
    placeMarker();
}

void DicePlay::update() {
    if (!checkslider) return;
    const float v = checkslider->value();
    const float bet = BetTower::shared.betTower;
    // Labels are formatted again only when the chance or the bet has changed, not on every frame.
    if (v != shownChance_ || bet != shownBet_) {
        if (v != shownChance_) setF2(textplan, v);
        // The full return for a win: a chance of 25 with a bet of 10 shows 40.00. It depends on
        // both inputs, so it is redone when either one changes.
        setF2(textwin, 100.0f / v * bet);
        shownChance_ = v;
        shownBet_ = bet;
    }
    placeMarker();
}

void DicePlay::onPress() { kit::holdTint(spr, true); }

void DicePlay::onRelease() { kit::holdTint(spr, false); }

void DicePlay::onTap() {
    if (Asource) Asource->PlayOneShot(PlaySound);
    const float bet = BetTower::shared.betTower;
    // A refused stake ends the tap here, before a roll is drawn or any round state is touched.
    if (!takeStake(dice::kScene, bet, TextEffectLoose)) return;
    startRoutine(InterAd(interad::dicePlay(5)));
    // Kept for arrived(), which runs later: the bet selector may have changed by then, but the
    // notice must name the stake of this roll.
    shared.localdicebet = bet;

    rand = dice::rollSlider(platform::engine().random);
    // The money is settled at the tap; the roll, the new balance and the floating win wait
    // for the marker to get there, or the labels would tell the result before it does.
    if (textresult) textresult->setText("?");
    // Has to come before payWin, so that the figure held on screen does not yet contain the win.
    TextOutput::holdShown(BalanceMemory::shared.balance);
    const float chance = checkslider ? checkslider->value() : 0;
    const std::string outcome = fmt::format("rolled {}", rand);
    rounds::keepActions(fmt::format("v1 bet=slider chance={}", chance));
    // arrived() tells a win from a loss by this value alone, so a leftover from the previous roll
    // would announce a loss as a win.
    pendingWin_ = 0;
    if (dice::sliderWins(chance, rand)) {
        pendingWin_ = dice::sliderPayout(chance, shared.localdicebet);
        payWin(dice::kScene, bet, pendingWin_, outcome, nullptr);
        if (Asource) Asource->PlayOneShot(WinSound);
    } else {
        settleLoss(dice::kScene, bet, outcome);
    }
    PlayNotice::clear();  // the result waits for the marker too

    // Stays false when the slider already stands on the roll or there is no slider. No routine
    // starts then, so the result must be revealed directly.
    bool walks = false;
    if (showSlider) {
        const float shown = showSlider->value();
        walks = shown != static_cast<float>(rand);
        if (shown > static_cast<float>(rand)) startRoutine(showWaitminus());
        else if (shown < static_cast<float>(rand)) startRoutine(showWaitplus());
    }
    if (!walks) arrived();
}

// Reveals what onTap() settled and moves no money itself. It runs once the marker has stopped, or
// straight from the tap when there is nothing to walk.
void DicePlay::arrived() {
    setF2(textresult, static_cast<float>(rand));
    TextOutput::releaseShown();
    const float stake = shared.localdicebet;
    const std::string rolled = fmt::format("{}{}   ", i18n::word(i18n::Word::Rolled), rand);
    if (pendingWin_ > 0) {
        // Set before the effect object is activated, so the amount is already in place when it
        // appears.
        BalanceMemory::shared.effectval = pendingWin_;
        if (TextEffectWin) TextEffectWin->setActive(true);
        // A payout below the stake still counts as a win here but is shown in the losing colour.
        PlayNotice::result(rolled + PlayNotice::paid(pendingWin_, stake), pendingWin_ < stake ? kit::kLose : kit::kWin);
    } else {
        PlayNotice::result(rolled + PlayNotice::lost(stake), kit::kLose);
    }
}

// One routine per walk that steps once a frame, rather than a new routine per step: the
// same steps, without a coroutine frame allocated on every frame of the walk.
platform::Routine DicePlay::showWaitplus() {
    for (;;) {
        shared.moving = true;
        co_await platform::wait(0.0001);
        if (!showSlider) co_return;
        const float roll = static_cast<float>(rand);
        showSlider->setValue(showSlider->value() + 1);
        // Up to three units per frame, the last two only while still short of the roll: from 50 to
        // 57 the slider shows 53, 56, 57. The first unit needs no check, as the walk goes on only
        // while the slider is below the roll.
        for (int i = 0; i < 2 && showSlider->value() < roll; ++i) showSlider->setValue(showSlider->value() + 1);
        // A slider whose range stops short of the roll could never get there: stop at its end.
        const bool stuck = showSlider->value() >= showSlider->maxValue;
        const bool more = showSlider->value() < roll && !stuck;
        // Cleared before arrived(), so the direction button works again by the time the result is
        // shown.
        if (!more) shared.moving = false;
        tintMarker();
        if (!more) {
            arrived();
            co_return;
        }
    }
}

// Mirror image of showWaitplus() for a roll below the slider: 50 to 43 goes 47, 44, 43, and the
// slider's minimum ends the walk if the roll lies beyond it.
platform::Routine DicePlay::showWaitminus() {
    for (;;) {
        shared.moving = true;
        co_await platform::wait(0.0001);
        if (!showSlider) co_return;
        const float roll = static_cast<float>(rand);
        showSlider->setValue(showSlider->value() - 1);
        for (int i = 0; i < 2 && showSlider->value() > roll; ++i) showSlider->setValue(showSlider->value() - 1);
        const bool stuck = showSlider->value() <= showSlider->minValue;
        const bool more = showSlider->value() > roll && !stuck;
        if (!more) shared.moving = false;
        tintMarker();
        if (!more) {
            arrived();
            co_return;
        }
    }
}

// Compares strictly, so a marker exactly on the chosen chance still gets the kWithin colour.
void DicePlay::tintMarker() {
    if (!ShowerSpr || !showSlider || !checkslider) return;
    ShowerSpr->setColor(showSlider->value() > checkslider->value() ? kAbove : kWithin);
}

void DicePlay::placeMarker() {
    // The marker rides above the result slider's knob.
    if (!ShowerSpr || !showSlider) return;
    const float v = showSlider->value();
    // update() calls this every frame, so an unmoved slider costs only this comparison.
    if (v == shownResult_) return;
    shownResult_ = v;
    const platform::GameObject& track = showSlider->gameObject();
    const float t = showSlider->normalized();
    const bool reversed = showSlider->direction == platform::SliderDirection::RightToLeft;
    // Measures from the track's centre: with a width of 8 and a normalized value of 0.25, the
    // offset is -2, or +2 when the direction is reversed. The marker must share the track's parent
    // for this x to fit.
    const float x = track.localPosition.x + track.size.x * ((reversed ? 1 - t : t) - 0.5f);
    ShowerSpr->gameObject().localPosition.x = x;
}

// ---------------------------------------------------------------- SliderControl

void SliderControl::start() { spr = gameObject().get<platform::SpriteRenderer>(); }

void SliderControl::onPress() { kit::holdTint(spr, true); }

void SliderControl::onRelease() { kit::holdTint(spr, false); }

void SliderControl::onTap() {
    // Mirroring the value in mid-walk could put the slider on the far side of the roll, where the
    // running routine is heading the wrong way.
    if (DicePlay::shared.moving) return;
    if (checkslider) checkslider->direction = flipped(checkslider->direction);
    if (showSlider) {
        showSlider->direction = flipped(showSlider->direction);
        // Value and direction flip together, so on a 0 to 100 range the knob stays put: 30 from
        // the right becomes 70 from the left. The chance slider keeps its value and only changes
        // direction.
        showSlider->setValue(100 - showSlider->value());
    }
}

// ---------------------------------------------------------------- SliderController

void SliderController::update() {
    // Pulls the slider back each frame after it has left the limits; a value exactly on a limit is
    // left alone.
    if (!MainSlider) return;
    const float v = MainSlider->value();
    if (v > static_cast<float>(MyMaxValue)) MainSlider->setValue(static_cast<float>(MyMaxValue));
    else if (v < static_cast<float>(MyMinValue)) MainSlider->setValue(static_cast<float>(MyMinValue));
}

}  // namespace casino::dice
