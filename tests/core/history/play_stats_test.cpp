// The history's running figures: runs of wins and losses, the time played with pauses and a
// clock set back, the days, and the cache that keeps them up as plays are recorded.

#include "core/history/play_stats.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/history/recorder.h"
#include "core/history/results_section.h"
#include "core/wallet/balance_memory.h"
#include "platform/locale.h"
#include "support/casino_harness.h"

namespace casino::history {
namespace {

// Plays built by hand go straight into PlayStats::add, so every expected figure can be worked out
// from the list in the test. The fixture's tests go through recordPlay and the engine's history
// instead: one compares what currentStats keeps with a PlayStats summed afresh, the other reads
// the figures as text in the lobby. There, waits and moves of the engine's clock set the gaps
// between plays and the days they fall on.
constexpr int64_t kMinute = 60'000;
constexpr int64_t kT0 = 1'798'200'000'000;  ///< 2026-12-25T12:00Z, milliseconds

platform::PlayRecord play(int64_t time, std::string scene, double stake, double win) {
    platform::PlayRecord p;
    p.time = time;
    p.scene = std::move(scene);
    p.stake = stake;
    p.win = win;
    return p;
}

TEST(PlayStats, RunsOfWinsAndLossesPerGameAndInAll) {
    // net: + + 0 - - - + with another game's loss between the first two wins.
    const std::vector<platform::PlayRecord> plays = {
        play(kT0, "A", 10, 20), play(kT0, "B", 5, 0),  play(kT0, "A", 10, 15),
        play(kT0, "A", 10, 10), play(kT0, "A", 10, 0), play(kT0, "A", 10, 2),
        play(kT0, "B", 5, 0),   play(kT0, "A", 10, 0), play(kT0, "A", 0, 30),
    };
    PlayStats st;
    for (const auto& p : plays) st.add(p);
    const PlayFigures& a = *st.scene("A");
    EXPECT_EQ(a.streaks.longestWins, 2u) << "the other game's play does not break A's run";
    EXPECT_EQ(a.streaks.longestLosses, 3u) << "the push ended the wins and began nothing";
    EXPECT_EQ(st.scene("B")->streaks.longestLosses, 2u);
    EXPECT_EQ(st.all().streaks.longestWins, 1u);
    // Overall the order counts across games: A's -10 and -8, B's -5 and A's -10 make one run of
    // four, though A alone has three.
    EXPECT_EQ(st.all().streaks.longestLosses, 4u);
    EXPECT_EQ(a.plays, 7u);
    // A's wins sum to 77 and its stakes to 60, as the last play stakes nothing.
    EXPECT_DOUBLE_EQ(a.net(), 77 - 60);
    EXPECT_DOUBLE_EQ(a.biggestWin, 30);
    EXPECT_DOUBLE_EQ(st.all().net(), 77 - 70);
    // A game without plays has no entry, so callers must check the pointer before reading figures.
    EXPECT_EQ(st.scene("C"), nullptr);
}

// Only the gaps between neighbouring plays add time. In the fourth case the first minute counts
// and the six-minute gap after it is dropped whole, not cut to the limit. In the last, the earlier
// time becomes the new reference: measured from kT0, the final play would still lie nine minutes
// back and add nothing.
TEST(PlayStats, TimePlayedLeavesOutPausesAndAClockSetBack) {
    struct Case {
        const char* what;
        std::vector<int64_t> times;
        double seconds;
    } const cases[] = {
        {"one play", {kT0}, 0},
        {"steady play", {kT0, kT0 + kMinute, kT0 + 3 * kMinute}, 180},
        {"a pause of exactly the limit still counts", {kT0, kT0 + PlayStats::kPauseMs}, 300},
        {"a longer pause counts nothing", {kT0, kT0 + kMinute, kT0 + PlayStats::kPauseMs + 2 * kMinute}, 60},
        {"a clock set back counts nothing, then play goes on", {kT0, kT0 - 10 * kMinute, kT0 - 9 * kMinute}, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayStats st;
        for (const int64_t t : c.times) st.add(play(t, "A", 1, 0));
        EXPECT_DOUBLE_EQ(st.all().playedSeconds, c.seconds);
        EXPECT_DOUBLE_EQ(st.scene("A")->playedSeconds, c.seconds);
    }
}

TEST(PlayStats, NetPerHourNeedsAMinuteOfPlay) {
    PlayStats st;
    st.add(play(kT0, "A", 10, 0));
    st.add(play(kT0 + 30'000, "A", 10, 0));
    EXPECT_FALSE(st.all().netPerHour()) << "half a minute";
    st.add(play(kT0 + 90'000, "A", 10, 55));
    ASSERT_TRUE(st.all().netPerHour());
    // Gaps of 30 and 60 seconds give 90; the net is 55 - 30 = 25, so the rate is 1000 an hour.
    EXPECT_DOUBLE_EQ(*st.all().netPerHour(), 25.0 * 3600 / 90);
}

TEST(PlayStats, DaysAreTheDevicesLocalDays) {
    PlayStats st;
    st.add(play(kT0, "A", 10, 0));
    st.add(play(kT0 + 60'000, "B", 10, 25));
    st.add(play(kT0 + 86'400'000, "A", 10, 0));
    ASSERT_EQ(st.days().size(), 2u);
    const int64_t first = localDayOf(kT0);
    // The days are ordered by number, so the earliest comes first.
    EXPECT_EQ(st.days().begin()->first, first);
    EXPECT_EQ(st.days().at(first).plays, 2u);
    EXPECT_DOUBLE_EQ(st.days().at(first).net, 5);
    EXPECT_DOUBLE_EQ(st.days().at(first + 1).net, -10);
    EXPECT_EQ(dayText(0), "1970-01-01");
    EXPECT_EQ(dayText(20'812), "2026-12-25");
    // Days before 1970 count backwards from zero, and the next check lands on a leap day in a
    // century year.
    EXPECT_EQ(dayText(-1), "1969-12-31");
    EXPECT_EQ(dayText(11'016), "2000-02-29");
}

// ---------------------------------------------------------------- kept up with the history

class StatsCacheTest : public testing::CasinoTest {
protected:
    void record(std::string_view scene, float stake, float win) {
        BalanceMemory::shared.balance += win - stake;
        recordPlay(scene, stake, win, "test");
    }
    /// The figures summed again from the history, as a new process would.
    static PlayStats walked() {
        // Owes nothing to the kept figures, so it can serve as the yardstick for them.
        PlayStats st;
        platform::engine().history().forEachPlay([&st](const platform::PlayRecord& p) { st.add(p); });
        return st;
    }
};

TEST_F(StatsCacheTest, PlaysRecordedAfterTheFirstSumAreAddedAsAWalkWouldSumThem) {
    record("Chests", 10, 0);
    // The result is dropped on purpose: this call makes the first sum. Without it, the later call
    // could sum all seven plays in one walk and adding would go untested.
    currentStats();
    for (int i = 0; i < 5; ++i) {
        // Even rounds lose and odd ones win. The first loss here joins the one recorded before the
        // first sum, so the longest run, two, spans that point.
        record("Chests", 10, i % 2 ? 20.0f : 0.0f);
        h().wait(1);
    }
    record("Crash", 10, 0);
    const PlayStats& kept = currentStats();
    const PlayStats again = walked();
    EXPECT_EQ(kept.all().plays, 7u);
    EXPECT_EQ(kept.all().plays, again.all().plays);
    EXPECT_DOUBLE_EQ(kept.all().net(), again.all().net());
    EXPECT_DOUBLE_EQ(kept.all().playedSeconds, again.all().playedSeconds);
    EXPECT_EQ(kept.scene("Chests")->streaks.longestLosses, again.scene("Chests")->streaks.longestLosses);
    EXPECT_EQ(kept.days().size(), again.days().size());

    engine().history().clear();
    EXPECT_EQ(currentStats().all().plays, 0u) << "a clear is seen";
    record("Chests", 10, 0);
    // One, not eight: counting starts again from the emptied history.
    EXPECT_EQ(currentStats().all().plays, 1u);
}

TEST_F(StatsCacheTest, TheProfileTabShowsTheFiguresOfEachGameAndOfTheLatestDays) {
    atLocalNoon();
    const auto lobby = [this] {
        // Keeps an interstitial from covering the tab about to be tapped.
        h().ads().interstitialLoaded = false;
        h().load("Main");
        h().frames(2);
        h().tap("Profile");
    };
    lobby();
    EXPECT_TRUE(h().active("DaysEmpty"));
    EXPECT_FALSE(h().active("Day0"));

    BalanceMemory::shared.balance = 1000;
    engine().clock.move(-86'400);  // yesterday: two losses at coin flip
    record("Chests", 10, 0);
    h().wait(30);
    record("Chests", 10, 0);
    engine().clock.move(86'400);  // today: a win, a push and a win
    record("Chests", 10, 19.4f);
    h().wait(60);
    record("Chests", 10, 10);
    h().wait(60);
    record("Chests", 10, 19.4f);
    lobby();

    // Coin flip is the first game of the table (the odds sheet's order).
    EXPECT_EQ(h().textOf("Results0Game"), "Coin Flip");
    // Two wins of 9.4 less two losses of 10 leave -1.2.
    EXPECT_EQ(h().textOf("Results0Net"), fmt::format("-{}", platform::Locale::f2(1.2f)));
    EXPECT_EQ(h().textOf("Results0Wins"), "1") << "the push broke the run of wins";
    EXPECT_EQ(h().textOf("Results0Losses"), "2");
    EXPECT_EQ(h().textOf("Results0Played"), "2m") << "the day's move is no play";
    // The counted gaps are 30 + 60 + 60 = 150 seconds, shown as whole minutes above, but the rate
    // uses them all: -1.2 * 3600 / 150 = -28.8.
    EXPECT_EQ(h().textOf("Results0PerHour"), fmt::format("-{}", platform::Locale::f2(28.8f)));
    EXPECT_EQ(h().textOf("ResultsTotalNet"), h().textOf("Results0Net"));

    ASSERT_TRUE(h().active("Day0"));
    ASSERT_TRUE(h().active("Day1"));
    EXPECT_FALSE(h().active("Day2"));
    EXPECT_FALSE(h().active("DaysEmpty"));
    // Five plays are held, oldest first, so index 4 is today's last win.
    const int64_t today = localDayOf(engine().history().recent(4).time);
    EXPECT_EQ(h().textOf("Day0Date"), dayText(today)) << "the latest day first";
    EXPECT_EQ(h().textOf("Day1Date"), dayText(today - 1));
    EXPECT_EQ(h().textOf("Day0Net"), fmt::format("+{}", platform::Locale::f2(18.8f)));
    EXPECT_EQ(h().textOf("Day1Net"), fmt::format("-{}", platform::Locale::f2(20.0f)));
    // The larger day's bar reaches furthest; a loss goes left of the zero line, a win right.
    const platform::GameObject& win = h().object("Day0Bar");
    const platform::GameObject& loss = h().object("Day1Bar");
    // Bars compare by size without sign: 20 lost against 18.8 won.
    EXPECT_GT(loss.size.x, win.size.x);
    EXPECT_GT(win.localPosition.x, loss.localPosition.x);

    h().tap("ClearHistory");
    h().tap("ClearHistoryYes");
    EXPECT_TRUE(h().active("DaysEmpty"));
    // With no plays left the net shows a dash, not a zero, and the open tab updates without a
    // reload.
    EXPECT_EQ(h().textOf("Results0Net"), "—");
}

}  // namespace
}  // namespace casino::history
