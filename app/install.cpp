// Puts the game into an engine: the scenes with their build indices, the class-level state
// that `dump` shows, the wallet section and the default settings.
//
// Sections: state serialisation, scenes, install, reset.

#include "app/install.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/odds_games.h"
#include "core/info/info_scenes.h"
#include "core/lobby/routing.h"
#include "core/lobby/scenes.h"
#include "core/lobby/ttr_controller.h"
#include "core/wallet/balance_memory.h"
#include "core/wallet/bet_tower.h"
#include "games/blackjack/names.h"
#include "games/blackjack/scene.h"
#include "games/blackjack/state.h"
#include "games/cannon/names.h"
#include "games/cannon/scene.h"
#include "games/cannon/state.h"
#include "games/coinflip/names.h"
#include "games/coinflip/scene.h"
#include "games/coinflip/state.h"
#include "games/slot/scene/names.h"
#include "games/slot/scene/scene.h"
#include "games/slot/scene/slot_manager.h"
#include "games/slot/scene/state.h"
#include "games/slot/scene/themed_scene.h"
#include "games/crash/names.h"
#include "games/crash/scene.h"
#include "games/crash/state.h"
#include "games/mines/names.h"
#include "games/mines/scene.h"
#include "games/mines/state.h"
#include "games/tower/names.h"
#include "games/tower/scene.h"
#include "games/tower/state.h"
#include "games/computer/names.h"
#include "games/computer/scene.h"
#include "games/computer/state.h"
#include "games/luckycards/names.h"
#include "games/luckycards/scene.h"
#include "games/luckycards/state.h"
#include "games/dice/names.h"
#include "games/dice/scene.h"
#include "games/dice/state.h"
#include "games/sevens/names.h"
#include "games/sevens/scene.h"
#include "games/sevens/state.h"
#include "games/sevendice/names.h"
#include "games/sevendice/scene.h"
#include "games/sevendice/state.h"
#include "games/wheel/names.h"
#include "games/wheel/scene.h"
#include "games/wheel/state.h"
#include "games/slot/state.h"
#include "platform/engine.h"
#include "services/scenes/names.h"
#include "services/scenes/scenes.h"
#include "services/settings/settings_file.h"
#include "services/state.h"

