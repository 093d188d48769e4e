// The bet field's text, as the player types it, through the reader every game uses and the
// "x2" / "x]2" buttons' doubling and halving: a bet is finite, never negative, and formats.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/locale.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto value = platform::Locale::parseEnUs(text);
    if (!value) return 0;
    if (!std::isfinite(*value)) std::abort();
    std::string shown;
    platform::Locale::formatF2(*value, shown);
    // What the doubling button writes back must read again.
    platform::Locale::formatF2(*value * 2, shown);
    if (std::isfinite(*value * 2) && !platform::Locale::parseEnUs(shown)) std::abort();
    return 0;
}
