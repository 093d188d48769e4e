// The play history: what reaches the file and when, what comes back at the next start, and
// what happens when the file is damaged, locked or edited by hand. Every failure path checks
// that no recorded play is lost.

#include "platform/history.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/log.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Exercises History against a real SQLite file, mostly by letting one instance record plays,
// ending its scope so that it writes and closes, and reading the result through a second instance
// on the same path. The fixture supplies a private directory, the database path and one log shared
// by the instances of a test. Some tests reach around History, changing or locking the file
// through their own SQLite connection or filling it with garbage, then check that counts and
// totals still hold. The last test needs no file at all.
PlayRecord play(std::string scene, double stake, double win, double balance, int64_t time = 1000) {
    PlayRecord r;
    r.time = time;
    r.scene = std::move(scene);
    r.stake = stake;
    r.win = win;
    r.balance = balance;
    r.outcome = "outcome";
    return r;
}

// A directory per test lets setAside() count renamed files without meeting those of another test.
// The log outlives each History in a test, so its lines add up until clear() is called.
class HistoryFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "history-test-XXXXXX").string();
        // mkdtemp replaces the X's in the string itself, so it needs a writable buffer, and dir_
        // is read from it afterwards.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        path_ = (dir_ / "history.db").string();
        log_.echo = false;
    }
    void TearDown() override {
        // With an error code, a directory that can't be removed does not throw out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    /// Runs SQL on the file through a connection of its own.
    void sql(const std::string& statement) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        const int rc = sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &err);
        // The message belongs to SQLite and is copied before it is freed. The result is checked
        // only after the close, because a failing ASSERT returns at once and would leave the
        // connection open.
        const std::string msg = err ? err : "";
        sqlite3_free(err);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << msg;
    }

    // Write-ahead logs are left out, so a database moved together with its log counts as one file.
    std::vector<fs::path> setAside() const {
        std::vector<fs::path> out;
        for (const auto& f : fs::directory_iterator(dir_))
            if (f.path().filename().string().find(".corrupt-") != std::string::npos &&
                f.path().extension() != ".db-wal")
                out.push_back(f.path());
        return out;
    }

    fs::path dir_;
    std::string path_;
    Log log_;
};

TEST_F(HistoryFile, PlaysTotalsAndTheLatestRowsComeBackAtTheNextStart) {
    {
        History h(path_, &log_);
        h.record(play("Crash", 10, 25, 115, 1));
        h.record(play("Mines", 5, 0, 110, 2));
        h.record(play("Crash", 10, 0, 100, 3));
    }
    // Nothing called flush() above, so these figures also show that destroying a History writes
    // the waiting plays. Crash has two plays, 10 + 10 staked and 25 + 0 won.
    History h(path_, &log_);
    EXPECT_EQ(h.count(), 3u);
    ASSERT_EQ(h.totals().size(), 2u);
    const PlayTotals& crash = h.totals().at("Crash");
    EXPECT_EQ(crash.plays, 2u);
    EXPECT_EQ(crash.staked, 20);
    EXPECT_EQ(crash.won, 25);
    EXPECT_EQ(crash.biggestWin, 25);
    EXPECT_EQ(h.totals().at("Mines").plays, 1u);
    ASSERT_EQ(h.recentCount(), 3u);
    EXPECT_EQ(h.recent(0).time, 1) << "oldest first";
    EXPECT_EQ(h.recent(2).scene, "Crash");
    EXPECT_EQ(h.recent(2).balance, 100);
    EXPECT_EQ(h.recent(1).outcome, "outcome");
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(HistoryFile, PlaysWaitInMemoryAndAQuarterSecondLaterGoInOneTransaction) {
    History h(path_, &log_);
    // diskWrites() counts batches, not plays: these 30 end up as a single write.
    for (int i = 0; i < 30; ++i) h.record(play("Crash", 1, 0, 0));
    EXPECT_EQ(h.diskWrites(), 0u);
    EXPECT_EQ(h.pending(), 30u);
    h.tick(0.1);
    EXPECT_EQ(h.diskWrites(), 0u) << "too soon after start";
    // Time comes only from the argument, so the test never sleeps. 0.1 s is under the quarter
    // second, and this step passes it.
    h.tick(0.3);
    EXPECT_EQ(h.diskWrites(), 1u);
    EXPECT_EQ(h.pending(), 0u);
    h.tick(1.0);
    EXPECT_EQ(h.diskWrites(), 1u) << "nothing waiting, nothing written";
}

TEST_F(HistoryFile, FlushedPlaysSurviveAProcessThatDiesWithoutCleanup) {
    // The fork comes before this test opens any History, since a SQLite connection must not be
    // carried into a child process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log quiet;
        quiet.echo = false;
        auto* h = new History(path_, &quiet);  // never destroyed: no close, no checkpoint
        h->record(play("Crash", 10, 20, 110));
        h->flush();
        h->record(play("Crash", 10, 0, 100));  // not flushed, lost with the process
        // _exit runs no destructors or exit handlers, which stands in for a crash and also keeps
        // the child from going on into the remaining tests.
        _exit(0);
    }
    int status = 0;
    // Waiting for the child makes sure that it is gone before the file is opened here.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    History h(path_, &log_);
    EXPECT_EQ(h.count(), 1u);
    EXPECT_EQ(h.totals().at("Crash").won, 20);
}

