#include "core/history/play_stats.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/date_text.h"
#include "platform/engine.h"
#include "platform/time.h"

namespace casino::history {

StatsCache::Shared StatsCache::shared{};

void Streaks::add(double net) {
    if (net > 0) {
        ++wins;
        losses = 0;
    } else if (net < 0) {
        ++losses;
        wins = 0;
    } else {
        wins = losses = 0;
    }
    longestWins = std::max(longestWins, wins);
    longestLosses = std::max(longestLosses, losses);
}

std::optional<double> PlayFigures::netPerHour() const {
    if (playedSeconds < PlayStats::kLeastSecondsForRate) return std::nullopt;
    return net() / (playedSeconds / 3600.0);
}

void PlayStats::clear() { *this = PlayStats{}; }

void PlayStats::add(const platform::PlayRecord& p) {
    // Only the gap since the play before counts as playing, so a long pause is not play; a
    // clock set back gives a negative gap, which counts nothing.
    double seconds = 0;
    if (lastTime_) {
        const int64_t gap = p.time - *lastTime_;
        if (gap > 0 && gap <= kPauseMs) seconds = static_cast<double>(gap) / 1000.0;
    }
    lastTime_ = p.time;

    auto it = scenes_.find(p.scene);
    if (it == scenes_.end()) it = scenes_.emplace(p.scene, PlayFigures{}).first;
    const double net = p.win - p.stake;
    for (PlayFigures* f : {&all_, &it->second}) {
        ++f->plays;
        f->staked += p.stake;
        f->won += p.win;
        f->biggestWin = std::max(f->biggestWin, p.win);
        f->playedSeconds += seconds;
        f->streaks.add(net);
    }
    DayFigures& d = days_[localDayOf(p.time)];
    ++d.plays;
    d.net += net;
}

const PlayFigures* PlayStats::scene(std::string_view name) const {
    const auto it = scenes_.find(name);
    return it == scenes_.end() ? nullptr : &it->second;
}

int64_t localDayOf(int64_t timeMs) {
    const platform::Ticks utc = platform::kUnixEpochTicks + timeMs * (platform::kTicksPerSecond / 1000);
    const int64_t localMs = timeMs + platform::DeviceClock::localOffsetSeconds(utc) * 1000;
    constexpr int64_t kDayMs = 86'400'000;
    return localMs >= 0 ? localMs / kDayMs : (localMs - kDayMs + 1) / kDayMs;
}

std::string dayText(int64_t day) {
    // The log's date form, "yyyy-MM-dd", of the day's first instant.
    constexpr int64_t kDaySeconds = 86'400;
    return platform::formatDateTime(platform::kUnixEpochTicks + day * kDaySeconds * platform::kTicksPerSecond)
        .substr(0, 10);
}

const PlayStats& currentStats() {
    StatsCache::Shared& c = StatsCache::shared;
    const platform::History& h = platform::engine().history();
    if (!c.built || c.source != &h || c.count != h.count()) {
        c.stats.clear();
        // A history kept in memory only hands back its latest plays: the figures cover what
        // it has, and the count is taken as seen so that the next opening walks nothing.
        h.forEachPlay([&c](const platform::PlayRecord& p) { c.stats.add(p); });
        c.source = &h;
        c.count = h.count();
        c.built = true;
    }
    return c.stats;
}

void noteRecorded(const platform::PlayRecord& play) {
    StatsCache::Shared& c = StatsCache::shared;
    if (!c.built || !platform::Engine::exists()) return;
    const platform::History& h = platform::engine().history();
    // Anything but the very next play of the history they stand for: sum again when asked.
    if (c.source != &h || c.count + 1 != h.count()) {
        c.built = false;
        return;
    }
    c.stats.add(play);
    c.count = h.count();
}

}  // namespace casino::history
