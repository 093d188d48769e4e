// The dice, sevens, more-or-less dice and colour wheel scenes: headless frames in steady
// state (idle, and while the reels, dice or wheel move), and the rounds per second that each
// game's odds entry plays on one core.

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "odds_rounds.h"
#include "app/game_harness.h"
#include "core/odds/odds.h"
#include "core/wallet/balance_memory.h"
#include "games/dice/odds.h"
#include "games/sevendice/odds.h"
#include "games/sevens/odds.h"
#include "games/wheel/odds.h"
#include "games/wheel/wheel.h"
#include "platform/testing/harness.h"

namespace {

void countAllocations(benchmark::State& state, uint64_t before) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::allocations() - before), benchmark::Counter::kAvgIterations);
}

void idleFrame(benchmark::State& state, const char* scene) {
    platform::testing::Harness h(casino::app::gameHarnessOptions());
    h.ads().interstitialLoaded = false;
    h.load(scene);
    h.wait(2);  // past the start-up routines
    platform::Engine& e = h.engine();
    const uint64_t before = bench::allocations();
    for (auto _ : state) e.frame(platform::testing::kFrame);
    countAllocations(state, before);
}

void BM_FrameNvuti(benchmark::State& state) { idleFrame(state, "Nvuti"); }
void BM_FrameSevens(benchmark::State& state) { idleFrame(state, "Sevens"); }
void BM_FrameSevenDice(benchmark::State& state) { idleFrame(state, "SevenDice"); }
void BM_FrameWheel(benchmark::State& state) { idleFrame(state, "Wheel"); }

/// The wheel turning at full speed for good: every frame rotates it and finds the pointer's
/// contacts with the fifteen sector shapes.
void BM_FrameWheelTurning(benchmark::State& state) {
    platform::testing::Harness h(casino::app::gameHarnessOptions());
    h.ads().interstitialLoaded = false;
    h.load("Wheel");
    h.wait(1);
    auto& w = casino::wheel::WheelRotate::shared;
    w.wheelplay = true;
    w.wheelcor = false;
    w.randspeed = 3000;
    platform::Engine& e = h.engine();
    for (int i = 0; i < 120; ++i) e.frame(platform::testing::kFrame);  // every contact seen once
    const uint64_t before = bench::allocations();
    for (auto _ : state) e.frame(platform::testing::kFrame);
    countAllocations(state, before);
}

/// Frames while a play runs, a new one started whenever the last one has settled (`again`
/// taps the play button). The frames that start and settle a play are included.
void playingFrames(benchmark::State& state, const char* scene, const char* button, int framesPerPlay) {
    platform::testing::Harness h(casino::app::gameHarnessOptions());
    h.ads().interstitialLoaded = false;
    h.load(scene);
    h.wait(2);
    platform::Engine& e = h.engine();
    int n = 0;
    uint64_t frameAllocs = 0;  // the taps' own allocations left out
    for (auto _ : state) {
        if (n++ % framesPerPlay == 0) {
            state.PauseTiming();
            casino::BalanceMemory::shared.balance = 1e6f;
            h.tap(button);
            state.ResumeTiming();
        }
        const uint64_t before = bench::allocations();
        e.frame(platform::testing::kFrame);
        frameAllocs += bench::allocations() - before;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(frameAllocs), benchmark::Counter::kAvgIterations);
}

void BM_FrameSevensSpinning(benchmark::State& state) { playingFrames(state, "Sevens", "spinbut", 130); }
void BM_FrameSevenDiceRolling(benchmark::State& state) { playingFrames(state, "SevenDice", "PlayBig", 110); }
void BM_FrameNvutiWalking(benchmark::State& state) { playingFrames(state, "Nvuti", "PlayBig", 40); }

void BM_RtpDiceSlider(benchmark::State& s) {
    bench::oddsRounds(s, casino::dice::oddsSliderGame(), {{"chance", "50"}}, 7);
}
void BM_RtpDiceLessMore(benchmark::State& s) {
    bench::oddsRounds(s, casino::dice::oddsLessMoreGame(), {{"chance", "50"}, {"side", "more"}}, 7);
}
void BM_RtpSevens(benchmark::State& s) { bench::oddsRounds(s, casino::sevens::oddsGame(), {}, 7); }
void BM_RtpSevenDice(benchmark::State& s) {
    bench::oddsRounds(s, casino::sevendice::oddsGame(), {{"choice", "seven"}}, 7);
}
void BM_RtpWheel(benchmark::State& s) { bench::oddsRounds(s, casino::wheel::oddsGame(), {{"color", "green"}}, 7); }

}  // namespace

BENCHMARK(BM_FrameNvuti)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameNvutiWalking)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameSevens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameSevensSpinning)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameSevenDice)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameSevenDiceRolling)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWheel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWheelTurning)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RtpDiceSlider);
BENCHMARK(BM_RtpDiceLessMore);
BENCHMARK(BM_RtpSevens);
BENCHMARK(BM_RtpSevenDice);
BENCHMARK(BM_RtpWheel);
