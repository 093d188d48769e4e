/*
 * Runs the daily claim as a per-second poll. `start` restores the ladder step and last claim time,
 * then `EverySecond` keeps calling `UpdateCountdownText`, which asks `CanClaim` and either opens
 * the button or shows the time left. A click passes two clock checks and `CanClaim` before it
 * schedules the reminder, pays, advances the step and stores the new wait. The step lives in
 * `shared`, and the wait is read back from the preferences at each check.
 */
#include "services/bonus/daily_bonus.h"

#include "core/wallet/balance_memory.h"
#include "core/wallet/text_output.h"
#include "platform/engine.h"
#include "services/bonus/notification_manager.h"
#include "services/clock/stored_time.h"
#include "services/clock/time_checker.h"

namespace casino {

namespace {

constexpr platform::Ticks kDailyWait =
    static_cast<platform::Ticks>(DailyBonus::kWaitSeconds) * platform::kTicksPerSecond;

}  // namespace

void DailyBonus::start() {
    auto& e = platform::engine();
    shared.bonusstate = e.prefs().getInt(kBonusStateKey, 0);
    showStep(step(shared.bonusstate));
    // Must come before the update below, which can enable the button but never disables it; a
    // start in mid-wait therefore leaves it locked.
    if (CollectButton) CollectButton->interactable = false;
    lastClickTime = readStoredTime(kLastClickKey).value_or(e.clock.utcNow() - kDailyWait);
    UpdateCountdownText();
    startRoutine(EverySecond());
}

platform::Routine DailyBonus::EverySecond() {
    for (;;) {
        co_await platform::wait(1.0);
        UpdateCountdownText();
    }
}

void DailyBonus::showStep(int s) {
    // Steps count from 1 and the array from 0, so step 3 highlights `bonus[2]`; unassigned slots
    // are skipped.
    for (int i = 0; i < 7; ++i)
        if (bonus[i]) bonus[i]->setSprite(i + 1 == s ? selected : UnSelected);
}

// Also refreshes `lastClickTime` from the store. A false result comes only after that refresh,
// which the countdown relies on.
bool DailyBonus::CanClaim() {
    auto& e = platform::engine();
    auto& prefs = e.prefs();
    if (!prefs.hasKey(kLastClickKey) || !prefs.hasKey(kLastRealtimeKey)) return true;
    const auto stored = readStoredTime(kLastClickKey);
    if (!stored) return true;  // unreadable: counts as never claimed, the claim rewrites it
    lastClickTime = *stored;
    if (e.clock.utcNow() - lastClickTime >= kDailyWait) return true;
    // Second way for the wait to end: 86400 seconds of running time since the claim. If the
    // running time has restarted below the stored value, the difference is negative and this test
    // stays false.
    return e.time.realtimeSinceStartup - static_cast<double>(prefs.getFloat(kLastRealtimeKey)) >= kWaitSeconds;
}

void DailyBonus::UpdateCountdownText() {
    if (CanClaim()) {
        if (countdownText) countdownText->setText("Collect");
        if (CollectButton) CollectButton->interactable = true;
        return;
    }
    const platform::Ticks r = kDailyWait - (platform::engine().clock.utcNow() - lastClickTime);
    if (countdownText) countdownText->setText(countdownHms(r).view());
}

void DailyBonus::OnButtonClick() {
    auto& e = platform::engine();
    if (TimeChecker::shared.isTimeModified) {
        e.log.warning("Системное время изменено. Бонус не может быть получен.");
        if (countdownText) countdownText->setText("loading...");
        return;
    }
    if (TimeChecker::runningClockMoved()) {
        if (countdownText) countdownText->setText("loading...");
        if (CollectButton) CollectButton->interactable = false;
        return;
    }
    if (!CanClaim()) {
        e.log.info("You can't click the button yet. Please wait for 24 hours.");
        return;
    }
    e.log.info("Button clicked!");
    SendNotification();
    if (Asource) Asource->PlayOneShot(AClip);

    const int s = step(shared.bonusstate);
    // A stored 0 counts as step 1, pays `kLadder[0]`, 250, and moves to step 2; step 7 pays 5000
    // and wraps to 1.
    BalanceMemory::shared.balance += kLadder[s - 1];
    TextOutput::countUp(static_cast<float>(kLadder[s - 1]));
    shared.bonusstate = s == 7 ? 1 : s + 1;
    showStep(shared.bonusstate);

    e.prefs().setInt(kBonusStateKey, shared.bonusstate);
    if (CollectButton) CollectButton->interactable = false;
    lastClickTime = e.clock.utcNow();
    writeStoredTime(kLastClickKey, lastClickTime, platform::DateKind::Utc);
    e.prefs().setFloat(kLastRealtimeKey, static_cast<float>(e.time.realtimeSinceStartup));
    e.prefs().save();
    // Runs after both keys are written, so `CanClaim` now sees the new claim and the label goes
    // straight to 23:59:59.
    UpdateCountdownText();
}

void DailyBonus::SendNotification() {
    auto& e = platform::engine();
    const Reminder text = reminderFor(e.locale().language());
    platform::Notification n;
    n.channel = std::string(NotificationManager::kChannelId);
    n.title = text.title;
    n.text = text.text;
    n.smallIcon = "icon_0";
    n.fireTime = e.clock.utcNow() + kDailyWait;
    e.notifications().schedule(n);
}

}  // namespace casino
