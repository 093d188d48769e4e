#pragma once
// Checks a recorded round again from its seed pair: the secret must be the one committed to,
// every recorded draw must be what the round's stream gives through the generators' own
// range mapping, and the record must be the one sealed when the round was played.

#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/history.h"

namespace casino::rounds {

enum class CheckResult {
    matches,       ///< every draw and the record agree with the seeds
    fails,         ///< something differs: `line` says what
    notCheckable,  ///< no round was recorded (an older row), or a queued value was drawn
};

struct Check {
    CheckResult result = CheckResult::fails;
    std::string line;  ///< one line for the player
};

/// Checks `play` with the secret `secretHex` (empty when this device knows none that hashes to
/// the play's commitment, which fails). With `steps`, writes each
/// draw and the settlement as it goes.
Check checkPlay(const platform::PlayRecord& play, std::string_view secretHex, std::ostream* steps = nullptr);

/// The whole check, as `casino verify` makes it: the seeds, then the game's own rules on the
/// recorded draws and actions. The rules live above this layer, so the app installs that check;
/// until it does, `checkFully` checks the seeds alone.
using PlayCheck = Check (*)(const platform::PlayRecord& play, std::string_view secretHex, std::ostream* steps);
void setFullCheck(PlayCheck check);
Check checkFully(const platform::PlayRecord& play, std::string_view secretHex);

}  // namespace casino::rounds
