/*
 * Sells an hour without interstitials for four rewarded videos and shows how much of it is left.
 * The start of the hour is stored twice, as UTC time and as seconds since start-up, and CanBuy()
 * reads both back on each call. UpdateCountdownText() calls it every second to swap the offer for
 * the countdown. OnButtonClick() checks the clock first, then shows videos until the shared count
 * reaches four, and the call after that starts the hour.
 */
#include "services/rewards/rads.h"

#include "core/ads/interstitial.h"
#include "platform/engine.h"
#include "services/clock/stored_time.h"
#include "services/clock/time_checker.h"
#include "services/rewards/ads_mm.h"

namespace casino {

namespace {

constexpr platform::Ticks kHour = static_cast<platform::Ticks>(RADS::kHourSeconds) * platform::kTicksPerSecond;

// Changes alpha and keeps red, green and blue, so the countdown returns in the colour the scene
// gave it.
void setAlpha(platform::Text* t, float a) {
    if (!t) return;
    platform::Color c = t->color();
    c.a = a;
    t->setColor(c);
}

}  // namespace

void RADS::start() {
    // With no stored time the hour counts as just over, so nothing is left to wait for.
    lastClickTime = readStoredTime(kAdFreeClickKey).value_or(platform::engine().clock.utcNow() - kHour);
    UpdateCountdownText();
    startRoutine(EverySecond());
}

platform::Routine RADS::EverySecond() {
    for (;;) {
        co_await platform::wait(1.0);
        UpdateCountdownText();
    }
}

bool RADS::CanBuy() {
    auto& e = platform::engine();
    auto& prefs = e.prefs();
    if (!prefs.hasKey(kAdFreeClickKey) || !prefs.hasKey(kAdFreeRealtimeKey)) return true;
    const auto stored = readStoredTime(kAdFreeClickKey);
    if (!stored) return true;  // unreadable: no hour runs (the interstitial test agrees)
    lastClickTime = *stored;
    if (e.clock.utcNow() - lastClickTime >= kHour) return true;
    // Real time can also end the hour. After a restart it begins low again: 10 s now against 5000
    // s stored gives -4990, and UTC alone decides.
    return e.time.realtimeSinceStartup - static_cast<double>(prefs.getFloat(kAdFreeRealtimeKey)) >= kHourSeconds;
}

void RADS::UpdateCountdownText() {
    if (CanBuy()) {
        setAlpha(countdownText, 0);
        if (firsttext) firsttext->setColor(platform::Color::white());
        if (lasttext) lasttext->setColor(platform::Color::white());
        if (CollectButton && platform::engine().ads().isLoaded(platform::AdType::RewardedVideo))
            CollectButton->interactable = true;
        return;
    }
    // CanBuy() has just refreshed lastClickTime. With 15 minutes gone, 45 remain.
    const platform::Ticks r = kHour - (platform::engine().clock.utcNow() - lastClickTime);
    if (countdownText) countdownText->setText(countdownHms(r).view());
    setAlpha(countdownText, 1);
    setAlpha(firsttext, 0);
    setAlpha(lasttext, 0);
}

void RADS::OnButtonClick() {
    auto& e = platform::engine();
    if (TimeChecker::shared.isTimeModified) {
        e.log.warning("Системное время изменено. Отключение рекламы невозможно.");
        if (countdownText) countdownText->setText("loading...");
        setAlpha(countdownText, 1);
        return;
    }
    if (TimeChecker::runningClockMoved()) {
        if (countdownText) countdownText->setText("loading...");
        setAlpha(countdownText, 1);
        return;
    }
    if (!CanBuy()) {
        e.log.info("You can't click the button yet. Please wait for 1 hour.");
        return;
    }
    e.log.info("Button clicked!");
    auto& counts = AdsMM::shared;
    // With a count of 3 a tap shows another video; with 4 the call falls through and starts the
    // hour.
    if (counts.countRADS < 4) {
        if (e.ads().isLoaded(platform::AdType::RewardedVideo)) {
            e.ads().showRewardedVideo("");
            counts.numberAd = 4;
        }
        return;
    }
    counts.countRADS = 0;
    if (CollectButton) CollectButton->interactable = false;
    lastClickTime = e.clock.utcNow();
    // Both keys must be written before UpdateCountdownText(): CanBuy() takes a missing one as no
    // hour running.
    writeStoredTime(kAdFreeClickKey, lastClickTime, platform::DateKind::Utc);
    e.prefs().setFloat(kAdFreeRealtimeKey, static_cast<float>(e.time.realtimeSinceStartup));
    e.prefs().save();
    UpdateCountdownText();
}

}  // namespace casino
