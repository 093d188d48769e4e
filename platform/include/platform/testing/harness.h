#pragma once
// The headless harness: runs any scene at a fixed frame of 1/60 s with fake services, a
// temporary store and a seeded generator, and drives it by object name. Every method that
// can fail (no such object, not touchable, a queued value outside its draw's range) throws
// `HarnessError` with a one-line reason; `casino play` turns that into exit status 1.

#include <climits>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine.h"

namespace platform::testing {

class HarnessError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr double kFrame = 1.0 / 60.0;
/// The most frames one `frames` or `wait` runs (about 414 days of simulated time).
constexpr int kMostFrames = INT_MAX;

struct HarnessOptions {
    uint64_t seed = 1;
    /// Folder of the store; empty = a fresh temporary folder removed at the end.
    std::string dataDir;
    /// Registers the scenes and the state providers (the game's `install`).
    std::function<void(Engine&)> install;
    /// Resets the class-level state of the game (called before the engine is made).
    std::function<void()> resetState;
    std::string culture = "en-US";
    /// Makes the HTTP client; empty = a `FakeHttp` that answers the time service with the
    /// network's time (the device clock before any `clock` move), or fails while offline.
    std::function<std::unique_ptr<HttpClient>()> http;
};

class Harness {
public:
    explicit Harness(const HarnessOptions& options);
    ~Harness();

    Engine& engine() { return *engine_; }
    FakeAds& ads() { return *ads_; }
    SilentAudio& audio() { return *audio_; }
    /// The fake HTTP client, or nullptr when the options gave a real one.
    FakeHttp* http() { return http_; }
    Prefs& prefs() { return engine_->prefs(); }

    /// Loads the scene and runs one frame (load and start-up hooks, first update).
    void load(std::string_view scene);
    void frames(int n);
    /// Advances `seconds` of simulated time in frames of 1/60 s (rounded to whole frames);
    /// throws for a negative time or one of more than `kMostFrames` frames.
    void wait(double seconds);

    void tap(std::string_view obj);
    void press(std::string_view obj);
    void release(std::string_view obj);
    /// Press, move the pointer `dy` world units over some frames, rest, release.
    void drag(std::string_view obj, float dy);
    void text(std::string_view obj, std::string_view value);
    void slider(std::string_view obj, float value);
    /// Holds the back key for one frame.
    void back();
    /// Presses a play or choice key; one frame.
    void key(Key k);
    /// The next draws of the shared generator return these values.
    void rng(std::initializer_list<double> values);
    void queue(double value);
    /// The next draws of the engine's generator `name` (made when missing) return these values.
    void queue(std::string_view generator, double value);

    GameObject& object(std::string_view obj);
    GameObject* tryObject(std::string_view obj);
    /// The text of the object's label or input field.
    std::string textOf(std::string_view obj);
    bool active(std::string_view obj);

    /// The `dump` line: the engine's registered sections (the game's `wallet`), then
    /// scene, prefs, objects, state, log, ads and sounds.
    nlohmann::ordered_json dump();

    const std::filesystem::path& dataDir() const { return data_dir_; }

private:
    void frame();
    void checkRandom();
    GameObject& touchable(std::string_view obj);

    std::unique_ptr<Engine> engine_;
    FakeAds* ads_ = nullptr;
    SilentAudio* audio_ = nullptr;
    FakeHttp* http_ = nullptr;
    std::filesystem::path data_dir_;
    bool temp_dir_ = false;
};

}  // namespace platform::testing
