// The history export after random play in every scene: its totals are the profile tab's,
// game by game, to the last bit.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/history_command.h"
#include "platform/history.h"
#include "platform/locale.h"
#include "support/money_soak.h"

namespace casino::testing {
namespace {

TEST(HistoryExportSoak, TotalsEqualTheProfileTabsAfterASoak) {
    SoakOptions o;
    o.seed = 20261225;
    o.rounds = 150;
    Soak soak(o);
    const SoakReport r = soak.run();
    ASSERT_EQ(r.faultCount, 0);
    Harness& h = soak.harness();
    platform::History& history = h.engine().history();
    ASSERT_TRUE(history.flush());
    ASSERT_GT(history.count(), 50u);

    std::ostringstream out, err;
    ASSERT_EQ(app::runHistoryExport(h.dataDir().string(), "json", "", out, err), 0) << err.str();
    const nlohmann::json doc = nlohmann::json::parse(out.str());
    EXPECT_EQ(doc["plays"].size(), history.count());
    EXPECT_EQ(doc["totals"]["by_scene"].size(), history.totals().size());
    for (const auto& [scene, t] : history.totals()) {
        SCOPED_TRACE(scene);
        const nlohmann::json& e = doc["totals"]["by_scene"][scene];
        EXPECT_EQ(e["plays"].get<uint64_t>(), t.plays);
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
}

}  // namespace
}  // namespace casino::testing
