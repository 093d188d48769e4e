#pragma once
// Settles a recorded round again through its game's own rules: the recorded draws, fed back
// in their order, and the player's recorded actions must give the row's payout.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "core/rounds/check.h"
#include "platform/history.h"
#include "platform/random.h"

namespace casino::app {

enum class RulesResult {
    matches,      ///< the rules give the row's payout (and outcome, where the game writes one)
    differs,      ///< they give something else, or the actions or draws do not fit the rules
    notRecorded,  ///< the row keeps no actions (an older row)
    notCovered,   ///< the game's settlement is not replayed: only its draws are checked
};

struct RulesCheck {
    RulesResult result = RulesResult::notCovered;
    std::string line;  ///< what the rules gave, or what differs
};

/// `draws` are the row's draws, already checked against its seeds and seal. With `steps`, a
/// game whose settlement can be shown step by step writes it there.
RulesCheck settleAgain(const platform::PlayRecord& play, const std::vector<platform::Random::Draw>& draws,
                       std::ostream* steps = nullptr);

/// The whole check of a recorded round, as `casino verify` prints it: its draws against its
/// seeds and its seal, then, when they match, its payout through the game's rules.
rounds::Check checkRound(const platform::PlayRecord& play, std::string_view secretHex, std::ostream* steps = nullptr);

}  // namespace casino::app
