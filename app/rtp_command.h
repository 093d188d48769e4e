#pragma once
// `casino rtp GAME [--rounds N] [--threads T] [--seed S] [--json] [game options]` and
// `casino rtp --all`.

#include <iosfwd>
#include <string>
#include <vector>

namespace casino::app {

/// `args` are the words after `rtp`. Returns 0 on success, 2 on a usage error (a line on `err`).
int runRtp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace casino::app