TEST_F(HistoryFile, TheLatestTwoHundredStayInOrderAcrossTheRingAndARestart) {
    {
        History h(path_, &log_);
        // Time and balance both carry the index, so order can be read from them. Of 0 to 249 the
        // last 200 stay, which makes 50 the oldest.
        for (int i = 0; i < 250; ++i) h.record(play("Tower", 1, 0, i, i));
        ASSERT_EQ(h.recentCount(), History::kRecentKept);
        EXPECT_EQ(h.recent(0).time, 50);
        EXPECT_EQ(h.recent(History::kRecentKept - 1).time, 249);
    }
    // The full count is still 250 after the restart: the limit applies to the recent rows, not to
    // what is stored.
    History h(path_, &log_);
    EXPECT_EQ(h.count(), 250u);
    ASSERT_EQ(h.recentCount(), History::kRecentKept);
    EXPECT_EQ(h.recent(0).time, 50);
    EXPECT_EQ(h.recent(History::kRecentKept - 1).time, 249);
}

TEST_F(HistoryFile, ClearEmptiesTheFileAndPlaysAfterItAreKept) {
    {
        History h(path_, &log_);
        h.record(play("Crash", 10, 0, 90));
        ASSERT_TRUE(h.flush());
        h.record(play("Crash", 10, 0, 80));  // waiting when the clear comes: goes with it
        h.clear();
        EXPECT_EQ(h.count(), 0u);
        EXPECT_TRUE(h.totals().empty());
        EXPECT_EQ(h.recentCount(), 0u);
        h.record(play("Mines", 3, 6, 83));
    }
    // A count of 1 shows that the clear reached the file too; otherwise the flushed Crash play
    // would be back.
    History h(path_, &log_);
    EXPECT_EQ(h.count(), 1u);
    ASSERT_EQ(h.totals().size(), 1u);
    EXPECT_EQ(h.totals().at("Mines").won, 6);
}

TEST_F(HistoryFile, DamagedFileIsSetAsideWithALogLineAndAFreshHistoryStarts) {
    const std::string garbage(5000, 'G');
    // The temporary stream closes at the end of this statement, so all 5000 bytes are on disk
    // before History opens the file.
    std::ofstream(path_, std::ios::binary) << garbage;
    {
        History h(path_, &log_);
        EXPECT_EQ(h.count(), 0u);
        EXPECT_TRUE(log_.contains("set aside"));
        EXPECT_TRUE(h.writable());
        h.record(play("Crash", 10, 0, 90));
    }
    const auto aside = setAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fs::file_size(aside[0]), garbage.size()) << "the damaged file is kept as it was";
    // The play recorded after the damage was found went to the new file under the old path.
    EXPECT_EQ(History(path_, &log_).count(), 1u);
}

// Moving the file is a write too: a second copy leaves the damage to the copy that owns it.
TEST_F(HistoryFile, SecondCopyLeavesADamagedFileWhereItIs) {
    const std::string garbage(5000, 'G');
    std::ofstream(path_, std::ios::binary) << garbage;
    {
        History h(path_, &log_, /*readOnly=*/true);
        h.record(play("Crash", 10, 0, 90));
        // The count comes from memory, as the file can't be read and may not be replaced.
        EXPECT_EQ(h.count(), 1u) << "the run's own plays are shown";
    }
    EXPECT_TRUE(setAside().empty());
    EXPECT_EQ(fs::file_size(path_), garbage.size());
}

