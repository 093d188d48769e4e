// The history export after random play in every scene: its totals are the profile tab's,
// game by game, to the last bit, and its rows give the tab's nets, biggest wins and runs.

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/history_command.h"
#include "core/history/results_section.h"
#include "platform/history.h"
#include "platform/locale.h"
#include "support/money_soak.h"

namespace casino::testing {
namespace {

// Plays seeded random rounds, exports the history as JSON and checks the export against two other
// views of the same plays: the engine's totals in memory and the texts of the profile tab. Totals
// are compared directly, then nets, biggest wins and runs are rebuilt from the exported rows. The
// order matters: the history is flushed before the export reads the data folder, and the lobby's
// profile tab is opened before its texts are read.
TEST(HistoryExportSoak, TotalsEqualTheProfileTabsAfterASoak) {
    SoakOptions o;
    o.seed = 20261225;
    o.rounds = 150;
    Soak soak(o);
    const SoakReport r = soak.run();
    ASSERT_EQ(r.faultCount, 0) << fmt::format("{}", fmt::join(r.faults, "\n"));
    Harness& h = soak.harness();
    platform::History& history = h.engine().history();
    // The export is given a folder, not the engine, so plays not yet written out would be absent
    // from it.
    ASSERT_TRUE(history.flush());
    ASSERT_GT(history.count(), 50u);

    std::ostringstream out, err;
    ASSERT_EQ(app::runHistoryExport(h.dataDir().string(), "json", "", out, err), 0) << err.str();
    const nlohmann::json doc = nlohmann::json::parse(out.str());
    EXPECT_EQ(doc["plays"].size(), history.count());
    // Equal sizes and the lookup of every scene below together rule out an extra scene in the
    // export.
    EXPECT_EQ(doc["totals"]["by_scene"].size(), history.totals().size());
    for (const auto& [scene, t] : history.totals()) {
        SCOPED_TRACE(scene);
        const nlohmann::json& e = doc["totals"]["by_scene"][scene];
        EXPECT_EQ(e["plays"].get<uint64_t>(), t.plays);
        // Exact equality on doubles is meant: the amounts must survive being written as JSON text
        // and parsed again without losing a bit.
        EXPECT_EQ(e["staked"].get<double>(), t.staked);
        EXPECT_EQ(e["won"].get<double>(), t.won);
        EXPECT_EQ(e["biggest_win"].get<double>(), t.biggestWin);
    }
    h.load("Main");
    h.tap("Profile");
    const nlohmann::json& all = doc["totals"]["all"];
    EXPECT_EQ(h.textOf("StatsTotalPlays"), fmt::format("{}", all["plays"].get<uint64_t>()));
    EXPECT_EQ(h.textOf("StatsTotalStaked"), platform::Locale::f2(all["staked"].get<float>()));
    EXPECT_EQ(h.textOf("StatsTotalWon"), platform::Locale::f2(all["won"].get<float>()));

    // The results section's figures, worked out again from the export's rows alone.
    struct FromRows {
        double net = 0, biggest = 0;
        uint32_t wins = 0, losses = 0, longestWins = 0, longestLosses = 0;
        // Rows must come in the order played, since runs depend on it. A win equal to the stake
        // ends both runs. With stakes of 10 and wins of 20, 10 and 0, n is 10, 0 and -10: net 0,
        // biggest 20, longest runs 1 and 1.
        void add(double stake, double win) {
            const double n = win - stake;
            net += n;
            biggest = std::max(biggest, win);
            wins = n > 0 ? wins + 1 : 0;
            losses = n < 0 ? losses + 1 : 0;
            longestWins = std::max(longestWins, wins);
            longestLosses = std::max(longestLosses, losses);
        }
    };
    // Kept apart from the scenes because runs carry on across games: one win in each of two games
    // in a row is a run of 2 here and of 1 in each scene.
    FromRows every;
    std::map<std::string, FromRows> byScene;
    for (const nlohmann::json& row : doc["plays"]) {
        const double stake = row["stake"].get<double>(), win = row["win"].get<double>();
        every.add(stake, win);
        byScene[row["scene"].get<std::string>()].add(stake, win);
    }
    // A gain that rounds to "0.00", such as 0.004, gets no plus sign; a loss keeps the text `f2`
    // gives it.
    const auto signedF2 = [](double v) {
        const std::string t = platform::Locale::f2(static_cast<float>(v));
        return v > 0 && t != "0.00" ? "+" + t : t;
    };
    const auto* results = h.object("ProfileScroll").get<history::ResultsStats>();
    ASSERT_NE(results, nullptr);
    size_t checked = 0;
    for (size_t i = 0; i < results->games.size(); ++i) {
        const auto it = byScene.find(results->games[i].scene);
        // A game the soak never played has no rows to compare with.
        if (it == byScene.end()) continue;
        SCOPED_TRACE(it->first);
        ++checked;
        const FromRows& f = it->second;
        EXPECT_EQ(h.textOf(fmt::format("Results{}Net", i)), signedF2(f.net));
        EXPECT_EQ(h.textOf(fmt::format("Results{}Wins", i)), fmt::format("{}", f.longestWins));
        EXPECT_EQ(h.textOf(fmt::format("Results{}Losses", i)), fmt::format("{}", f.longestLosses));
        EXPECT_EQ(h.textOf(fmt::format("Stats{}Best", i)), platform::Locale::f2(static_cast<float>(f.biggest)));
    }
    // Without this count, a played scene absent from `results->games` would go unnoticed, as the
    // loop only visits listed games.
    EXPECT_EQ(checked, byScene.size()) << "every game played has its row";
    EXPECT_EQ(h.textOf("ResultsTotalNet"), signedF2(every.net));
    EXPECT_EQ(h.textOf("ResultsTotalNet"), signedF2(all["net"].get<double>()));
    EXPECT_EQ(h.textOf("ResultsTotalWins"), fmt::format("{}", every.longestWins));
    EXPECT_EQ(h.textOf("ResultsTotalLosses"), fmt::format("{}", every.longestLosses));
    EXPECT_EQ(h.textOf("StatsTotalBest"), platform::Locale::f2(all["biggest_win"].get<float>()));
}

}  // namespace
}  // namespace casino::testing
