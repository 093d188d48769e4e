#pragma once
// Heap allocations made by the benchmark program so far (counted by its operator new).

#include <atomic>
#include <cstdint>

namespace bench {
extern std::atomic<uint64_t> g_allocations;
inline uint64_t allocations() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace bench
