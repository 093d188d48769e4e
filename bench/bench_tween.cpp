// The tween and animation phases in steady state: 200 live tweens per tick, a churn of
// tweens that end and start new ones from their completion (the reel's stepping), and 50
// animators with tracks and events. The allocation counter shows that none of them
// allocates per frame once the pools have grown.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "alloc_counter.h"
#include "platform/anim.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace {

constexpr float kFrame = 1.f / 60;

void buildObjects(platform::Engine& e, int n) {
    e.registry().add("Bench", 0, [n](platform::Scene& s) {
        for (int i = 0; i < n; ++i) s.create(fmt::format("o{}", i)).add<platform::FadingPanel>();
    });
    e.loadScene("Bench");
}

void BM_TweenTick200(benchmark::State& state) {
    platform::Engine e;
    buildObjects(e, 50);
    float sink = 0;
    e.scene()->forEach([&](platform::GameObject& o) {
        // Long enough never to end during the run.
        e.tweens.moveLocal(o, {5, 5}, 1e9f).setEase(platform::Ease::InOutSine);
        e.tweens.scale(o, {2, 2}, 1e9f).setEase(platform::Ease::OutElastic);
        e.tweens.alpha(*o.get<platform::FadingPanel>(), 0, 1e9f);
        e.tweens.value(0, 1, 1e9f, [&sink](float v) { sink += v; }).setEase(platform::Ease::OutBounce);
    });
    e.tweens.tick(kFrame, kFrame);
    const uint64_t before = bench::allocations();
    for (auto _ : state) e.tweens.tick(kFrame, kFrame);
    const uint64_t allocs = bench::allocations() - before;
    benchmark::DoNotOptimize(sink);
    state.counters["allocs/tick"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    state.counters["tweens"] = static_cast<double>(e.tweens.active());
}

// Each object steps down by relative moves of two frames, every completion starting the
// next step: slots are freed and refilled every other tick.
void BM_TweenChurn(benchmark::State& state) {
    platform::Engine e;
    buildObjects(e, 100);
    struct Stepper {
        platform::Engine* engine;
        platform::GameObject* obj;
        void step() {
            engine->tweens.moveLocalY(*obj, -1, 2 * kFrame).setRelative().setOnComplete([this] { step(); });
        }
    };
    std::vector<Stepper> steppers;
    steppers.reserve(100);
    e.scene()->forEach([&](platform::GameObject& o) { steppers.push_back({&e, &o}); });
    for (auto& s : steppers) s.step();
    for (int i = 0; i < 4; ++i) e.tweens.tick(kFrame, kFrame);  // the pool reaches its size
    const uint64_t before = bench::allocations();
    for (auto _ : state) e.tweens.tick(kFrame, kFrame);
    state.counters["allocs/tick"] =
        benchmark::Counter(static_cast<double>(bench::allocations() - before), benchmark::Counter::kAvgIterations);
}

void BM_Animate50(benchmark::State& state) {
    platform::Engine e;
    int fired = 0;
    e.registry().add("Anim", 0, [&fired](platform::Scene& s) {
        for (int i = 0; i < 50; ++i) {
            platform::GameObject& o = s.create(fmt::format("a{}", i));
            s.create("child", &o).add<platform::Text>("1.00");
            auto& a = o.add<platform::Animator>();
            platform::AnimClip c;
            c.name = "Loop";
            c.length = 0.5f;
            c.loop = true;
            c.tracks.push_back({"", platform::AnimProperty::LocalY, {{0, 0}, {0.25f, 1}, {0.5f, 0}}, false});
            c.tracks.push_back({"child", platform::AnimProperty::Scale, {{0, 1}, {0.5f, 2}}, false});
            c.tracks.push_back({"child", platform::AnimProperty::Alpha, {{0, 1}, {0.5f, 0}}, false});
            c.events.push_back({0, "tick", [&fired] { ++fired; }});
            c.events.push_back({0.25f, "half", [&fired] { ++fired; }});
            a.addState(std::move(c));
            a.addState(platform::AnimClip{"Other", 1, false, {}, {}});
            a.addTransition({"Loop", "Other", "GameStart", true, false, false});
        }
    });
    e.loadScene("Anim");
    std::vector<platform::Animator*> animators;
    for (auto* c : e.scene()->components())
        if (auto* a = dynamic_cast<platform::Animator*>(c)) animators.push_back(a);
    for (auto* a : animators) a->setBool("GameStart", false);  // the parameter exists from now on
    e.scene()->animate(kFrame);
    const uint64_t before = bench::allocations();
    for (auto _ : state) {
        for (auto* a : animators) a->setBool("GameStart", false);  // what a game's update does
        e.scene()->animate(kFrame);
    }
    benchmark::DoNotOptimize(fired);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::allocations() - before), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_TweenTick200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenChurn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Animate50)->Unit(benchmark::kMicrosecond);
