/*
 * Gates the wheel behind a ten-minute wait and starts a randomly drawn clip. A per-second routine
 * asks `CanSpin` and updates label and button; a click repeats that test after two clock checks,
 * stores the new wait and only then draws the clip. The spin itself adds no coins: `FWBonus::pay`
 * does, when a clip's final event calls one of its payouts.
 */
#include "services/bonus/fw_button.h"

#include <string>

#include "core/wallet/balance_memory.h"
#include "core/wallet/text_output.h"
#include "platform/engine.h"
#include "services/clock/stored_time.h"
#include "services/clock/time_checker.h"

namespace casino {

namespace {

constexpr platform::Ticks kWheelWait = static_cast<platform::Ticks>(FWButton::kWaitSeconds) * platform::kTicksPerSecond;

platform::Ticks localNow() { return platform::engine().clock.localNow(); }

}  // namespace

void FWButton::start() {
    // Stays locked until the routine's first update one second later, because no update runs here.
    if (CollectButton) CollectButton->interactable = false;
    const auto stored = readStoredTime(kLastClickKey);
    lastClickTime = stored ? toLocal(*stored) : localNow() - kWheelWait;
    startRoutine(EverySecond());
}

platform::Routine FWButton::EverySecond() {
    for (;;) {
        co_await platform::wait(1.0);
        UpdateCountdownText();
    }
}

bool FWButton::CanSpin() {
    auto& prefs = platform::engine().prefs();
    // The running-time key is only tested for presence; its value plays no part in the wheel's
    // wait.
    if (!prefs.hasKey(kLastClickKey) || !prefs.hasKey(kLastRealtimeKey)) return true;
    const auto stored = readStoredTime(kLastClickKey);
    if (!stored) return true;  // unreadable: counts as never spun, the spin rewrites it
    lastClickTime = toLocal(*stored);
    return localNow() - lastClickTime >= kWheelWait;
}

void FWButton::UpdateCountdownText() {
    if (CanSpin()) {
        if (countdownText) countdownText->setText("Spin");
        if (CollectButton) CollectButton->interactable = true;
        return;
    }
    platform::Ticks r = kWheelWait - (localNow() - lastClickTime);
    // The clock is read again after `CanSpin`, so the wait may run out between the two readings;
    // the clamp then shows 00:00 instead of a negative text.
    if (r < 0) r = 0;
    if (countdownText) countdownText->setText(countdownMs(r).view());
}

void FWButton::OnButtonClick() {
    auto& e = platform::engine();
    if (TimeChecker::shared.isTimeModified) {
        e.log.warning("Системное время изменено. Колесо не может быть прокручено.");
        if (countdownText) countdownText->setText("loading...");
        return;
    }
    if (TimeChecker::runningClockMoved()) {
        if (countdownText) countdownText->setText("loading...");
        return;
    }
    if (!CanSpin()) {
        e.log.info("You can't click the button yet. Please wait for the countdown to finish.");
        return;
    }
    e.log.info("Button clicked!");
    if (CollectButton) CollectButton->interactable = false;
    const platform::Ticks utc = e.clock.utcNow();
    lastClickTime = toLocal(utc);
    // The value passed is UTC although the kind is Local; `readStoredTime` gives UTC ticks back,
    // and `toLocal` converts them for comparison with `localNow`.
    writeStoredTime(kLastClickKey, utc, platform::DateKind::Local);
    e.prefs().setFloat(kLastRealtimeKey, static_cast<float>(e.time.realtimeSinceStartup));
    e.prefs().save();
    UpdateCountdownText();
    if (Asource) Asource->PlayOneShot(AClip);

    const int n = e.random.range(1, 9);
    if (!FWheelAnim) return;
    // Draw 1 uses the bare clip name and the others append their number, so 5 plays `VudaVaruv5`.
    if (n == 1) FWheelAnim->play(kClip, 0, 0);
    else FWheelAnim->play(std::string(kClip) + std::to_string(n));
}

void FWBonus::pay(float amount) {
    BalanceMemory::shared.balance += amount;
    TextOutput::countUp(amount);
    if (Asource) Asource->PlayOneShot(AClip);
}

}  // namespace casino
