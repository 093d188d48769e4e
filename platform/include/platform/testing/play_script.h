#pragma once
// `casino play`: runs a play script line by line against a harness.

#include <iosfwd>
#include <string>

namespace platform::testing {

class Harness;

/// Runs the script; prints what it asks for to `out`. Returns 0 when every line ran, 1 on the
/// first failing line (one-line reason on `err`, with the line number).
int runPlayScript(Harness& h, std::istream& script, std::ostream& out, std::ostream& err);

/// The commands a script may use, one per line with its usage and what it does (the help
/// of `casino play`).
std::string playScriptHelp();

}  // namespace platform::testing
