#pragma once
// The engine: the one context of the runtime layer. It owns the frame clock, the services
// and the current scene, and runs the frame in a fixed order:
//   input events, physics contacts, start-up hooks and updates, resumed routines, tweens,
//   animators (with their events), destroyed objects, then a pending scene switch.
// There is exactly one engine at a time; components reach it through `engine()`.

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/ads.h"
#include "platform/audio.h"
#include "platform/data_folder.h"
#include "platform/history.h"
#include "platform/input.h"
#include "platform/locale.h"
#include "platform/log.h"
#include "platform/net.h"
#include "platform/notify.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/reachability.h"
#include "platform/round_stream.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "platform/systembars.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace platform {

/// What the engine is built with. Null services get the headless defaults (in-memory
/// store, fake ads, silent audio, logging URL opener).
struct EngineConfig {
    /// The data folder. When set, the engine takes the folder's lock and keeps the store,
    /// the play history and the notifications there ("prefs.db", "history.db",
    /// "notifications.db") unless the fields below say otherwise. A copy that finds the
    /// folder locked by another reads them and writes nothing (`Engine::secondCopy`).
    std::string dataDir;
    std::unique_ptr<Prefs> prefs;
    /// When set (and `prefs` is not), the store is kept in this SQLite file.
    std::string prefsPath;
    /// The play history's SQLite file; empty = "history.db" beside `prefsPath` (in memory
    /// when that is empty too).
    std::string historyPath;
    std::unique_ptr<AdService> ads;
    std::unique_ptr<AudioBackend> audio;
    std::unique_ptr<UrlOpener> url;
    /// HTTP client; null = a fake with no network (headless default).
    std::unique_ptr<HttpClient> http;
    /// Local notifications; null = kept in memory only.
    std::unique_ptr<Notifications> notifications;
    uint64_t seed = 12345;
    std::string culture;  ///< device culture; empty = from the environment
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The live engine; asserts when there is none.
    static Engine& current();
    static bool exists();

    // Clocks and small services, used directly.
    Time time;
    DeviceClock clock;
    Random random;
    /// Generators a game keeps apart from the shared one (the blackjack dealer's), by name;
    /// play scripts queue their draws with `rng NAME V1 V2 ...`.
    std::map<std::string, Random, std::less<>> generators;
    /// Where a generator that wants a fresh seed takes it: the operating system's entropy in
    /// the window, a sequence made from the run's seed in headless runs, so that a seed
    /// replays them too.
    std::function<uint64_t()> clockSeed = [] { return entropySeed(); };
    /// The seed pair a store without one starts from: set from the run's seed in headless
    /// runs, so that a seeded run's rounds replay; empty in the window (a fresh secret).
    std::optional<RoundKey> roundSeeds;
    /// Store keys whose values no tool prints (a `dump` shows "(secret)"): the round's secret.
    std::vector<std::string> secretPrefs;
    Log log;
    Screen screen;
    RuntimePlatform runtimePlatform = RuntimePlatform::Android;
    SignIn signIn;
    Input input;
    Tweens tweens;
    RoutineScheduler routines;
    Physics physics;  ///< the contact shapes of the current scene
    bool internetReachable = true;
    /// What the scenes asked of the phone's system bars.
    SystemBars systemBars;
    /// Quick play: a frame of a scene that allows it (`Scene::quickPlay`, not held) runs this
    /// many steps, each as long as the frame, so that its waits, tweens and animations pass
    /// this many times faster. Every step sees the same frame time as a normal frame, so
    /// whatever adds up time or counts frames (the wheel's angle, a walk of one step a frame)
    /// comes out as at normal speed. The unscaled and real clocks keep real time. 1: off.
    int quickSteps = 1;
    /// Reduced motion: no shakes or flashes, and moves become fades (see `Tweens` and `Animator`).
    bool reducedMotion = false;
    /// The steps the current frame runs (1 unless quick play speeds it up).
    int frameSteps() const { return frame_steps_; }
    /// Feeds `internetReachable` at the start of every frame (null: left as set).
    void setReachability(std::unique_ptr<Reachability> probe) { reachability_ = std::move(probe); }
    /// Named settings (advertising key, time-service host, link addresses, ...).
    std::map<std::string, std::string, std::less<>> settings;
    std::string setting(std::string_view key, std::string_view fallback = "") const;