namespace casino {

// ---------------------------------------------------------------- state serialisation

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(BalanceMemory::Shared, scrlpos, balance, lvl, isfirstruns, effectval)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(BetTower::Shared, betTower)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(TTRController::Shared, istapped)

namespace {

/// Every owner of class-level state, once: `dump` shows and `resetSharedState` resets the
/// same list, so a new game's state cannot be shown but left stale between tests (or reset
/// but never shown). Each game lists its own owners in its `state.h`.
template <typename Visit>
void forEachShared(Visit&& visit) {
    visit("BalanceMemory", BalanceMemory::shared);
    visit("BetTower", BetTower::shared);
    visit("TTRController", TTRController::shared);
    coinflip::forEachShared(visit);
    blackjack::forEachShared(visit);
    crash::forEachShared(visit);
    mines::forEachShared(visit);
    tower::forEachShared(visit);
    cannon::forEachShared(visit);
    computer::forEachShared(visit);
    luckycards::forEachShared(visit);
    services::forEachShared(visit);
    dice::forEachShared(visit);
    sevens::forEachShared(visit);
    sevendice::forEachShared(visit);
    wheel::forEachShared(visit);
    slot::forEachShared(visit);
    slot::scene::forEachShared(visit);
}

// ---------------------------------------------------------------- scenes

/// The scenes that have a builder of their own; every other routed scene gets a stand-in.
struct GameScene {
    std::string_view name;
    platform::SceneBuilder build;
};

std::vector<GameScene> gameScenes() {
    return {
        {coinflip::kScene, coinflip::buildScene},
        {slot::kFruitScene, slot::buildFruitScene},
        {blackjack::kScene, blackjack::buildScene},
        {crash::kScene, crash::buildScene},
        {mines::kScene, mines::buildScene},
        {tower::kScene, tower::buildScene},
        {info::kAboutScene, info::buildAboutScene},
        {info::kNewsScene, info::buildNewsScene},
        {info::kSupportScene, info::buildSupportScene},
        {info::kSupportDevScene, info::buildSupportDevScene},
        {cannon::kScene, cannon::buildScene},
        {computer::kScene, computer::buildScene},
        {luckycards::kScene, luckycards::buildScene},
        {services::kGetMoneyScene, services::buildGetMoneyScene},
        {services::kWheelScene, services::buildWheelScene},
        {dice::kScene, dice::buildScene},
        {sevens::kScene, sevens::buildScene},
        {sevendice::kScene, sevendice::buildScene},
        {wheel::kScene, wheel::buildScene},
    };
}

void registerScenes(platform::Engine& e) {
    auto& reg = e.registry();
    reg.add(std::string(kStartScene), 0, buildStartScene);
    reg.add(std::string(kMainScene), 1, [](platform::Scene& s) {
        buildMainScene(s);
        services::addDailyBonus(s);
    });
    const std::vector<GameScene> games = gameScenes();
    reg.add(std::string(slot::kThemedScene), slot::kThemedBuildIndex, slot::buildThemedScene);
    int index = 3;
    for (const Route& r : kRoutes) {
        if (r.scene.empty() || reg.find(r.scene)) continue;
        platform::SceneBuilder build;
        for (const GameScene& g : games)
            if (g.name == r.scene) build = g.build;
        if (!build) {
            const std::string_view title = sceneTitle(r.scene);
            const bool landscape = r.action == Route::Action::LoadLandscape;
            build = [title, landscape](platform::Scene& s) { buildPlaceholderScene(s, title, landscape); };
        }
        reg.add(std::string(r.scene), index++, std::move(build));
    }
    reg.add(std::string(slot::kChooserScene), index++, slot::buildChooserScene);
}

}  // namespace

// ---------------------------------------------------------------- install

void install(platform::Engine& e) {
    registerScenes(e);
    history::setTheoreticalReturns([] { return app::theoreticalReturns(); });
    history::forgetOpenPlay();

    forEachShared([&e](std::string_view className, const auto& shared) {
        e.registerState(std::string(className), [&shared](nlohmann::json& out) { out = shared; });
    });

    e.registerSection("wallet", [](nlohmann::json& out) {
        const auto& w = BalanceMemory::shared;
        out = {{"balance", w.balance},
               {"bet", BetTower::shared.betTower},
               {"lvl", w.lvl},
               {"scrlpos", w.scrlpos},
               {"effectval", w.effectval}};
    });

    // Defaults only: a front end or a script may have set these already.
    e.settings.try_emplace("rate_us_url", "https://play.google.com/store/apps/details?id=org.example.casinosim");
    e.settings.try_emplace("ads_app_key", "5f3b8c2e9a41d07e6b2c8f91a3d4e5b60718293a4b5c6d7e");
    e.settings.try_emplace("time_server", "worldtimeapi.org");
    e.settings.try_emplace("link_vk", "https://vk.com/casinosim.example");
    e.settings.try_emplace("link_instagram", "https://www.instagram.com/casinosim.example");
    e.settings.try_emplace("link_tiktok", "https://www.tiktok.com/@casinosim.example");
    e.settings.try_emplace("link_telegram_ru", "https://t.me/casinosim_example_ru");
    e.settings.try_emplace("link_telegram_en", "https://t.me/casinosim_example");
    e.settings.try_emplace("link_discord", "https://discord.gg/casinosim-example");
    e.settings.try_emplace("link_privacy", "https://casinosim.example/privacy");
    e.settings.try_emplace("time_server_ca", "");  // PEM file of extra trusted authorities; empty = the system's
    applySettingsFile(e);
}

void loadStoredBalance(platform::Engine& e) {
    (void)e;
    BalanceMemory::shared.balance = storedBalance(BalanceMemory::shared.balance);
}

// ---------------------------------------------------------------- reset

void resetSharedState() {
    forEachShared([](std::string_view, auto& shared) { shared.reset(); });
}

}  // namespace casino
