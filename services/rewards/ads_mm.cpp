/*
 * Turns finished rewarded videos into coins or progress towards the ad-free hour. `showFor` notes
 * in `shared.numberAd` which reward was asked for, and the provider's finished event later pays by
 * that number. The counters are shared by all controllers, so progress survives a scene change.
 * Listeners reach the current controller through `g_live`, or use a temporary one when there is
 * none.
 */
#include "services/rewards/ads_mm.h"

#include <fmt/format.h>

#include "core/kit/kit.h"
#include "core/lobby/routing.h"
#include "core/store_keys.h"
#include "core/wallet/balance_memory.h"
#include "core/wallet/text_output.h"
#include "platform/engine.h"
#include "platform/live_ref.h"
#include "services/rewards/rads.h"
#include "services/scenes/names.h"

namespace casino {

namespace {

/// The controller of the scene on screen, if any. Provider events outlive scenes (a video
/// may end after its scene is gone), so the listener reaches the controller through this
/// and never through a captured pointer.
platform::LiveRef<AdsMM> g_live;

bool videoLoaded() { return platform::engine().ads().isLoaded(platform::AdType::RewardedVideo); }

}  // namespace

// Both this and `onDestroy` detach; whichever runs second finds nothing left to clear.
AdsMM::~AdsMM() { detach(); }

void AdsMM::onDestroy() { detach(); }

void AdsMM::detach() {
    // Clears the reference only if it is this controller's own. A newer controller may already
    // have taken it, and the temporary one in the finished listener also passes through here when
    // destroyed.
    if (g_live.refersTo(this)) g_live.reset();
}

void AdsMM::start() {
    auto& e = platform::engine();
    auto& ads = e.ads();
    g_live = *this;
    // The listeners are set before `initialize`, so an event raised during initialization already
    // finds them.
    ads.listener.onInitialized = [] { platform::engine().log.info("Initialization Finished"); };
    ads.listener.onRewardedVideoAvailability = [](bool available) {
        platform::engine().log.info(available ? "Video loaded" : "Video failed");
    };
    ads.listener.onRewardedVideoShown = [](const std::string&) { platform::engine().log.info("Video shown"); };
    ads.listener.onRewardedVideoClosed = [](const std::string&) { platform::engine().log.info("Video closed"); };
    ads.listener.onRewardedVideoFinished = [](const std::string&) {
        auto& provider = platform::engine().ads();
        if (AdsMM* live = g_live.get()) {
            live->onRewardedVideoFinished(provider.reward.amount, provider.reward.currency);
        } else {
            // No controller on screen: the counters still move, only the labels are gone.
            AdsMM orphan;
            // Its buttons, labels and `rads` are null, but coins and counters are static and still
            // change.
            orphan.onRewardedVideoFinished(provider.reward.amount, provider.reward.currency);
        }
    };

    // The key is handed to the provider only: it never goes to the log or a dump.
    ads.initialize(e.setting("ads_app_key"), true, true);
    if (videoLoaded()) e.log.info("RewardedVideo loaded");
    if (ads.isLoaded(platform::AdType::Interstitial)) e.log.info("Interstitial loaded");
    if (BalanceMemory::shared.lvl == sceneLevel(services::kGetMoneyScene)) {
        kit::setNumber(text150, shared.count150);
        kit::setNumber(text250, shared.count250);
    }
    ads.cache(platform::AdType::Interstitial);
    ads.cache(platform::AdType::RewardedVideo);
}

void AdsMM::showFor(int32_t which) {
    // Without a loaded video nothing is shown and `numberAd` keeps its earlier value.
    if (!videoLoaded()) return;
    platform::engine().ads().showRewardedVideo(kPlacement);
    shared.numberAd = which;
}

void AdsMM::refreshButtons() {
    const bool loaded = videoLoaded();
    for (platform::Button* b : {but50, but150, but250, butRADS})
        if (b) b->interactable = loaded;
    if (indics) indics->setActive(!loaded);
}

void AdsMM::onRewardedVideoFinished(double amount, const std::string& currency) {
    auto& e = platform::engine();
    e.log.info(fmt::format("Reward: {} {}", amount, currency));
    auto& wallet = BalanceMemory::shared;
    // The reward depends only on the button that asked; the provider's amount and currency are
    // just logged.
    switch (shared.numberAd) {
        case 1:
            wallet.balance += 500;
            TextOutput::countUp(500);
            break;
        case 2:
            // The first video moves the count from 0 to 1 and pays nothing; the second reaches 2,
            // resets it to 0 and pays 1500. The label is set after the reset, so it never shows 2.
            if (++shared.count150 >= 2) {
                shared.count150 = 0;
                wallet.balance += 1500;
                TextOutput::countUp(1500);
            }
            kit::setNumber(text150, shared.count150);
            break;
        case 3:
            if (++shared.count250 >= 3) {
                shared.count250 = 0;
                wallet.balance += 2500;
                TextOutput::countUp(2500);
            }
            kit::setNumber(text250, shared.count250);
            break;
        case 4:
            ++shared.countRADS;
            // With no `rads` the count still grows. Because the test is "at least 4", a later
            // video can grant the hour once `rads` is present.
            if (shared.countRADS >= 4 && rads) rads->OnButtonClick();
            kit::setNumber(textRADS, shared.countRADS);
            break;
        default:
            break;
    }
    if (shared.numberAd >= 2 && shared.numberAd <= 4) refreshButtons();
    // Written after every finished video, even one that only moved a counter; no save is requested
    // here.
    e.prefs().setFloat(keys::kBalance, wallet.balance);
}

void indicscheck::isloadedad() {
    // While no video is loaded the indicator stays active and the buttons are left untouched, so a
    // later animation event can try again.
    if (!videoLoaded()) return;
    for (platform::Button* b : {but50, but150, but250})
        if (b) b->interactable = true;
    gameObject().setActive(false);
}

}  // namespace casino