    /// True when another copy of the game owns the data folder: this one plays in memory.
    bool secondCopy() const { return second_copy_; }
    /// False once the device's own storage has refused to keep the data folder (a browser's
    /// full quota or private window): play goes on in memory and nothing outlives the page.
    bool storageKept() const { return storage_kept_; }
    /// Told by the front end when that storage refuses; the first refusal is logged, the
    /// rest are the same news.
    void storageRefused(std::string_view why);

    Prefs& prefs() { return *prefs_; }
    History& history() { return *history_; }
    AdService& ads() { return *ads_; }
    AudioBackend& audio() { return *audio_; }
    UrlOpener& url() { return *url_; }
    Locale& locale() { return *locale_; }
    HttpClient& http() { return *http_; }
    Notifications& notifications() { return *notifications_; }

    // Scenes.
    SceneRegistry& registry() { return registry_; }
    Scene* scene() { return scene_.get(); }
    /// Switches after the current frame; at once when called outside a frame, unless a switch
    /// or a routine is running (then after the next frame).
    void loadScene(std::string_view name);
    void loadScene(int buildIndex);
    bool sceneLoadPending() const { return !pending_scene_.empty(); }
    /// Applies a pending switch now (the frame's last phase). Does nothing while a switch or a
    /// routine is running.
    void applyPendingScene();

    /// Runs one frame of `dt` seconds.
    void frame(double dt);
    bool inFrame() const { return in_frame_; }

    /// Class-level state shown by `dump`: a provider per component class name, returning a
    /// JSON object of field name -> value (shown as "Class.field").
    using StateProvider = std::function<void(nlohmann::json& out)>;
    void registerState(std::string className, StateProvider p);
    void dumpState(nlohmann::json& out) const;
    /// Extra top-level `dump` sections owned by the game (its wallet, say), by name.
    void registerSection(std::string name, StateProvider p);
    const std::map<std::string, StateProvider, std::less<>>& sections() const { return sections_; }

    /// Called with every scene as soon as its builder has made it, before its load hooks:
    /// what the game adds to every scene alike (its keyboard shortcuts).
    std::function<void(Scene&)> onSceneBuilt;
    /// Called after every scene switch with the new scene (the window front end listens).
    std::function<void(Scene&)> onSceneLoaded;
    /// Called once as the engine ends, after the scene is gone and before the store and the
    /// history are written for the last time: what the game settles when it is closed.
    std::function<void()> onShutdown;

private:
    // First, so that it goes last: the stores write their last values while it is held.
    std::unique_ptr<DataFolderLock> folder_lock_;
    bool second_copy_ = false;
    bool storage_kept_ = true;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<History> history_;
    std::unique_ptr<AdService> ads_;
    std::unique_ptr<AudioBackend> audio_;
    std::unique_ptr<UrlOpener> url_;
    std::unique_ptr<Locale> locale_;
    std::unique_ptr<Reachability> reachability_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<Notifications> notifications_;
    SceneRegistry registry_;
    std::unique_ptr<Scene> scene_;
    std::string pending_scene_;
    uint32_t next_serial_ = 1;
    bool in_frame_ = false;
    int frame_steps_ = 1;
    bool switching_ = false;  ///< building the next scene: its hooks' loads wait for a frame
    std::map<std::string, StateProvider, std::less<>> state_;
    std::map<std::string, StateProvider, std::less<>> sections_;
};

/// The live engine.
inline Engine& engine() { return Engine::current(); }

}  // namespace platform
