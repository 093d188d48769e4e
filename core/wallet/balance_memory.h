#pragma once
// The wallet: the balance and the lobby's memory of where the player was, shared by every
// scene for the life of the process, and the lobby component that keeps the balance at
// whole cents.

#include <cstdint>

#include "platform/scene.h"
#include "platform/ui.h"

namespace casino {

/// Rounds to whole cents in single precision, halfway cases to the even cent (so 0.125 ->
/// 0.12, 2.675 -> 2.68, 0.135 -> 0.14 because 0.135f * 100 is 13.500001). A value too large
/// to scale by 100 is returned unchanged.
float roundToCents(float v);

/// The wallet component of the lobby; its class-level fields are the process-wide wallet.
class BalanceMemory final : public platform::Component {
public:
    /// Process-wide wallet state. Scene loads keep it; only `balance` is persisted ("Balance").
    struct Shared {
        float scrlpos = 1;  ///< float, normalised lobby list position to restore (1 = top, 0 = bottom); initial 1
        float balance = 0;  ///< float, the player's money in balance units, kept at whole cents in the lobby; initial 0
        int32_t lvl = 0;    ///< int, scene number last entered from the lobby (0 = none yet); initial 0
        int32_t isfirstruns =
            0;                ///< int, copy of the stored "Runed" flag, 1 once the first-run grant was given; initial 0
        float effectval = 0;  ///< float, the amount the next floating win/lose text shows; initial 0
        uint32_t storeTriedIn = 0;  ///< serial of the lobby load that last tried an unread store; initial 0
        void reset() { *this = Shared{}; }
    };
    static Shared shared;  ///< defined below the class

    /// The lobby's game list, positioned from `scrlpos` at start-up (scene data).
    platform::ScrollView* myScrollRect = nullptr;

    void start() override;
    void update() override;
};

inline BalanceMemory::Shared BalanceMemory::shared{};

/// The lobby load: grants 1000 on the very first run (writing "Runed", "Balance" and
/// "Tapped"), then loads the balance from "Balance". Every lobby button runs it in its load
/// hook, before any start-up hook of the lobby.
///
/// A store whose file could not be read is tried again, once per lobby load. Until it is
/// read nothing is known of the saved game: no grant is given (it would stand in for the
/// saved balance) and the balance in memory stays as it is.
void grantFirstRunAndLoadBalance();

/// The stored balance, or `fallback` when none is stored. A stored value that no play can
/// make (NaN, an infinity, below 0) is set aside under "BalanceDamaged" with a log line, and
/// the balance is 0 from then on.
float storedBalance(float fallback);

}  // namespace casino
