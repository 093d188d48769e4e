#include "core/ads/interstitial.h"

#include "platform/engine.h"

namespace casino {

bool AdChance::roll() const {
    auto& rng = platform::engine().random;
    // The generator's integer ranges exclude the upper bound; real ranges include both.
    const bool shown = draw == Draw::Integer ? static_cast<float>(rng.range(lo, hi + 1)) <= atMost
                                             : rng.range(static_cast<float>(lo), static_cast<float>(hi)) <= atMost;
    // An open round's record tells this draw from the game's, so its rules can be replayed.
    if (rng.drawLog != nullptr && !rng.drawLog->empty()) rng.drawLog->back().aside = true;
    return shown;
}

bool adFreeHourActive() {
    auto& e = platform::engine();
    auto& prefs = e.prefs();
    if (!prefs.hasKey(kAdFreeClickKey) || !prefs.hasKey(kAdFreeRealtimeKey)) return false;
    const auto started = platform::parseBinary(prefs.getString(kAdFreeClickKey));
    if (!started) return false;  // an unreadable instant cannot prove an hour is running
    const double wall =
        static_cast<double>(e.clock.utcNow() - started->utc_ticks) / static_cast<double>(platform::kTicksPerSecond);
    const double real = e.time.realtimeSinceStartup - static_cast<double>(prefs.getFloat(kAdFreeRealtimeKey));
    return wall < kAdFreeSeconds && real < kAdFreeSeconds;
}

bool interstitialAllowed() {
    return platform::engine().ads().isLoaded(platform::AdType::Interstitial) && !adFreeHourActive();
}

namespace {

void showIfAllowed() {
    if (interstitialAllowed()) platform::engine().ads().showInterstitial();
}

}  // namespace

platform::Routine InterAd(InterAdPolicy policy) {
    co_await platform::wait(policy.wait);
    if (!policy.chance.roll()) co_return;
    showIfAllowed();
}

void sceneEntryAdChance() {
    if (!kSceneEntryChance.roll()) return;
    showIfAllowed();
}

}  // namespace casino
