// The preferences store on the paths the game takes: the wallet writes "Balance" every frame
// (which must stay in memory and allocate nothing), and a save flushes what changed.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace {

/// A store in a fresh temporary folder, removed afterwards.
struct TempStore {
    TempStore() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "bench-prefs-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer it is given, so it needs a writable string; the
        // result becomes the folder only on success.
        if (mkdtemp(tmpl.data()) != nullptr) dir = tmpl;
        log.echo = false;
        prefs = std::make_unique<platform::Prefs>((dir / "prefs.db").string(), &log);
    }
    ~TempStore() {
        // The store goes first, so its file is no longer in use when the folder is deleted.
        prefs.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    // Declared before the store, which is built with a pointer to it: members are destroyed in
    // reverse order, so the log outlives its user.
    platform::Log log;
    std::unique_ptr<platform::Prefs> prefs;
};

// Compares the counters with snapshots taken just before the timed loop. Equality is exact, so a
// single disk write or allocation in the whole run turns the result into an error.
void check_no_disk_no_heap(benchmark::State& state, uint64_t writes_before, uint64_t allocs_before,
                           const platform::Prefs& prefs) {
    if (prefs.diskWrites() != writes_before) state.SkipWithError("a per-frame write reached the disk");
    if (bench::allocations() != allocs_before) state.SkipWithError("a per-frame write allocated");
}

void BM_PrefsWriteBalanceChanging(benchmark::State& state) {
    TempStore store;
    platform::Prefs& prefs = *store.prefs;
    float balance = 1000.0f;
    prefs.setFloat("Balance", balance);  // the first write creates the entry
    const uint64_t writes = prefs.diskWrites();
    const uint64_t allocs = bench::allocations();
    for (auto _ : state) {
        // Floats near 1000 lie about 0.00006 apart, so a step of 0.01 really gives a new value and
        // the store can't treat the write as unchanged.
        balance += 0.01f;
        prefs.setFloat("Balance", balance);
        benchmark::ClobberMemory();
    }
    check_no_disk_no_heap(state, writes, allocs, prefs);
}
BENCHMARK(BM_PrefsWriteBalanceChanging);

void BM_PrefsWriteBalanceUnchanged(benchmark::State& state) {
    TempStore store;
    platform::Prefs& prefs = *store.prefs;
    prefs.setFloat("Balance", 1000.0f);
    // Clears the mark left by the first write, so a dirty key found after the loop can only come
    // from the repeated equal writes.
    prefs.save();
    const uint64_t writes = prefs.diskWrites();
    const uint64_t allocs = bench::allocations();
    for (auto _ : state) {
        prefs.setFloat("Balance", 1000.0f);
        benchmark::ClobberMemory();
    }
    check_no_disk_no_heap(state, writes, allocs, prefs);
    if (prefs.dirtyCount() != 0) state.SkipWithError("an unchanged write marked the key dirty");
}
BENCHMARK(BM_PrefsWriteBalanceUnchanged);

/// A frame of the wallet: write the balance, let the store decide whether to flush.
void BM_PrefsFrameWithTick(benchmark::State& state) {
    TempStore store;
    platform::Prefs& prefs = *store.prefs;
    float balance = 1000.0f;
    double now = 0;
    prefs.setFloat("Balance", balance);
    prefs.save();
    const uint64_t allocs = bench::allocations();
    for (auto _ : state) {
        prefs.setFloat("Balance", balance);  // unchanged most frames, as between bets
        prefs.tick(now);
        // The store's clock is simulated: each iteration advances it by a 60th of a second, so 600
        // iterations count as ten seconds however fast they run.
        now += 1.0 / 60;
    }
    if (bench::allocations() != allocs) state.SkipWithError("an idle frame allocated");
    // The one write expected is the save before the loop; the store is fresh, so the total is
    // checked instead of a difference.
    if (prefs.diskWrites() != 1) state.SkipWithError("an idle frame reached the disk");
}
BENCHMARK(BM_PrefsFrameWithTick);

void BM_PrefsSave30ChangedKeys(benchmark::State& state) {
    TempStore store;
    platform::Prefs& prefs = *store.prefs;
    std::vector<std::string> keys;
    keys.reserve(30);
    for (int i = 0; i < 30; ++i) keys.push_back("key" + std::to_string(i));
    float v = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new value each pass makes all 30 keys differ from what was last saved. On the first
        // pass key0 gets "1.000000", key1 the integer 1 and key2 the float 1, ten keys of each
        // type.
        v += 1.0f;
        for (size_t i = 0; i < keys.size(); ++i) {
            if (i % 3 == 0) prefs.setString(keys[i], std::to_string(v));
            else if (i % 3 == 1) prefs.setInt(keys[i], static_cast<int32_t>(v));
            else prefs.setFloat(keys[i], v);
        }
        state.ResumeTiming();
        if (!prefs.save()) state.SkipWithError("save failed");
    }
    // A total over the run's iterations, not a figure per save.
    state.counters["diskWrites"] = static_cast<double>(prefs.diskWrites());
}
BENCHMARK(BM_PrefsSave30ChangedKeys)->Unit(benchmark::kMicrosecond);

}  // namespace
