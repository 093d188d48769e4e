// The play history on the main thread: recording a settled play (memory only, the batch
// written later), the batch write a frame does at most every quarter second, opening a
// history of 100 000 plays at start-up, and opening the profile tab over it.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_harness.h"
#include "core/history/play_stats.h"
#include "core/history/recorder.h"
#include "platform/engine.h"
#include "platform/history.h"
#include "platform/log.h"
#include "platform/testing/harness.h"

namespace {

namespace fs = std::filesystem;

struct TempDir {
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "bench-history-XXXXXX").string();
        if (mkdtemp(tmpl.data()) != nullptr) path = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string file() const { return (path / "history.db").string(); }
    fs::path path;
};

/// A history file of `plays` plays over seven scenes.
void fill(const std::string& file, int plays) {
    platform::Log log;
    log.echo = false;
    platform::History h(file, &log);
    static const char* kScenes[] = {"Chests", "Crash", "Mines", "Tower", "Cannon", "Computer", "LuckyCards"};
    platform::PlayRecord p;
    for (int i = 0; i < plays; ++i) {
        p.time = 1'700'000'000'000 + i;
        p.scene = kScenes[i % 7];
        p.stake = 10;
        p.win = i % 3 == 0 ? 19.4 : 0;
        p.balance = 1000 + i % 50;
        p.outcome = i % 3 == 0 ? "cashed out at x1.94" : "crashed at x1.20";
        h.record(p);
        if (i % 5000 == 4999) h.flush();
    }
}

/// What a game's settlement pays: `recordPlay` with the engine's clock and the wallet, on a
/// file-backed history, the batch writes kept out (they run on a later frame, measured below).
void BM_HistoryRecordPlay(benchmark::State& state) {
    platform::testing::Harness h(casino::app::gameHarnessOptions());
    auto& history = h.engine().history();
    int n = 0;
    for (auto _ : state) {
        casino::history::recordPlay("Crash", 10, 19.4f, "cashed out at x1.94");
        if (++n == 1000) {
            state.PauseTiming();
            history.flush();
            n = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_HistoryRecordPlay);

/// The same once the profile tab has been opened: each play also joins the results' figures.
void BM_HistoryRecordPlayWithResults(benchmark::State& state) {
    platform::testing::Harness h(casino::app::gameHarnessOptions());
    auto& history = h.engine().history();
    casino::history::currentStats();
    int n = 0;
    for (auto _ : state) {
        casino::history::recordPlay("Crash", 10, 19.4f, "cashed out at x1.94");
        if (++n == 1000) {
            state.PauseTiming();
            history.flush();
            n = 0;
            state.ResumeTiming();
        }
    }
    if (casino::history::StatsCache::shared.count != history.count()) state.SkipWithError("the figures fell behind");
}
BENCHMARK(BM_HistoryRecordPlayWithResults);

/// The frame that writes a batch: one transaction for the plays of a quarter second (a
/// player settles at most a few), in a history that already holds 100 000.
void BM_HistoryFlushBatch(benchmark::State& state) {
    TempDir dir;
    fill(dir.file(), 100'000);
    platform::Log log;
    log.echo = false;
    platform::History h(dir.file(), &log);
    platform::PlayRecord p;
    p.time = 1;
    p.scene = "Crash";
    p.stake = 10;
    p.balance = 990;
    p.outcome = "crashed at x1.20";
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < state.range(0); ++i) h.record(p);
        state.ResumeTiming();
        h.flush();
    }
}
BENCHMARK(BM_HistoryFlushBatch)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

/// Start-up: the totals and the latest 200 plays of a history of 100 000, with the file's check.
void BM_HistoryOpen100k(benchmark::State& state) {
    TempDir dir;
    fill(dir.file(), 100'000);
    platform::Log log;
    log.echo = false;
    for (auto _ : state) {
        platform::History h(dir.file(), &log);
        benchmark::DoNotOptimize(h.count());
    }
}
BENCHMARK(BM_HistoryOpen100k)->Unit(benchmark::kMillisecond);

/// Opening the profile tab over 100 000 recorded plays: the tab's list turns on and fills
/// every figure, the chart and the latest plays.
void BM_ProfileTabOpen100k(benchmark::State& state) {
    TempDir dir;
    fill(dir.file(), 100'000);
    platform::testing::Harness h(casino::app::gameHarnessOptions(dir.path.string()));
    if (h.engine().history().count() != 100'000) state.SkipWithError("the history did not load");
    h.load("Main");
    platform::GameObject& profile = h.object("ProfileScroll");
    for (auto _ : state) {
        profile.setActive(true);
        state.PauseTiming();
        profile.setActive(false);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProfileTabOpen100k)->Unit(benchmark::kMicrosecond);

/// The first opening of the profile tab in a process over 100 000 recorded plays: the
/// results' figures walk every play once (later openings reuse them, measured above).
void BM_ResultsFirstSum100k(benchmark::State& state) {
    TempDir dir;
    fill(dir.file(), 100'000);
    platform::testing::Harness h(casino::app::gameHarnessOptions(dir.path.string()));
    if (h.engine().history().count() != 100'000) state.SkipWithError("the history did not load");
    for (auto _ : state) {
        casino::history::StatsCache::shared.reset();
        benchmark::DoNotOptimize(casino::history::currentStats().all().plays);
    }
}
BENCHMARK(BM_ResultsFirstSum100k)->Unit(benchmark::kMillisecond);

}  // namespace
