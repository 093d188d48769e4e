/*
 * Small components that each turn a lifecycle callback or an outside call into a change of engine
 * state or of an object's visibility.
 */
#include "core/shell/shell_widgets.h"

#include "platform/engine.h"

namespace casino {

void ConnectionChecker::update() {
    if (!ConnectBanner) return;
    const bool offline = !platform::engine().internetReachable;
    // Runs on every update, so the banner is switched only when its state differs.
    if (ConnectBanner->activeSelf() != offline) ConnectBanner->setActive(offline);
}

void AndroidBars::onLoad() {
    auto& e = platform::engine();
    e.screen.fullScreen = false;
    e.systemBars.navigationBarColor = kBarColor;
    e.systemBars.navigationBarVisible = true;
    e.systemBars.statusBarVisible = true;
    e.systemBars.statusBarColor = kBarColor;
    e.screen.orientation = platform::Orientation::Portrait;
}

// These settings belong to the engine, so they last until something sets them again, as
// AndroidBars does. Orientation is left untouched.
void AndroidBarSlots::onLoad() {
    auto& e = platform::engine();
    e.screen.fullScreen = true;
    e.systemBars.navigationBarVisible = false;
    e.systemBars.statusBarVisible = false;
}

void Banner::start() { platform::engine().ads().showBanner(/*top=*/false); }

void Banner::onDestroy() {
    // The engine may already be gone when objects are destroyed.
    if (platform::Engine::exists()) platform::engine().ads().hideBanner();
}

void StartIconOffer::offGameobject() { gameObject().setActive(false); }

void Byter::Destroyer() { gameObject().setActive(false); }

}  // namespace casino
