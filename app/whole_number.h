#pragma once
// Whole-number options of the command line (`--seed`, `--rounds`, `--threads`), read one
// way everywhere: decimal digits only, so that "-1", "+5", " 7", "1e3" and "" are refused
// rather than wrapped, trimmed or read as a part.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace casino::app {

/// `text` as a whole number in [lo, hi], or empty when it is none or lies outside.
inline std::optional<uint64_t> wholeNumber(std::string_view text, uint64_t lo, uint64_t hi) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    uint64_t v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size() || v < lo || v > hi) return std::nullopt;
    return v;
}

}  // namespace casino::app
