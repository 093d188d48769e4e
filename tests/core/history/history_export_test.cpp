// The history export: every recorded play in order, its totals equal to the profile tab's,
// texts that survive a spreadsheet, and clear refusals.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/history_command.h"
#include "core/wallet/balance_memory.h"
#include "platform/history.h"
#include "platform/locale.h"
#include "support/casino_harness.h"

namespace casino {
namespace {

// Exports a play history as CSV or JSON through the command's entry point and reads the result
// back to compare it with the source. One test plays real rounds across restarts and holds the
// export against the profile tab and the history object; the others write rows directly to a
// history file, to control awkward texts and failures. The CSV is read by a small parser of its
// own that advances a shared position, so its calls must follow the order of the records, header
// first.
struct Exported {
    int code = 0;
    std::string out, err;
};

platform::PlayRecord row(int64_t time, const char* scene, double stake, double win, double balance,
                         const char* outcome) {
    platform::PlayRecord r;
    r.time = time;
    r.scene = scene;
    r.stake = stake;
    r.win = win;
    r.balance = balance;
    r.outcome = outcome;
    return r;
}

// With `file` empty the export lands in `out`; otherwise it goes to that path. The codes seen
// below are 0 for success, 1 for a failed read or write and 2 for an unknown format.
Exported exportOf(const std::string& dir, const std::string& format, const std::string& file = {}) {
    std::ostringstream out, err;
    Exported e;
    e.code = app::runHistoryExport(dir, format, file, out, err);
    e.out = out.str();
    e.err = err.str();
    return e;
}

/// Splits one CSV record, undoing the quoting; `pos` moves past it.
std::vector<std::string> csvRecord(const std::string& text, size_t& pos) {
    // Starts with one empty field so that back() is valid from the first character on.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (quoted) {
            // Inside quotes a doubled quote stands for one, and the extra step skips its second
            // half: `"a ""b"""` reads as `a "b"`. A single quote closes the field. Commas and line
            // breaks before that are plain text.
            if (c == '"' && pos + 1 < text.size() && text[pos + 1] == '"') fields.back() += '"', ++pos;
            else if (c == '"') quoted = false;
            else fields.back() += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else if (c == '\n') {
            // break skips the loop's own increment, so the line end is stepped over here;
            // otherwise the next call would return an empty record.
            ++pos;
            break;
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

class HistoryExport : public testing::CasinoTest {
protected:
    /// Plays rounds of coin flip (taken after one call) and crash (taken at once) until
    /// `n` more plays have settled.
    void playRounds(int n) {
        for (int i = 0; i < n; ++i) {
            const uint64_t before = engine().history().count();
            // Starts with coin flip on each call, so 6 rounds give three of each game and 5 give
            // three coin flips and two crashes.
            if (i % 2 == 0) {
                h().load("Chests");
                h().tap("PlayBig");
                h().tap("HeadsB");
                h().wait(1.1);
                // A wrong call settles the round by itself, and then there is nothing left to
                // take.
                if (engine().history().count() == before) h().tap("take");
            } else {
                h().load("Crash");
                h().tap("PlayBig");
                h().wait(0.3);
                h().tap("take");
            }
            // Waits up to 25 s of game time for the settlement, in half-second steps.
            for (int k = 0; k < 50 && engine().history().count() == before; ++k) h().wait(0.5);
            // A failed ASSERT leaves only this helper and not the calling test, which is why the
            // test checks the total count itself.
            ASSERT_GT(engine().history().count(), before) << "round " << i << " never settled";
        }
    }
};

TEST_F(HistoryExport, TotalsEqualTheProfileTabsAndEveryPlayIsThereInOrder) {
    testing::PersistentDir dir;
    restartOn(dir);
    BalanceMemory::shared.balance = 1000;
    h().ads().interstitialLoaded = false;
    playRounds(6);
    restartOn(dir);  // the first plays come back from the file; the next wait in memory at first
    // The restart brings a new harness, so the ad setting and the balance have to be set again.
    h().ads().interstitialLoaded = false;
    BalanceMemory::shared.balance = 1000;
    playRounds(5);
    restartOn(dir);
    h().load("Main");
    h().tap("Profile");
    const platform::History& history = engine().history();
    ASSERT_EQ(history.count(), 11u);

    const Exported j = exportOf(dir.str(), "json");
    ASSERT_EQ(j.code, 0) << j.err;
    const nlohmann::json doc = nlohmann::json::parse(j.out);
    ASSERT_EQ(doc["plays"].size(), 11u);
    const nlohmann::json& all = doc["totals"]["all"];
    EXPECT_EQ(h().textOf("StatsTotalPlays"), fmt::format("{}", all["plays"].get<uint64_t>()));
    // Read as float because the tab's text is made from one; formatting the double could round
    // differently.
    EXPECT_EQ(h().textOf("StatsTotalStaked"), platform::Locale::f2(all["staked"].get<float>()));
    EXPECT_EQ(h().textOf("StatsTotalWon"), platform::Locale::f2(all["won"].get<float>()));
    for (const auto& [scene, t] : history.totals()) {
        SCOPED_TRACE(scene);
        const nlohmann::json& e = doc["totals"]["by_scene"][scene];
        EXPECT_EQ(e["plays"].get<uint64_t>(), t.plays);
        EXPECT_EQ(e["staked"].get<double>(), t.staked);
        EXPECT_EQ(e["won"].get<double>(), t.won);
        EXPECT_EQ(e["biggest_win"].get<double>(), t.biggestWin);
    }
    // Oldest first, as the history keeps them (the profile list shows them newest first).
    ASSERT_EQ(history.recentCount(), 11u);
    for (size_t i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        const platform::PlayRecord& p = history.recent(i);
        const nlohmann::json& row = doc["plays"][i];
        EXPECT_EQ(row["play"], i + 1);
        EXPECT_EQ(row["scene"], p.scene);
        EXPECT_EQ(row["outcome"], p.outcome);
        EXPECT_EQ(row["time_ms"].get<int64_t>(), p.time);
        EXPECT_EQ(row["balance"].get<double>(), p.balance);
        // Uses the same subtraction on the same doubles, so exact equality can be asked for.
        EXPECT_EQ(row["net"].get<double>(), p.win - p.stake);
    }

    // The CSV's rows sum to the same totals.
    const Exported c = exportOf(dir.str(), "csv");
    ASSERT_EQ(c.code, 0) << c.err;
    size_t pos = 0;
    EXPECT_EQ(csvRecord(c.out, pos)[0], "play");
    double staked = 0, won = 0;
    int rows = 0;
    while (pos < c.out.size()) {
        const auto f = csvRecord(c.out, pos);
        ASSERT_EQ(f.size(), 9u);
        staked += std::stod(f[4]);
        won += std::stod(f[5]);
        ++rows;
    }
    EXPECT_EQ(rows, 11);
    // Exact on purpose: an amount that lost digits on its way through the text could not hide
    // behind a tolerance.
    EXPECT_EQ(staked, all["staked"].get<double>());
    EXPECT_EQ(won, all["won"].get<double>());
}

TEST(HistoryExportFile, TextsAndAmountsComeBackAsRecordedWithTheWaitingPlaysLast) {
    testing::PersistentDir dir;
    const std::string path = (std::filesystem::path(dir.str()) / "history.db").string();
    {
        platform::History h(path, nullptr);
        h.record(row(1'700'000'000'123, "Crash", 10, 19.4, 1009.4, "cashed out at x1.94, \"late\""));
        h.record(row(1'700'000'001'000, "Mines", 0.1, 0, 1009.3, "bomb\non line two"));
        // Puts the first two plays in the file and leaves the third waiting, so forEachPlay has to
        // join both sources in order.
        ASSERT_TRUE(h.flush());
        h.record(row(1'700'000'002'000, "Chests", 10, 0, 999.3, "wrong"));
        std::vector<std::string> seen;
        ASSERT_TRUE(h.forEachPlay([&](const platform::PlayRecord& p) { seen.push_back(p.scene); }));
        EXPECT_EQ(seen, (std::vector<std::string>{"Crash", "Mines", "Chests"})) << "the waiting play is in, last";
    }
    const Exported c = exportOf(dir.str(), "csv");
    ASSERT_EQ(c.code, 0) << c.err;
    size_t pos = 0;
    csvRecord(c.out, pos);
    const auto first = csvRecord(c.out, pos);
    EXPECT_EQ(first[2], "2023-11-14T22:13:20.123Z");
    EXPECT_EQ(first[8], "cashed out at x1.94, \"late\"");
    // In binary 19.4 - 10 comes out one step below 9.4, so comparing with a written 9.4 would
    // fail.
    EXPECT_EQ(std::stod(first[6]), 19.4 - 10);
    const auto second = csvRecord(c.out, pos);
    EXPECT_EQ(second[4], "0.1") << "amounts in their shortest exact form";
    EXPECT_EQ(second[8], "bomb\non line two");
    EXPECT_EQ(csvRecord(c.out, pos)[3], "Chests");
    // Nothing may follow the third play.
    EXPECT_EQ(pos, c.out.size());

    const std::string file = (std::filesystem::path(dir.str()) / "out.json").string();
    ASSERT_EQ(exportOf(dir.str(), "json", file).code, 0);
    std::ifstream in(file);
    const nlohmann::json doc = nlohmann::json::parse(in);
    EXPECT_EQ(doc["totals"]["all"]["plays"], 3);
    EXPECT_EQ(doc["totals"]["by_scene"]["Crash"]["biggest_win"], 19.4);
}

TEST(HistoryExportFile, RefusesWhatItCannotExport) {
    testing::PersistentDir dir;
    const Exported none = exportOf(dir.str(), "csv");
    EXPECT_EQ(none.code, 1);
    EXPECT_NE(none.err.find("no play history in"), std::string::npos) << none.err;
    // Opening a history creates its file, so the command has to look for one before opening it.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.str()) / "history.db")) << "nothing made";
    EXPECT_EQ(exportOf(dir.str() + "/missing", "json").code, 1);
    // The folder still has no history, yet the code is 2 and not 1: the format is judged first.
    EXPECT_EQ(exportOf(dir.str(), "xml").code, 2);
    {
        // From here on a readable history exists, so the two refusals below can only come from the
        // output side.
        platform::History h((std::filesystem::path(dir.str()) / "history.db").string(), nullptr);
        h.record(row(1, "Crash", 1, 0, 0, "x"));
    }
    // This Linux device opens normally and refuses the data as if the disk were full, so the error
    // shows only once the output is really written out.
    const Exported full = exportOf(dir.str(), "csv", "/dev/full");
    EXPECT_EQ(full.code, 1) << "a write that fails is not a success";
    EXPECT_EQ(exportOf(dir.str(), "csv", dir.str() + "/no/such/folder/out.csv").code, 1);
}

}  // namespace
}  // namespace casino
