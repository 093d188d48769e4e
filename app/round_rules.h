#pragma once
// Settles a recorded round again through its game's own rules: the recorded draws, fed back
// in their order, and the player's recorded actions must give the row's payout.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/rounds/check.h"
#include "platform/history.h"
#include "platform/random.h"
#include "platform/round_stream.h"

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

/// `draws` are the row's draws, already checked against its seeds and seal; `key`, when given,
/// is the row's seed pair (for a game that settles on values of an earlier round of the pair).
/// With `steps`, a game whose settlement can be shown step by step writes it there.
RulesCheck settleAgain(const platform::PlayRecord& play, const std::vector<platform::Random::Draw>& draws,
                       const platform::RoundKey* key = nullptr, std::ostream* steps = nullptr);

/// The whole check of a recorded round, as `casino verify` prints it: its draws against its
/// seeds and its seal, then, when they match, its payout through the game's rules.
rounds::Check checkRound(const platform::PlayRecord& play, std::string_view secretHex, std::ostream* steps = nullptr);

/// Follows the colour wheel from spin to spin over a history read in order: each spin after
/// a scene's first must start where the spin before it stopped.
class WheelTrail {
public:
    /// What `play` (number `n`, already checked with `check`) says of the spin before it: an
    /// empty line when it is no wheel spin or the scene's first; `differs` when it starts
    /// elsewhere than where that spin stopped; a note when that spin is not in the history
    /// (a round is missing) or did not verify.
    RulesCheck follow(uint64_t n, const platform::PlayRecord& play, const rounds::Check& check);

private:
    struct Spin {
        uint64_t n = 0;
        int64_t round = -1;
        std::string serverHash;
        int number = 0;
        std::string stop;  ///< as the row keeps it; empty for a spin left before it stopped
        bool verified = false;
    };
    std::optional<Spin> last_;
};

}  // namespace casino::app