TEST_F(HistoryFile, TablesTheGameCannotWriteAreSetAsideLikeADamagedFile) {
    // Readable, but the totals have no key on the scene, so the game's writes do not fit
    // them: the second write used to run a statement that was never made, and crashed.
    sql("CREATE TABLE plays(id INTEGER PRIMARY KEY, time INTEGER NOT NULL, scene TEXT NOT NULL, stake REAL NOT NULL, "
        "win REAL NOT NULL, balance REAL NOT NULL, outcome TEXT NOT NULL);"
        "CREATE TABLE totals(scene TEXT NOT NULL, plays INTEGER NOT NULL, staked REAL NOT NULL, won REAL NOT NULL, "
        "biggest REAL NOT NULL)");
    {
        History h(path_, &log_);
        h.record(play("Crash", 10, 0, 90));
        EXPECT_TRUE(h.flush());
        h.record(play("Crash", 5, 15, 100));
        EXPECT_TRUE(h.flush());
        EXPECT_TRUE(log_.contains("set aside"));
    }
    // Exactly one file: the tables made in its place accept both writes and are not set aside in
    // turn.
    EXPECT_EQ(setAside().size(), 1u);
    const History again(path_, &log_);
    EXPECT_EQ(again.count(), 2u) << "no play was lost to the unusable file";
    EXPECT_EQ(again.totals().at("Crash").won, 15);
}

TEST_F(HistoryFile, SecondCopyHoldingTheLockDelaysTheBatchWithoutLosingIt) {
    { History h(path_, &log_); }  // the tables exist
    // With the tables already made, the lock below is met by the batch and not by the set-up of
    // the file.
    History h(path_, &log_);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock straight away, without changing anything, and holds it
    // until the COMMIT.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    h.record(play("Crash", 10, 30, 120));
    EXPECT_FALSE(h.flush());
    EXPECT_FALSE(h.flush());
    // Still one after two failed attempts: a batch that fails is neither dropped nor queued twice.
    EXPECT_EQ(h.pending(), 1u);
    size_t warnings = 0;
    for (const LogLine& l : log_.lines()) warnings += l.level == LogLevel::Warning ? 1 : 0;
    EXPECT_EQ(warnings, 1u) << "one warning for a run of failures";
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(h.flush());
    EXPECT_EQ(h.pending(), 0u);
    EXPECT_EQ(History(path_, &log_).totals().at("Crash").won, 30);
}

TEST_F(HistoryFile, TotalsThatDisagreeWithThePlaysAreRecountedFromThem) {
    {
        History h(path_, &log_);
        h.record(play("Crash", 10, 25, 115));
        h.record(play("Crash", 4, 0, 111));
    }
    // Only the play count and the winnings are changed, to 99 and 0, while the plays table still
    // holds both rows. The recount must give 2 plays, 10 + 4 = 14 staked and 25 won.
    sql("UPDATE totals SET plays = 99, won = 0");
    {
        History h(path_, &log_);
        EXPECT_TRUE(log_.contains("recounted"));
        const PlayTotals& t = h.totals().at("Crash");
        EXPECT_EQ(t.plays, 2u);
        EXPECT_EQ(t.staked, 14);
        EXPECT_EQ(t.won, 25);
        EXPECT_EQ(t.biggestWin, 25);
    }
    // The log still holds the line from the recount above, which would hide whether the next start
    // recounts again.
    log_.clear();
    History h(path_, &log_);
    EXPECT_FALSE(log_.contains("recounted")) << "the recount was stored";
}

TEST(HistoryMemory, KeepsFiguresWithoutAFile) {
    History h;
    h.record(play("Crash", 10, 25, 115));
    // With no file, flush() still reports success and empties the queue, so callers need no
    // special case.
    EXPECT_TRUE(h.flush());
    EXPECT_EQ(h.pending(), 0u);
    EXPECT_EQ(h.count(), 1u);
    EXPECT_EQ(h.totals().at("Crash").biggestWin, 25);
}

}  // namespace
