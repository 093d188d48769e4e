// The stored timers' 64-bit binary date-time text: any text either parses into an instant
// that encodes back to the same value, or is refused.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/time.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto parsed = platform::parseBinary(text);
    if (!parsed) return 0;
    const int64_t again = platform::toBinary(parsed->utc_ticks, parsed->kind);
    const auto back = platform::fromBinary(again);
    if (back.utc_ticks != parsed->utc_ticks || back.kind != parsed->kind) std::abort();
    (void)platform::unixSecondsFromTicks(parsed->utc_ticks);
    return 0;
}
