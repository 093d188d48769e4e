#pragma once
// Figures of the play history that its per-scene sums do not keep: the net by local day,
// the longest runs of wins and of losses, the time played and so the net per hour, per game
// and over all games.
//
// They need every play in order, so they are summed once from the history (when the profile
// tab first opens) and then kept up as plays are recorded: opening the tab again walks
// nothing, and no frame pays for them.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/history.h"

namespace casino::history {

/// A play counts as a win when it paid back more than it took, as a loss when it paid back
/// less; one that paid back its stake exactly ends both runs.
struct Streaks {
    uint32_t longestWins = 0;
    uint32_t longestLosses = 0;
    uint32_t wins = 0;    ///< the run of wins going on now
    uint32_t losses = 0;  ///< the run of losses going on now
    void add(double net);
};

struct PlayFigures {
    uint64_t plays = 0;
    double staked = 0;
    double won = 0;
    double biggestWin = 0;     ///< the largest single win (the stake included), as the export's
    double playedSeconds = 0;  ///< time between plays, pauses left out
    Streaks streaks;
    double net() const { return won - staked; }
    /// Net per hour of play, or nothing while too little time has been played for the figure
    /// to mean anything.
    std::optional<double> netPerHour() const;
};

/// One local day with plays.
struct DayFigures {
    uint64_t plays = 0;
    double net = 0;
};

class PlayStats {
public:
    /// A gap between two plays longer than this is a pause: it adds nothing to the time played.
    static constexpr int64_t kPauseMs = 5 * 60 * 1000;
    /// Less play than this gives no net per hour.
    static constexpr double kLeastSecondsForRate = 60;

    void clear();
    /// Adds the next play of the history, in its order.
    void add(const platform::PlayRecord& play);

    const PlayFigures& all() const { return all_; }
    /// The figures of one scene, or nullptr when it has no play.
    const PlayFigures* scene(std::string_view name) const;
    const std::map<std::string, PlayFigures, std::less<>>& scenes() const { return scenes_; }
    /// Local day number (days since 1970 on the device's wall clock) to the day's figures.
    const std::map<int64_t, DayFigures>& days() const { return days_; }

private:
    PlayFigures all_;
    std::map<std::string, PlayFigures, std::less<>> scenes_;
    std::map<int64_t, DayFigures> days_;
    std::optional<int64_t> lastTime_;
};

/// The local day number of a play's time (milliseconds since 1970, UTC).
int64_t localDayOf(int64_t timeMs);
/// "2026-12-25" for a local day number.
std::string dayText(int64_t day);

/// The process's figures of the engine's history, brought up to date on demand. Class-level
/// state, reset with every game's (a new engine starts them again).
struct StatsCache {
    struct Shared {
        PlayStats stats;
        const platform::History* source = nullptr;  ///< the history they were summed from; null
        uint64_t count = 0;                         ///< its play count they stand for; 0
        bool built = false;                         ///< summed at least once; false
        void reset() { *this = Shared{}; }
    };
    static Shared shared;
};

/// The figures of the live engine's history, summed again only when plays came that were
/// not seen (a clear, another engine).
const PlayStats& currentStats();
/// The recorder hands each play it has just given the history here.
void noteRecorded(const platform::PlayRecord& play);

}  // namespace casino::history
