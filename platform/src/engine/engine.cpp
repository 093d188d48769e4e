// The engine and its frame.

#include "platform/engine.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace platform {

namespace {
// Set by the constructor and cleared by the destructor; Engine::current() and exists() read it.
Engine* g_engine = nullptr;
}

Engine::Engine(EngineConfig config)
    : random(config.seed),
      prefs_(std::move(config.prefs)),
      ads_(std::move(config.ads)),
      audio_(std::move(config.audio)),
      url_(std::move(config.url)),
      http_(std::move(config.http)),
      notifications_(std::move(config.notifications)) {
    assert(!g_engine && "Engine: only one engine may exist at a time; destroy the previous one first");
    g_engine = this;
    RoutineScheduler::current = &routines;
    if (!config.dataDir.empty()) {
        const std::filesystem::path dir(config.dataDir);
        // The lock is tried before prefs and history are opened, because its result, second_copy_,
        // makes both open read-only.
        folder_lock_ = std::make_unique<DataFolderLock>(dir);
        second_copy_ = folder_lock_->state() == DataFolderLock::State::HeldByOther;
        if (second_copy_) {
            log.warningf("Another copy of the game is running on {}; this one plays in memory and saves nothing",
                         config.dataDir);
        } else if (folder_lock_->state() == DataFolderLock::State::Unavailable) {
            log.warningf(
                "The data folder {} could not be locked ({}); a second copy started on it would not be "
                "kept from writing",
                config.dataDir, folder_lock_->error());
        }
        // Only paths the config left empty are filled in, so an explicit path wins over the data
        // folder.
        if (config.prefsPath.empty()) config.prefsPath = (dir / "prefs.db").string();
        if (config.historyPath.empty()) config.historyPath = (dir / "history.db").string();
        if (!config.notifications && !second_copy_)
            config.notifications = std::make_unique<Notifications>((dir / "notifications.db").string(), &log);
    }
    if (!prefs_) {
        Prefs::OpenOptions open;
        open.readOnly = second_copy_;
        prefs_ = config.prefsPath.empty() ? std::make_unique<Prefs>()
                                          : std::make_unique<Prefs>(config.prefsPath, &log, open);
    }
    // The history path is still empty here only when no data folder was given: prefs at
    // save/prefs.db then put the history at save/history.db. With no path at all the history stays
    // in memory.
    if (config.historyPath.empty() && !config.prefsPath.empty())
        config.historyPath = (std::filesystem::path(config.prefsPath).parent_path() / "history.db").string();
    history_ = config.historyPath.empty() ? std::make_unique<History>()
                                          : std::make_unique<History>(config.historyPath, &log, second_copy_);
    // Defaults fill whatever the config did not supply, so frame() can call ads_ and http_ without
    // null checks.
    if (!ads_) ads_ = std::make_unique<FakeAds>();
    if (!audio_) audio_ = std::make_unique<SilentAudio>();
    if (!url_) url_ = std::make_unique<LoggingUrlOpener>(log);
    locale_ = std::make_unique<Locale>(config.culture);
    if (!http_) http_ = std::make_unique<FakeHttp>();
    if (!notifications_) notifications_ = std::make_unique<Notifications>();
}

Engine::~Engine() {
    // Routines and tweens go before the scene they may still act on. onShutdown runs before save()
    // and flush(), so preferences or plays it changes are still included.
    routines.clear();
    tweens.clear();
    scene_.reset();
    http_.reset();  // aborts what still runs before the rest goes
    if (onShutdown) onShutdown();
    prefs_->save();
    history_->flush();
    // Cleared only if it still points at this engine's scheduler.
    if (RoutineScheduler::current == &routines) RoutineScheduler::current = nullptr;
    g_engine = nullptr;
}

Engine& Engine::current() {
    assert(g_engine && "engine(): no engine exists; create a platform::Engine (or a testing::Harness) first");
    return *g_engine;
}

bool Engine::exists() { return g_engine != nullptr; }

void Engine::storageRefused(std::string_view why) {
    // Only the first refusal is logged; later calls find the flag already down and return.
    if (!storage_kept_) return;
    storage_kept_ = false;
    log.warningf("Storage: this device keeps nothing of the game ({}); play goes on in memory", why);
}

std::string Engine::setting(std::string_view key, std::string_view fallback) const {
    auto it = settings.find(key);
    return it == settings.end() ? std::string(fallback) : it->second;
}

void Engine::loadScene(std::string_view name) {
    // An unknown name leaves the running scene and any earlier request as they were.
    if (!registry_.find(name)) {
        log.errorf("Scene '{}' couldn't be loaded because it has not been registered", name);
        return;
    }
    // A later request replaces one still waiting. During a frame the switch waits for the end of
    // frame(), so the scene is not destroyed under the code that is running in it.
    pending_scene_ = name;
    if (!in_frame_) applyPendingScene();
}

void Engine::loadScene(int buildIndex) {
    const std::string name = registry_.nameOf(buildIndex);
    if (name.empty()) {
        log.errorf("Cannot load scene: invalid build index {}", buildIndex);
        return;
    }
    loadScene(name);
}

