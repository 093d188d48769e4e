// The lobby's steady frame, timed the way the native frame benchmark (bench/bench_frames.cpp,
// BM_FrameMain) times it, in a program small enough to build for WebAssembly and run under
// Node.js, where Google Benchmark is not built. Prints one line per scene: the mean time of a
// frame over repeated batches, the best batch's figure beside it, and what the scene's load
// and first frame took (the first scene's includes what the process works out once).
//   node casino-frame-bench.js [--built-odds] [SCENE...]     (default: Main)
// --built-odds takes the profile tab's odds figures from the build-time table, as the page
// does, instead of working them out on the first lobby load.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_harness.h"
#include "core/history/recorder.h"
#include "platform/testing/harness.h"

namespace casino::app {
const std::vector<history::TheoreticalReturn>& builtTheoreticalReturns();
}  // namespace casino::app

namespace {

using Clock = std::chrono::steady_clock;

double frameMicros(const std::string& scene, double& best, double& firstMillis) {
    platform::testing::Harness h(casino::app::gameHarnessOptions());
    h.ads().interstitialLoaded = false;
    platform::Engine& e = h.engine();
    const Clock::time_point loading = Clock::now();
    h.load(scene);
    e.frame(platform::testing::kFrame);
    firstMillis = std::chrono::duration<double, std::milli>(Clock::now() - loading).count();
    h.wait(2);  // start-up animations and routines settle, as in the native benchmark
    constexpr int kBatch = 200;
    int frames = 0;
    best = 1e300;
    const Clock::time_point start = Clock::now();
    Clock::time_point now = start;
    // At least a second of frames, as Google Benchmark's minimum time.
    while (now - start < std::chrono::seconds(1) || frames < 10 * kBatch) {
        const Clock::time_point b = Clock::now();
        for (int i = 0; i < kBatch; ++i) e.frame(platform::testing::kFrame);
        now = Clock::now();
        best = std::min(best, std::chrono::duration<double, std::micro>(now - b).count() / kBatch);
        frames += kBatch;
    }
    return std::chrono::duration<double, std::micro>(now - start).count() / frames;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> scenes(argv + 1, argv + argc);
    if (!scenes.empty() && scenes.front() == "--built-odds") {
        scenes.erase(scenes.begin());
        casino::history::setTheoreticalReturns([] { return casino::app::builtTheoreticalReturns(); });
    }
    if (scenes.empty()) scenes.push_back("Main");
    for (const std::string& s : scenes) {
        double best = 0, first = 0;
        const double mean = frameMicros(s, best, first);
        std::printf("frame %-10s %8.1f us mean, %8.1f us best batch; load and first frame %.1f ms\n", s.c_str(), mean,
                    best, first);
    }
    return 0;
}
