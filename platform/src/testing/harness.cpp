// The headless harness.

#include "platform/testing/harness.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>

#include "platform/date_text.h"
#include "platform/ui.h"

namespace platform::testing {

namespace fs = std::filesystem;

// Builds an engine on a silent audio device and fake advertisements, with a seed and a clock that
// the options and the scenario control. The raw pointers to the fakes are taken before their
// ownership moves into the config, because the harness still steers and reads them afterwards.
Harness::Harness(const HarnessOptions& options) {
    if (options.resetState) options.resetState();
    if (options.dataDir.empty()) {
        // `mkdtemp` replaces the X's in place, so the template has to be a writable string that
        // holds the final name afterwards.
        std::string tmpl = (fs::temp_directory_path() / "casino-harness-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw HarnessError("cannot create a temporary folder for the store");
        data_dir_ = tmpl;
        temp_dir_ = true;
    } else {
        data_dir_ = options.dataDir;
    }
    EngineConfig config;
    config.dataDir = data_dir_.string();
    auto ads = std::make_unique<FakeAds>();
    ads_ = ads.get();
    config.ads = std::move(ads);
    auto audio = std::make_unique<SilentAudio>();
    audio_ = audio.get();
    config.audio = std::move(audio);
    // A caller's own HTTP client is used as it is; the canned time reply further down is installed
    // only for the fake made in the other branch.
    if (options.http) {
        config.http = options.http();
    } else {
        auto http = std::make_unique<FakeHttp>();
        http_ = http.get();
        config.http = std::move(http);
    }
    config.seed = options.seed;
    config.culture = options.culture;
    engine_ = std::make_unique<Engine>(std::move(config));
    engine_->log.echo = false;
    // Pins the clock to its present reading, so that the real time a script takes to run does not
    // show in its results.
    engine_->clock.freezeAt(engine_->clock.utcNow());
    engine_->roundSeeds = keyFromSeed(options.seed);
    // The lambda owns its counter, which starts at the seed and moves on with each call: the same
    // options give the same sequence of clock seeds.
    engine_->clockSeed = [next = options.seed]() mutable {
        // splitmix64: distinct, well-mixed seeds from consecutive values.
        uint64_t z = (next += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    };
    // A scenario decides when a rewarded video ends (`ads finish`, `ads close`).
    ads_->holdVideos = true;
    if (http_) {
        Engine* e = engine_.get();
        // Answers whatever URL is asked, in the shape of a time service. Reachability is read at
        // the time of the request, so a scenario can switch the network off and on between
        // requests.
        http_->respond = [e](const std::string&) {
            HttpResult r;
            if (!e->internetReachable) {
                r.error = "Could not resolve host: no network";
                return r;
            }
            // Takes the clock's offset back out, so moving the device clock does not move network
            // time: with an offset of 3600 seconds the reply is one hour behind the device clock.
            const Ticks network =
                e->clock.utcNow() - static_cast<Ticks>(std::llround(e->clock.offsetSeconds() * kTicksPerSecond));
            r.ok = true;
            r.status = 200;
            r.body = nlohmann::json{{"utc_datetime", isoUtc(network)}, {"timezone", "Etc/UTC"}}.dump();
            return r;
        };
    }
    // Runs last, so the caller's hook sees a finished engine and can replace what was set above.
    if (options.install) options.install(*engine_);
}

// The engine goes first, since its store lives in the folder removed next. Only a folder made by
// the constructor is deleted, and a failed removal is ignored because a destructor must not throw.
Harness::~Harness() {
    engine_.reset();
    if (temp_dir_) {
        std::error_code ec;
        fs::remove_all(data_dir_, ec);
    }
}

// Turns an error that a generator recorded while the engine ran into an exception. The shared
// generator is looked at first; an error from a named one carries its name.
void Harness::checkRandom() {
    if (auto err = engine_->random.takeError()) throw HarnessError(*err);
    for (auto& [name, r] : engine_->generators)
        if (auto err = r.takeError()) throw HarnessError(name + ": " + *err);
}

void Harness::frame() {
    engine_->frame(kFrame);
    checkRandom();
}

// Random errors are checked once before the first frame as well, so that one raised during loading
// is reported before any update runs.
void Harness::load(std::string_view scene) {
    if (!engine_->registry().find(scene)) throw HarnessError(fmt::format("no scene named '{}'", scene));
    engine_->loadScene(scene);
    checkRandom();
    frame();
}

void Harness::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

// Rounds to the nearest whole frame: with frames of 1/60 s, 0.11 seconds is 6.6 frames and runs 7.
void Harness::wait(double seconds) {
    const double n = std::round(seconds / kFrame);
    // The comparisons are negated so that NaN, which fails both, is refused too. The upper bound
    // keeps the cast to int in range.
    if (!(seconds >= 0) || !(n <= kMostFrames)) throw HarnessError(fmt::format("cannot wait {} seconds", seconds));
    frames(static_cast<int>(n));
}

GameObject* Harness::tryObject(std::string_view obj) {
    Scene* s = engine_->scene();
    return s ? s->find(obj) : nullptr;
}

GameObject& Harness::object(std::string_view obj) {
    if (!engine_->scene()) throw HarnessError("no scene is loaded");
    GameObject* o = tryObject(obj);
    if (!o) throw HarnessError(fmt::format("no object named '{}' in scene '{}'", obj, engine_->scene()->name()));
    return *o;
}

// Applies the conditions for a touch one after another, so that the message names the first one
// that fails instead of the input silently missing the object.
GameObject& Harness::touchable(std::string_view obj) {
    GameObject& o = object(obj);
    if (!o.activeInHierarchy()) throw HarnessError(fmt::format("object '{}' is inactive", obj));
    if (!o.touchable) throw HarnessError(fmt::format("object '{}' cannot be touched (it has no touch area)", obj));
    if (!o.canBeTouched())
        throw HarnessError(fmt::format("object '{}' cannot be touched (its layer ignores touch)", obj));
    return o;
}

void Harness::press(std::string_view obj) {
    GameObject& o = touchable(obj);
    engine_->input.queue({PointerPhase::Down, o.worldPosition(), 0, o.handle(), true});
    frame();
}

void Harness::release(std::string_view obj) {
    // Looks the object up without the touch checks, so a press can still be ended after the object
    // has become inactive or untouchable.
    GameObject& o = object(obj);
    // A release alone is not a tap: the pointer is taken to leave the object first.
    engine_->input.queue({PointerPhase::Up, o.worldPosition(), 0, o.handle(), false});
    frame();
}

// Both events are queued before the single frame, so press and release arrive together and at the
// same position.
void Harness::tap(std::string_view obj) {
    GameObject& o = touchable(obj);
    const Vec2 at = o.worldPosition();
    engine_->input.queue({PointerPhase::Down, at, 0, o.handle(), true});
    engine_->input.queue({PointerPhase::Up, at, 0, o.handle(), true});
    frame();
}

void Harness::drag(std::string_view obj, float dy) {
    if (!std::isfinite(dy)) throw HarnessError("drag distance must be a number");
    GameObject& o = touchable(obj);
    // Frames run between the events and may destroy the object, so the handle is kept and the
    // reference is not used after the first frame.
    const ObjectHandle target = o.handle();
    Vec2 at = o.worldPosition();
    engine_->input.queue({PointerPhase::Down, at, 0, target, true});
    frame();
    constexpr int kSteps = 10;
    // The distance is spread over ten moves with a frame each: a `dy` of 50 moves the pointer 5
    // units per frame.
    for (int i = 0; i < kSteps; ++i) {
        at.y += dy / kSteps;
        engine_->input.queue({PointerPhase::Move, at, 0, {}, true});
        frame();
    }
    frames(3);  // rest, so that the release carries no fling
    GameObject* still = target.get();
    // The release counts as over the object only if it still exists, is active and contains the
    // final position. A drag that ends outside its rectangle is therefore released off it.
    const bool over = still && still->activeInHierarchy() && still->worldRect().contains(at);
    engine_->input.queue({PointerPhase::Up, at, 0, target, over});
    frame();
}

// Sets the text directly, without touch checks and without running a frame; updates that need a
// frame wait for the next command that runs one.
void Harness::text(std::string_view obj, std::string_view value) {
    GameObject& o = object(obj);
    auto* field = o.get<InputField>();
    if (!field) throw HarnessError(fmt::format("object '{}' is not an input field", obj));
    field->setText(value);
}

void Harness::slider(std::string_view obj, float value) {
    GameObject& o = object(obj);
    auto* s = o.get<Slider>();
    if (!s) throw HarnessError(fmt::format("object '{}' is not a slider", obj));
    if (!std::isfinite(value)) throw HarnessError("slider value must be a number");
    s->setValue(value);
}

// The key is down during exactly one frame and is let go afterwards without running another.
void Harness::back() {
    engine_->input.setBackKey(true);
    frame();
    engine_->input.setBackKey(false);
}

void Harness::key(Key k) {
    engine_->input.queueKey(k);
    frame();
}

void Harness::rng(std::initializer_list<double> values) {
    for (double v : values) queue(v);
}

void Harness::queue(double value) {
    if (!std::isfinite(value)) throw HarnessError("a queued random value must be a finite number");
    engine_->random.queue(value);
}

// Creates the named generator when it does not exist yet, so values can be queued before the game
// first draws from it.
void Harness::queue(std::string_view generator, double value) {
    if (!std::isfinite(value)) throw HarnessError("a queued random value must be a finite number");
    auto it = engine_->generators.find(generator);
    if (it == engine_->generators.end()) it = engine_->generators.emplace(std::string(generator), Random{}).first;
    it->second.queue(value);
}

// An input field takes precedence over a plain text on the same object, the same order that `dump`
// uses.
std::string Harness::textOf(std::string_view obj) {
    GameObject& o = object(obj);
    if (auto* f = o.get<InputField>()) return f->text();
    if (auto* t = o.get<Text>()) return t->text();
    throw HarnessError(fmt::format("object '{}' has no text", obj));
}

bool Harness::active(std::string_view obj) { return object(obj).activeInHierarchy(); }

namespace {

// Floats widened to double print as 2.680000066757202; show them as the float they are.
void shortenFloats(nlohmann::ordered_json& j) {
    if (j.is_number_float()) {
        const double d = j.get<double>();
        const float f = static_cast<float>(d);
        // A double that survives the trip through float unchanged is taken for a widened float. It
        // is printed in the shortest form for a float and read back: 2.680000066757202 becomes
        // 2.68. The double 0.1 changes on the trip and is left alone.
        if (std::isfinite(d) && static_cast<double>(f) == d) j = std::strtod(fmt::format("{}", f).c_str(), nullptr);
    } else if (j.is_structured()) {
        for (auto& v : j) shortenFloats(v);
    }
}

nlohmann::ordered_json color(Color c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

// Gathers the visible state in a fixed key order. Dumping is not a pure read: it takes the new log
// lines and empties the list of played sounds, so the next dump shows only what came after this
// one.
nlohmann::ordered_json Harness::dump() {
    nlohmann::ordered_json out;
    for (auto& [name, provider] : engine_->sections()) {
        nlohmann::json section = nlohmann::json::object();
        provider(section);
        // Providers fill a plain `json`, a different type from `ordered_json`; going through text
        // converts one into the other.
        out[name] = nlohmann::ordered_json::parse(section.dump());
    }
    Scene* s = engine_->scene();
    out["scene"] = s ? s->name() : "";
    nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
    for (auto& [k, v] : engine_->prefs().all()) {
        auto& slot = prefs[k];  // clang before 16 cannot capture a structured binding
        const auto& hidden = engine_->secretPrefs;
        // The key of a secret preference stays visible, so a script can tell that it is set, but
        // its value is not printed.
        if (std::find(hidden.begin(), hidden.end(), k) != hidden.end()) {
            slot = "(secret)";
            continue;
        }
        std::visit([&slot](auto&& x) { slot = x; }, v);
    }
    out["prefs"] = prefs;
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    if (s) {
        s->forEach([&](GameObject& o) {
            nlohmann::ordered_json e;
            e["path"] = o.path();
            e["active"] = o.activeInHierarchy();
            if (auto* f = o.get<InputField>()) e["text"] = f->text();
            else if (auto* t = o.get<Text>()) e["text"] = t->text();
            // The alpha is the group's times the sprite's own: 0.5 and 0.5 give 0.25. It is
            // written only for objects that have a fading panel or a sprite themselves.
            float alpha = groupAlpha(o);
            bool hasAlpha = o.get<FadingPanel>() != nullptr;
            if (auto* r = o.get<SpriteRenderer>()) {
                e["sprite"] = r->sprite();
                e["tint"] = color(r->color());
                alpha *= r->color().a;
                hasAlpha = true;
            }
            // The first control found decides, so an object with several of them reports a single
            // value.
            if (auto* b = o.get<Button>()) e["interactable"] = b->interactable;
            else if (auto* f2 = o.get<InputField>()) e["interactable"] = f2->interactable;
            else if (auto* sl = o.get<Slider>()) e["interactable"] = sl->interactable;
            else if (auto* tg = o.get<Toggle>()) e["interactable"] = tg->interactable;
            if (hasAlpha) e["alpha"] = alpha;
            objects.push_back(std::move(e));
        });
    }
    out["objects"] = std::move(objects);
    nlohmann::json state;
    engine_->dumpState(state);
    out["state"] = nlohmann::ordered_json::parse(state.dump());
    nlohmann::ordered_json log = nlohmann::ordered_json::array();
    for (auto& line : engine_->log.takeNew()) {
        if (line.level == LogLevel::Info) log.push_back(line.text);
        else log.push_back(fmt::format("{}: {}", to_string(line.level), line.text));
    }
    out["log"] = std::move(log);
    out["ads"] = {{"interstitials", engine_->ads().interstitialsShown},
                  {"videos", engine_->ads().videosShown},
                  {"video_on_screen", ads_->videoOnScreen()}};
    out["sounds"] = audio_->played;
    audio_->played.clear();
    // Comes last, so that it also reaches the numbers inside the sections, preferences and state.
    shortenFloats(out);
    return out;
}

}  // namespace platform::testing
