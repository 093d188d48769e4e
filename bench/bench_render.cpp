// Drawing with the software renderer offscreen: a steady frame of the lobby and of the
// coin-flip scene (time per frame; textures made, labels rendered and heap allocations per
// frame, all expected to be zero), and the resident memory after drawing every scene once.

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "alloc_counter.h"
#include "app/game_harness.h"
#include "platform/render.h"
#include "platform/testing/harness.h"

namespace {

/// SDL with the offscreen driver, started once for every benchmark of this file.
platform::SdlContext& sdl() {
    static platform::SdlContext ctx(true);
    return ctx;
}

void steadyDraw(benchmark::State& state, const char* scene, float textScale = 1) {
    if (!sdl().ok()) {
        state.SkipWithError("SDL could not start offscreen");
        return;
    }
    platform::testing::Harness h(casino::app::gameHarnessOptions());
    h.ads().interstitialLoaded = false;
    h.load("Main");  // the first-run grant, as a player arrives
    h.load(scene);
    h.wait(2);
    platform::OffscreenTarget target(h.engine().screen.logicalWidth(), h.engine().screen.logicalHeight());
    platform::Renderer renderer(target.renderer(), &h.engine().log);
    h.engine().screen.textScale = textScale;
    // The first frame loads and renders everything; a label drawn at a size of its own
    // settles sharp within half a second.
    for (int i = 0; i < 40; ++i) renderer.draw(h.engine());
    target.pixel(0, 0);  // and flushes it
    const platform::RenderStats before = renderer.stats();
    const uint64_t allocs = bench::allocations();
    for (auto _ : state) {
        renderer.draw(h.engine());
        target.pixel(0, 0);  // drawing is batched: flush, so the frame is really drawn
    }
    const platform::RenderStats& after = renderer.stats();
    using benchmark::Counter;
    state.counters["textures/frame"] =
        Counter(static_cast<double>(after.texturesCreated - before.texturesCreated), Counter::kAvgIterations);
    state.counters["texts/frame"] =
        Counter(static_cast<double>(after.textsRendered - before.textsRendered), Counter::kAvgIterations);
    state.counters["allocs/frame"] =
        Counter(static_cast<double>(bench::allocations() - allocs), Counter::kAvgIterations);
    state.counters["objects"] = static_cast<double>(after.drawnObjects);
}

void BM_DrawMain(benchmark::State& state) { steadyDraw(state, "Main"); }
/// The same with large text: each label is fitted to its box every frame.
void BM_DrawMainLargeText(benchmark::State& state) { steadyDraw(state, "Main", 1.25f); }

/// What an idle window frame costs instead of a draw: the picture's fingerprint.
void BM_SignatureMain(benchmark::State& state) {
    if (!sdl().ok()) {
        state.SkipWithError("SDL could not start offscreen");
        return;
    }
    platform::testing::Harness h(casino::app::gameHarnessOptions());
    h.ads().interstitialLoaded = false;
    h.load("Main");
    h.wait(2);
    platform::OffscreenTarget target(h.engine().screen.logicalWidth(), h.engine().screen.logicalHeight());
    platform::Renderer renderer(target.renderer(), &h.engine().log);
    const uint64_t allocs = bench::allocations();
    uint64_t sig = 0;
    for (auto _ : state) benchmark::DoNotOptimize(sig ^= renderer.signature(h.engine()));
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::allocations() - allocs), benchmark::Counter::kAvgIterations);
}
void BM_DrawChests(benchmark::State& state) { steadyDraw(state, "Chests"); }

/// Every scene of the tour loaded, played for half a second and drawn into its own picture.
void BM_TourResidentMemory(benchmark::State& state) {
    if (!sdl().ok()) {
        state.SkipWithError("SDL could not start offscreen");
        return;
    }
    double peak = 0;
    for (auto _ : state) {
        platform::testing::Harness h(casino::app::gameHarnessOptions());
        h.ads().interstitialLoaded = false;
        for (const std::string& name : h.engine().registry().names()) {
            h.load(name);
            h.frames(30);
            platform::OffscreenTarget target(h.engine().screen.logicalWidth(), h.engine().screen.logicalHeight());
            platform::Renderer renderer(target.renderer(), &h.engine().log);
            renderer.draw(h.engine());
            target.pixel(0, 0);
            peak = std::max(peak, casino::app::residentMiB());
        }
    }
    state.counters["rss_MiB"] = casino::app::residentMiB();
    state.counters["peak_rss_MiB"] = peak;
}

}  // namespace

BENCHMARK(BM_DrawMain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawMainLargeText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SignatureMain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawChests)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TourResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
