#pragma once
// `casino play --script FILE [--seed N] [--data-dir DIR]`.

#include <cstdint>
#include <iosfwd>
#include <string>

namespace casino::app {

/// Runs the script against a harness with the whole game installed. Returns 0 when every
/// line ran, 1 on the first failing line, 2 when the script cannot be read (it must be a
/// regular file of at most 1 MiB).
int runPlay(const std::string& scriptPath, uint64_t seed, const std::string& dataDir, const std::string& lang,
            std::ostream& out, std::ostream& err);

}  // namespace casino::app
