// Starting a checkable round must not show in the frame that takes the stake: the round's
// stream is derived (its first block hashed) with no allocation, for the shared generator
// and the dealer's alike.

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "platform/random.h"
#include "platform/round_stream.h"

namespace {

void BM_RoundStreamBeginAndFirstDraw(benchmark::State& state) {
    platform::RoundKey key = platform::keyFromSeed(1);
    platform::Random shared;
    platform::Random dealer;
    const uint64_t before = bench::allocations();
    for (auto _ : state) {
        ++key.counter;
        shared.beginRound(key, 0);
        dealer.beginRound(key, 7);
        benchmark::DoNotOptimize(shared.range(0, 37));
        benchmark::DoNotOptimize(dealer.range(1, 53));
    }
    if (bench::allocations() != before) state.SkipWithError("starting a round allocated");
}
BENCHMARK(BM_RoundStreamBeginAndFirstDraw);

// A draw-heavy round (the slot's reels take a few hundred): the cost per value once begun.
void BM_RoundStreamDraws(benchmark::State& state) {
    platform::RoundKey key = platform::keyFromSeed(2);
    platform::Random r;
    r.beginRound(key, 0);
    const uint64_t before = bench::allocations();
    for (auto _ : state) benchmark::DoNotOptimize(r.range(0, 1000));
    if (bench::allocations() != before) state.SkipWithError("a round's draw allocated");
}
BENCHMARK(BM_RoundStreamDraws);

}  // namespace
