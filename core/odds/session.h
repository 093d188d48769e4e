#pragma once
// A player's plan played many times over: sessions of at most R rounds of one odds entry,
// each stopped by the player's rules, summed into the spread of session results, the chance
// of going broke and the mean length. `casino rtp GAME --session R ...` prints it.
//
// Money is in the game's own units: the stake of its rounds (1 for most entries, blackjack's
// `--stake`), so a balance of 100 in coin flip is a hundred bets.

#include <array>
#include <cstdint>
#include <vector>

#include "core/odds/odds.h"

namespace casino::odds {

/// The stop rules of one session, checked after every round in this order:
/// the net win reaches `stopWin`; the balance cannot pay a bet (broke); the net loss
/// reaches `stopLoss`; `rounds` rounds were played. Before a round, a round whose stake is
/// more than the balance is not played and the session ends broke (a double the balance
/// cannot cover ends it as well).
struct SessionRules {
    uint64_t rounds = 100;      ///< most rounds per session, >= 1
    double stopLoss = 100;      ///< a net loss of at least this stops, > 0
    double stopWin = 100;       ///< a net win of at least this stops, > 0
    double startBalance = 100;  ///< the balance a session starts with, > 0
};

/// How a session ended.
enum class SessionEnd : uint8_t { StopWin, Broke, StopLoss, RoundsPlayed };
inline constexpr size_t kSessionEnds = 4;

/// One session's result.
struct Session {
    double net = 0;       ///< balance at the end less the start balance
    uint64_t rounds = 0;  ///< rounds played
    SessionEnd end = SessionEnd::RoundsPlayed;
};

/// Plays one session on `rng`. The bet a balance must still pay is the smallest stake a
/// round of the session has taken (the game's stake; blackjack's doubles take more).
Session playSession(const RoundFn& play, FastRng& rng, const SessionRules& rules);

struct SessionConfig {
    uint64_t sessions = 100'000;
    unsigned threads = 0;  ///< 0 = every core
    uint64_t seed = 1;
};

/// The percentiles a session run reports, in `SessionResult::percentiles` order.
inline constexpr std::array<double, 7> kSessionPercentiles = {0.01, 0.05, 0.25, 0.50, 0.75, 0.95, 0.99};

struct SessionResult {
    uint64_t sessions = 0;
    double meanNet = 0;                                            ///< mean session result
    double meanRounds = 0;                                         ///< mean session length in rounds
    std::array<double, kSessionPercentiles.size()> percentiles{};  ///< of the session results
    std::array<uint64_t, kSessionEnds> ends{};                     ///< sessions by how they ended, `SessionEnd` order
    double share(SessionEnd e) const {
        return sessions ? static_cast<double>(ends[static_cast<size_t>(e)]) / static_cast<double>(sessions) : 0;
    }
};

/// Runs the sessions: thread t plays its share on the stream `streamSeed(seed, t)`, so the
/// same seed and thread count give the same figures. Throws `ThreadError` as `run` does and
/// std::invalid_argument for bad options.
SessionResult runSessions(const Game& game, const Options& options, const SessionRules& rules,
                          const SessionConfig& config);

}  // namespace casino::odds