void Engine::applyPendingScene() {
    // Switching now would destroy the scene being built or the routine that is asking; the
    // request then waits for the end of the next frame.
    if (pending_scene_.empty() || switching_ || routines.resuming()) return;
    // The request is taken out before the scene is built, so that a loadScene() call from the
    // builder or a hook leaves a new request instead of being erased.
    const std::string name = std::move(pending_scene_);
    pending_scene_.clear();
    const SceneBuilder* build = registry_.find(name);
    if (!build) return;
    // The old scene goes first, with everything that belonged to it.
    routines.clear();
    tweens.clear();
    input.reset();
    scene_.reset();
    // The serial grows with each switch, so loading the same scene again still gives a different
    // number.
    scene_ = std::make_unique<Scene>(name, registry_.indexOf(name), next_serial_++);
    switching_ = true;
    (*build)(*scene_);
    if (onSceneBuilt) onSceneBuilt(*scene_);
    scene_->activate();
    if (onSceneLoaded) onSceneLoaded(*scene_);
    switching_ = false;
}

void Engine::frame(double dt) {
    in_frame_ = true;
    if (reachability_) internetReachable = reachability_->reachable();
    tweens.reducedMotion = reducedMotion;
    const Scene* at = scene_.get();
    // Quick play splits one frame into several steps, each given the full dt but only a share of
    // it as real time. With dt 0.02 and quickSteps 4, realDt is 0.005, and four steps add up to
    // the 0.02 that really passed.
    const int steps = at && at->quickPlay && !at->holdQuickPlay && quickSteps > 1 ? quickSteps : 1;
    const double realDt = dt / steps;
    frame_steps_ = steps;
    time.advance(dt, realDt);
    if (clock.frozen()) clock.advance(dt);
    input.setClock(time.unscaledTime);
    input.setScreenHalf(
        {static_cast<float>(screen.logicalWidth()) / 200.0f, static_cast<float>(screen.logicalHeight()) / 200.0f});
    // An advertisement on top takes the back key before any scene can see it.
    if (input.backKey() && ads_->overlayOnScreen()) {
        input.takeBackKey();
        ads_->closeByBackKey();
    }
    // ...and the play and choice keys, which would otherwise tap the scene behind it.
    if (ads_->overlayOnScreen()) input.dropKeys();
    for (int i = 0; i < steps; ++i) {
        // Without a scene no step runs, though the prefs and history ticks after the loop still
        // do.
        Scene* s = scene_.get();
        if (!s) break;
        if (i > 0) {
            time.advance(dt, realDt);
            input.setClock(time.unscaledTime);
            // The frame's back key and taps belong to its first step.
            input.takeBackKey();
        }
        Scene::FrameGuard walking(*s);
        // A scene that appeared at the end of the last frame has not started yet; its input
        // handlers rely on what the start-up hooks set (a round flag cleared, a sprite taken).
        s->startPending();
        if (i == 0) input.dispatch(*s);
        physics.step();
        // Sign-in and HTTP are polled once per frame, however many steps it has.
        if (i == 0) {
            signIn.poll();
            http_->poll();
        }
        s->startAndUpdate();
        routines.tick();
        tweens.tick(time.deltaTime, time.unscaledDeltaTime);
        s->animate(time.deltaTime);
        s->flushDestroyed();
        // A switch asked for, or a hold taken (Crash's climb began), ends a sped-up frame;
        // the real clocks still move by the whole frame.
        if (i + 1 < steps && (!pending_scene_.empty() || s->holdQuickPlay)) {
            // Ending after step index 1 of 4 with realDt 0.005 leaves two steps, so 0.01 is added
            // to both clocks.
            const double rest = realDt * (steps - 1 - i);
            time.unscaledTime += rest;
            time.realtimeSinceStartup += rest;
            break;
        }
    }
    // Both get real time, so quick play does not make them write more often.
    prefs_->tick(time.realtimeSinceStartup);
    history_->tick(time.realtimeSinceStartup);
    in_frame_ = false;
    applyPendingScene();
}

// Registering a name again replaces its provider.
void Engine::registerState(std::string className, StateProvider p) { state_[std::move(className)] = std::move(p); }

void Engine::registerSection(std::string name, StateProvider p) { sections_[std::move(name)] = std::move(p); }

// Calls the provider registered for each component type in the scene and puts its fields under
// prefixed keys: field coins of type Wallet becomes Wallet.coins. A type is asked once however
// many components have it, and without a scene the result is an empty object.
void Engine::dumpState(nlohmann::json& out) const {
    out = nlohmann::json::object();
    if (!scene_) return;
    std::vector<std::string> seen;
    for (Component* c : scene_->components()) {
        const std::string& type = c->typeName();
        if (std::find(seen.begin(), seen.end(), type) != seen.end()) continue;
        seen.push_back(type);
        auto it = state_.find(type);
        if (it == state_.end()) continue;
        nlohmann::json fields = nlohmann::json::object();
        it->second(fields);
        for (auto& [k, v] : fields.items()) out[fmt::format("{}.{}", type, k)] = v;
    }
}

}  // namespace platform
