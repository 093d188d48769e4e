#pragma once
// The headless harness with the whole game in it, as `casino play`, `shot`, `tour` and the
// benchmarks run it.

#include <cstdint>
#include <string>

#include "platform/testing/harness.h"

namespace casino::app {

/// Options for a harness with every scene installed, the shared state reset, the store in
/// `dataDir` (empty = a temporary one) and the balance taken from it, the generator seeded
/// with `seed`, and the device culture `lang` (empty = from the environment's locale:
/// LC_ALL, LC_MESSAGES, LANG).
platform::testing::HarnessOptions gameHarnessOptions(const std::string& dataDir = "", uint64_t seed = 1,
                                                     const std::string& lang = "");

/// Resident memory of this process in MiB (0 where the system does not say).
double residentMiB();

}  // namespace casino::app
