// Puts the game into an engine: the scenes with their build indices, the class-level state
// that `dump` shows, the wallet section and the default settings.
//
// Sections: state serialisation, scenes, install, reset.

#include "app/install.h"

#include <cassert>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_list.h"
#include "app/key_map.h"
#include "app/odds_card.h"
#include "app/odds_games.h"
#include "app/round_rules.h"
#include "core/history/play_stats.h"
#include "core/comfort/comfort.h"
#include "core/history/recorder.h"
#include "core/rounds/check.h"
#include "core/rounds/rounds.h"
#include "core/store_keys.h"
#include "core/info/info_scenes.h"
#include "core/limits/large_text.h"
#include "core/lobby/routing.h"
#include "core/lobby/scenes.h"
#include "core/lobby/ttr_controller.h"
#include "core/registry/game_entry.h"
#include "core/wallet/balance_memory.h"
#include "core/wallet/bet_tower.h"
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

/// Hands each state owner to a function.
class SinkTo final : public SharedSink {
public:
    using Fn = std::function<void(std::string_view, std::function<void(nlohmann::json&)>, std::function<void()>)>;
    explicit SinkTo(Fn fn) : fn_(std::move(fn)) {}

protected:
    void add(std::string_view className, std::function<void(nlohmann::json&)> dump,
             std::function<void()> reset) override {
        fn_(className, std::move(dump), std::move(reset));
    }

private:
    Fn fn_;
};

/// Every owner of class-level state, once: `dump` shows and `resetSharedState` resets the
/// same list, so a new game's state cannot be shown but left stale between tests (or reset
/// but never shown). Each game lists its own owners in its `state.h`.
void forEachShared(SharedSink& sink) {
    sink("BalanceMemory", BalanceMemory::shared);
    sink("BetTower", BetTower::shared);
    sink("TTRController", TTRController::shared);
    sink.resetOnly("Recorder", history::Recorder::shared);
    sink.resetOnly("StatsCache", history::StatsCache::shared);
    sink.resetOnly("OpenRun", history::OpenRun::shared);
    sink.resetOnly("Comfort", comfort::State::shared);
    sink.resetOnly("Rounds", rounds::Rounds::shared);
    services::forEachShared(sink);
    for (const GameEntry& g : app::gameList()) g.forEachShared(sink);
}

// ---------------------------------------------------------------- scenes

/// The shell's scenes that have a builder of their own; the games bring theirs.
struct ShellScene {
    std::string_view name;
    platform::SceneBuilder build;
};

std::vector<ShellScene> shellScenes() {
    return {
        {info::kAboutScene, info::buildAboutScene},
        {info::kNewsScene, info::buildNewsScene},
        {info::kSupportScene, info::buildSupportScene},
        {info::kSupportDevScene, info::buildSupportDevScene},
        {services::kGetMoneyScene, services::buildGetMoneyScene},
        {services::kWheelScene, services::buildWheelScene},
    };
}

/// A game scene's builder, marked for quick play. Every other scene takes the comfort
/// settings too (`withComfort`), for reduced motion.
platform::SceneBuilder paced(platform::SceneBuilder build) {
    return [build = std::move(build)](platform::Scene& s) {
        build(s);
        comfort::gameScene(s);
    };
}

platform::SceneBuilder withComfort(platform::SceneBuilder build) {
    return [build = std::move(build)](platform::Scene& s) {
        build(s);
        comfort::apply();
    };
}

/// The builder of a routed scene: a game's, a shell scene's, or a stand-in.
platform::SceneBuilder routedBuilder(const Route& r) {
    for (const GameEntry& g : app::gameList())
        for (const SceneEntry& sc : g.scenes)
            if (sc.buildIndex == SceneEntry::kRouted && sc.name == r.scene) return paced(sc.build);
    for (const ShellScene& sc : shellScenes())
        if (sc.name == r.scene) return withComfort(sc.build);
    const std::string_view title = sceneTitle(r.scene);
    const bool landscape = r.action == Route::Action::LoadLandscape;
    return withComfort([title, landscape](platform::Scene& s) { buildPlaceholderScene(s, title, landscape); });
}

void registerScenes(platform::Engine& e) {
    auto& reg = e.registry();
    reg.add(std::string(kStartScene), 0, withComfort(buildStartScene));
    reg.add(std::string(kMainScene), 1, withComfort([](platform::Scene& s) {
                buildMainScene(s);
                services::addDailyBonus(s);
            }));
    for (const GameEntry& g : app::gameList())
        for (const SceneEntry& sc : g.scenes)
            if (sc.buildIndex >= 0) reg.add(std::string(sc.name), sc.buildIndex, paced(sc.build));
    int index = 3;
    for (const Route& r : kRoutes) {
        if (r.scene.empty() || reg.find(r.scene)) continue;
        reg.add(std::string(r.scene), index++, routedBuilder(r));
    }
    for (const GameEntry& g : app::gameList())
        for (const SceneEntry& sc : g.scenes)
            if (sc.buildIndex == SceneEntry::kAfterRoutes) reg.add(std::string(sc.name), index++, paced(sc.build));
#ifndef NDEBUG  // the walk is only the assertion's, and a release build has none
    for (const GameEntry& g : app::gameList())
        for (const SceneEntry& sc : g.scenes)
            assert(reg.find(sc.name) && "install: a routed game scene needs its row in kRoutes (core/lobby/routing.h)");
#endif
}

}  // namespace

// ---------------------------------------------------------------- install

void install(platform::Engine& e) {
    // The round's secret stays out of every dump until its rotation reveals it.
    e.secretPrefs.emplace_back(keys::kRoundServerSeed);
    registerScenes(e);
    history::setTheoreticalReturns([] { return app::theoreticalReturns(); });
    app::installOddsCard();
    rounds::setFullCheck(&app::checkRound);
    history::forgetOpenPlay();
    // Closing the game ends a round still running as leaving it for the lobby does: its
    // stake is lost, and the history says so. A run of free spins cut off is recorded with
    // what it paid.
    e.onShutdown = [] { history::settleAtExit(); };
    e.onSceneBuilt = [](platform::Scene& s) {
        app::addKeyShortcuts(s);
        limits::applyLargeText();
    };

    SinkTo shown(
        [&e](std::string_view className, std::function<void(nlohmann::json&)> dump, const std::function<void()>&) {
            if (dump) e.registerState(std::string(className), std::move(dump));
        });
    forEachShared(shown);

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
    SinkTo reset(
        [](std::string_view, const std::function<void(nlohmann::json&)>&, const std::function<void()>& r) { r(); });
    forEachShared(reset);
}

}  // namespace casino
