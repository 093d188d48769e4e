// Play scripts: any text runs line by line against the whole game, or stops at the first line
// it cannot run with a reason. One game per process, as `casino play` has; lines that would
// only make the run long (waits, dumps) are left out so that the fuzzer explores breadth.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "app/game_harness.h"
#include "platform/testing/harness.h"
#include "platform/testing/play_script.h"
#include "script_budget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);
    if (size > 4096 || fuzzing::longScript(script, 1, /*dumps=*/false)) return 0;
    static auto harness = std::make_unique<platform::testing::Harness>(casino::app::gameHarnessOptions());
    std::istringstream in(script);
    std::ostringstream out, err;
    (void)platform::testing::runPlayScript(*harness, in, out, err);
    return 0;
}
