#include "core/lobby/buttons_lvl.h"

#include "core/kit/kit.h"
#include "core/lobby/routing.h"
#include "core/wallet/balance_memory.h"
#include "platform/engine.h"

namespace casino {

namespace {

constexpr platform::Color kPressedGrey = platform::Color::grey(0.735849f);

}  // namespace

void ButtonsLVL::wireLike(const ButtonsLVL& o) {
    audioSource = o.audioSource;
    clicksound = o.clicksound;
    ButtonsCont = o.ButtonsCont;
    PanelScroll = o.PanelScroll;
    SlotsScroll = o.SlotsScroll;
    FavoritesScroll = o.FavoritesScroll;
    ProfileScroll = o.ProfileScroll;
    BankScroll = o.BankScroll;
    bankIcon = o.bankIcon;
    gamesIcon = o.gamesIcon;
    slotsIcon = o.slotsIcon;
    favoritesIcon = o.favoritesIcon;
    profileIcon = o.profileIcon;
    tabRestored = o.tabRestored;
}

bool ButtonsLVL::isTab() const {
    const std::string_view n = gameObject().name();
    return n == kBankTab || n == kGamesTab || n == kSlotsTab || n == kFavoritesTab || n == kProfileTab;
}

bool ButtonsLVL::tapTest() const {
    // The difference is taken in single precision and compared in double, so a drag of
    // exactly 0.3 units lands on whichever side the float subtraction puts it.
    const float d = point - gameObject().worldPosition().y;
    const double dd = d;
    return dd >= -kTapTolerance && dd <= kTapTolerance;
}

void ButtonsLVL::selectTab(std::string_view tab) {
    struct Entry {
        std::string_view name;
        platform::SpriteRenderer* icon;
        platform::GameObject* list;
    };
    const Entry entries[] = {
        {kBankTab, bankIcon, BankScroll},          {kGamesTab, gamesIcon, PanelScroll},
        {kSlotsTab, slotsIcon, SlotsScroll},       {kFavoritesTab, favoritesIcon, FavoritesScroll},
        {kProfileTab, profileIcon, ProfileScroll},
    };
    for (const Entry& e : entries) {
        const bool chosen = e.name == tab;
        kit::tint(e.icon, chosen ? platform::Color::white() : kTabDimmed);
        if (e.list) e.list->setActive(chosen);
    }
}

void ButtonsLVL::onLoad() {
    grantFirstRunAndLoadBalance();
    Spr = gameObject().get<platform::SpriteRenderer>();
}

void ButtonsLVL::start() {
    // Only the lobby's opening restores the tab. The buttons of a list that was never shown
    // start when a tab tap first switches it on; restoring then would undo that very tap.
    if (tabRestored) {
        if (*tabRestored) return;
        *tabRestored = true;
    }
    if (returnsToSlotsTab(BalanceMemory::shared.lvl)) selectTab(kSlotsTab);
}

void ButtonsLVL::onPress() {
    const std::string_view n = gameObject().name();
    if (isTab()) {
        // While a tab is held the lists ignore touches, so a finger sliding off the tab
        // bar cannot open a game.
        if (ButtonsCont) ButtonsCont->layer = platform::kIgnoreTouchLayer;
        return;
    }
    if (n == kPanelUi || n == kPlus) return;
    point = gameObject().worldPosition().y;
    kit::holdTint(Spr, true, kPressedGrey);
}

void ButtonsLVL::onRelease() {
    if (isTab()) {
        if (ButtonsCont) ButtonsCont->layer = 0;
        return;
    }
    if (gameObject().name() == kPanelUi) return;
    kit::holdTint(Spr, false);
}

void ButtonsLVL::onTap() {
    const std::string_view n = gameObject().name();
    if (n == kPanelUi) return;
    if (isTab()) {
        if (ButtonsCont) ButtonsCont->layer = 0;
        selectTab(n);
    }
    if (!tapTest()) return;
    startRoutine(TapRoutine());
}

platform::Routine ButtonsLVL::TapRoutine() {
    if (audioSource) audioSource->PlayOneShot(clicksound);
    co_await platform::wait(0.15);
    const Route* route = findRoute(gameObject().name());
    if (!route) co_return;
    // The list may still be moving under the finger: a scroll that went on during the wait
    // cancels the tap even though the click already sounded.
    if (!tapTest()) co_return;
    auto& e = platform::engine();
    if (route->action == Route::Action::OpenStorePage) {
        e.url().open(e.setting("rate_us_url"));
        co_return;
    }
    if (route->action == Route::Action::LoadLandscape) e.screen.orientation = platform::Orientation::LandscapeLeft;
    BalanceMemory::shared.scrlpos = route->scrlpos;
    e.loadScene(route->scene);
    BalanceMemory::shared.lvl = route->lvl;
}

}  // namespace casino
