// The preferences store: what reaches the file, when, and what happens when the file is not
// what it should be. The balance lives here, so every failure path checks that it survives.

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/log.h"
#include "platform/prefs.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Each test works on prefs.db in a temporary folder of its own. One log is shared by all the
// stores a test opens, so counts of its lines add up until the test clears it.
class PrefsFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        // mkdtemp replaces the X's in the string itself, so the folder's name can be copied only
        // after the call.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        path_ = (dir_ / "prefs.db").string();
        log_.echo = false;
    }
    void TearDown() override {
        std::error_code ec;
        // Rights come back before the removal, the folder's first, because listing it and deleting
        // from it depend on them. The error_code forms do not throw, so a folder already gone is
        // no problem.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        for (const auto& f : fs::recursive_directory_iterator(dir_, ec)) {
            fs::permissions(f.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
        fs::remove_all(dir_, ec);
    }

    /// Runs SQL on the file through a connection of its own (another copy of the game).
    void sql(const std::string& statement) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        const int rc = sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &err);
        // The message is copied and the connection closed before the check, because a failing
        // ASSERT returns from the function at that point.
        const std::string msg = err ? err : "";
        sqlite3_free(err);
        sqlite3_close(db);
        // A failure here ends only this helper; the calling test runs on with the failure
        // recorded.
        ASSERT_EQ(rc, SQLITE_OK) << msg;
    }

    /// A store holding Balance = 100, locked by an older copy without WAL: until the returned
    /// connection commits and closes, even reading has to wait.
    sqlite3* locked_store_with_balance() const {
        sql("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
            "INSERT INTO prefs VALUES('Balance', 1, 100.0)");
        sqlite3* other = nullptr;
        EXPECT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
        // The update writes the value already there, so the data stays the same. In exclusive
        // locking mode the lock outlasts the commit and goes only when the connection closes.
        EXPECT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET kind = 1",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // The caller owns the connection and must hand it to unlock(). EXPECT is used above
        // because ASSERT cannot be used in a function that returns a value, so the caller has to
        // check for failure itself.
        return other;
    }
    static void unlock(sqlite3* other) {
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }

    void write_bytes(const std::string& bytes) const {
        // The stream is a temporary: it closes at the end of the statement, so the bytes are in
        // the file when the function returns.
        std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes;
    }
    // Reads raw bytes; a file that cannot be opened gives an empty string.
    static std::string read_bytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::vector<fs::path> set_aside_files() const {
        std::vector<fs::path> out;
        for (const auto& f : fs::directory_iterator(dir_)) {
            const std::string name = f.path().filename().string();
            // rfind with position 0 is a prefix test. The -wal and -shm companions are left out so
            // that one damaged store counts as one file.
            if (name.rfind("prefs.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos) {
                out.push_back(f.path());
            }
        }
        return out;
    }

    size_t count(LogLevel level) const {
        size_t n = 0;
        for (const auto& l : log_.lines()) n += l.level == level;
        return n;
    }

    fs::path dir_;
    std::string path_;
    Log log_;
};

// Compared as bits because == calls a NaN unequal to itself and -0.0 equal to 0.0.
uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

}  // namespace

TEST(PrefsMemory, WritingTheHeldValueMarksNothingDirty) {
    Prefs p;
    p.setFloat("Balance", 100.0f);
    p.setInt("lvl", 3);
    p.setString("LastClickTime", "5248820354427387904");
    EXPECT_EQ(p.dirtyCount(), 3u);
    // With no file behind it, a save still succeeds and clears the dirty marks.
    EXPECT_TRUE(p.save());
    EXPECT_EQ(p.dirtyCount(), 0u);

    p.setFloat("Balance", 100.0f);
    p.setInt("lvl", 3);
    p.setString("LastClickTime", "5248820354427387904");
    EXPECT_EQ(p.dirtyCount(), 0u);

    p.setFloat("Balance", -0.0f);
    p.setFloat("Balance", 0.0f);  // a different float, though equal as a number
    p.setFloat("Balance", 0.0f);
    // Dirty counts keys and not writes: three writes to Balance make one.
    EXPECT_EQ(p.dirtyCount(), 1u);
    EXPECT_EQ(p.diskWrites(), 0u) << "an in-memory store never writes";
}

TEST(PrefsMemory, ReadsAreTypedAndFallBack) {
    Prefs p;
    p.setInt("k", 7);
    EXPECT_EQ(p.getInt("k"), 7);
    EXPECT_EQ(p.getFloat("k", 1.5f), 1.5f) << "an int is not read as a float";
    // The new type replaces the old one under the same key, so the int read now gets its fallback.
    p.setFloat("k", 2.5f);
    EXPECT_EQ(p.getInt("k", -1), -1);
    EXPECT_EQ(p.getFloat("k"), 2.5f);
    EXPECT_EQ(p.getString("missing", "none"), "none");
    p.deleteKey("k");
    EXPECT_FALSE(p.hasKey("k"));
    EXPECT_EQ(p.getFloat("k", 9.0f), 9.0f);
    p.setInt("k", 1);
    EXPECT_TRUE(p.hasKey("k")) << "a deleted key can be written again";
    p.setString("a", "x");
    p.deleteAll();
    EXPECT_TRUE(p.all().empty());
}

TEST_F(PrefsFile, ValuesRoundTripAndFloatsStayBitIdentical) {
    const float floats[] = {0.1f,
                            -0.0f,
                            1234.5f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::bit_cast<float>(0x7fc01234u)};  // a NaN with a payload
    {
        Prefs p(path_, &log_);
        for (size_t i = 0; i < std::size(floats); ++i) p.setFloat(fmt::format("f{}", i), floats[i]);
        p.setInt("min", std::numeric_limits<int32_t>::min());
        // The explicit length of 17 carries the string past its NUL byte; without it the string
        // would end there, after 14 bytes.
        p.setString("text", std::string("multi\nline \xD0\xB9 \0 zero", 17));
        p.setString("empty", "");
        EXPECT_TRUE(p.save());
        // Eleven keys went out in one save, and that counts as one write.
        EXPECT_EQ(p.diskWrites(), 1u);
    }
    Prefs q(path_, &log_);
    for (size_t i = 0; i < std::size(floats); ++i) {
        SCOPED_TRACE(i);
        // Checked first because a missing key would otherwise show only as a fallback value.
        ASSERT_TRUE(q.hasKey(fmt::format("f{}", i)));
        EXPECT_EQ(bits(q.getFloat(fmt::format("f{}", i))), bits(floats[i]));
    }
    EXPECT_EQ(q.getInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(q.getString("text"), std::string("multi\nline \xD0\xB9 \0 zero", 17));
    // An empty string is a stored value and not the same as a missing key.
    EXPECT_TRUE(q.hasKey("empty"));
    EXPECT_EQ(log_.lines().size(), 0u);
}

TEST_F(PrefsFile, MissingFolderIsCreated) {
    // Neither a nor b exists yet, so the store has two levels of folders to make.
    path_ = (dir_ / "a" / "b" / "prefs.db").string();
    {
        Prefs p(path_, &log_);
        EXPECT_TRUE(p.writable());
        p.setFloat("Balance", 42.0f);
    }  // the destructor saves
    EXPECT_TRUE(fs::exists(path_));
    EXPECT_EQ(Prefs(path_, &log_).getFloat("Balance"), 42.0f);
}

TEST_F(PrefsFile, DeletionsReachTheFile) {
    // The junk row holds text where a float belongs, so the store skips it on loading and never
    // has it in memory.
    sql("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
        "INSERT INTO prefs VALUES('junk', 1, 'not a float')");
    {
        Prefs p(path_, &log_);
        p.setInt("a", 1);
        p.setInt("b", 2);
        // Saved once before the deletion, so that there is a row in the file for the second save
        // to remove.
        ASSERT_TRUE(p.save());
        p.deleteKey("a");
        ASSERT_TRUE(p.save());
    }
    {
        Prefs p(path_, &log_);
        EXPECT_FALSE(p.hasKey("a"));
        EXPECT_EQ(p.getInt("b"), 2);
        p.deleteAll();
        p.setInt("c", 3);  // written after the wipe, so it stays
    }
    Prefs p(path_, &log_);
    ASSERT_EQ(p.all().size(), 1u);
    EXPECT_EQ(p.getInt("c"), 3);
    // The openings before the wipe warned about the junk row; without clearing, those lines would
    // fail the check below.
    log_.clear();
    Prefs again(path_, &log_);
    EXPECT_FALSE(log_.contains("junk")) << "deleteAll also removed the row that was never loaded";
}

TEST_F(PrefsFile, AutomaticSaveWaitsAQuarterSecondAndOnlyForChanges) {
    Prefs p(path_, &log_);
    p.tick(10.0);
    EXPECT_EQ(p.diskWrites(), 0u) << "nothing changed, nothing written";

    p.setFloat("Balance", 1.0f);
    // The first change is written at once, at the same time as the idle tick before it: a tick
    // that writes nothing starts no wait.
    p.tick(10.0);
    EXPECT_EQ(p.diskWrites(), 1u);
    for (int frame = 1; frame <= 14; ++frame) {  // 14 frames of 1/60 s: under 250 ms
        p.setFloat("Balance", 1.0f + static_cast<float>(frame));
        p.tick(10.0 + frame / 60.0);
    }
    EXPECT_EQ(p.diskWrites(), 1u);
    // 15/60 s is exactly 0.25 s after the last write, so the limit itself is already enough.
    p.tick(10.0 + 15 / 60.0);
    EXPECT_EQ(p.diskWrites(), 2u);
    EXPECT_EQ(p.dirtyCount(), 0u);
    // The last of the 14 frames set 1 + 14 = 15; the values between were never written on their
    // own.
    EXPECT_EQ(Prefs(path_, &log_).getFloat("Balance"), 15.0f);
}

TEST_F(PrefsFile, SavedBalanceSurvivesAProcessThatDiesWithoutCleanup) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log quiet;
        quiet.echo = false;
        auto* p = new Prefs(path_, &quiet);  // never destroyed: no close, no checkpoint
        p->setFloat("Balance", 777.25f);
        p->save();
        p->setFloat("Balance", 1.0f);  // unsaved, lost with the process
        // _exit skips the store's destructor, which would have saved the 1.0. It also keeps the
        // child from running this fixture's TearDown and deleting the folder under the parent.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(Prefs(path_, &log_).getFloat("Balance"), 777.25f);
}

TEST_F(PrefsFile, ReadOnlyFileLoadsAndKeepsWritesInMemory) {
    {
        Prefs p(path_, &log_);
        p.setFloat("Balance", 500.0f);
    }
    // Only the file loses its write permission, and only after the first store has closed and
    // saved its 500.
    ASSERT_EQ(::chmod(path_.c_str(), 0444), 0);
    const std::string before = read_bytes(path_);
    {
        Prefs p(path_, &log_);
        EXPECT_EQ(p.getFloat("Balance"), 500.0f);
        EXPECT_FALSE(p.writable());
        p.setFloat("Balance", 650.0f);
        EXPECT_EQ(p.getFloat("Balance"), 650.0f);
        EXPECT_FALSE(p.save());
        EXPECT_FALSE(p.save());
        // Two saves and a due tick are three chances to write, which the single warning below has
        // to cover.
        p.tick(100.0);
        EXPECT_EQ(p.dirtyCount(), 1u) << "the change is kept for a later chance";
        EXPECT_EQ(count(LogLevel::Warning), 1u) << "one warning, not one per save";
        EXPECT_EQ(count(LogLevel::Error), 0u);
    }
    EXPECT_EQ(read_bytes(path_), before);
    EXPECT_TRUE(set_aside_files().empty());
}

TEST_F(PrefsFile, SecondCopyHoldingTheLockDelaysSavesWithoutLosingAnything) {
    {
        Prefs p(path_, &log_);
        p.setFloat("Balance", 100.0f);
        p.setInt("lvl", 4);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // An immediate transaction shuts out other writers but not readers, and its change to lvl is
    // uncommitted, so a store opened now must still read 4.
    ASSERT_EQ(
        sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE prefs SET value = 1 WHERE key = 'lvl'", nullptr, nullptr, nullptr),
        SQLITE_OK);
    {
        Prefs p(path_, &log_);
        EXPECT_EQ(p.getFloat("Balance"), 100.0f) << "the game starts with what was committed";
        EXPECT_EQ(p.getInt("lvl"), 4);
        p.setFloat("Balance", 250.0f);
        // The failed save keeps both the value and its dirty mark, which is what the retry after
        // the rollback depends on.
        EXPECT_FALSE(p.save());
        EXPECT_TRUE(log_.contains("could not be saved"));
        EXPECT_EQ(p.dirtyCount(), 1u);
        EXPECT_EQ(p.getFloat("Balance"), 250.0f);

        ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_TRUE(p.save()) << "the next save retries";
        EXPECT_EQ(p.dirtyCount(), 0u);
    }
    sqlite3_close(other);
    EXPECT_EQ(Prefs(path_, &log_).getFloat("Balance"), 250.0f);
}

// What memory holds while the file could not be read was made without the file's values;
// none of it may reach the file, and reading the file at last brings the file's values back.
TEST_F(PrefsFile, FileUnreadableAtStartIsNeverWrittenAndAReloadBringsItsValues) {
    sqlite3* other = locked_store_with_balance();
    // The helper can only record a failure; without the lock the rest of the test would mean
    // nothing.
    ASSERT_FALSE(HasFailure());
    // A short lock wait, so that opening and reloading against the held lock give up quickly.
    Prefs p(path_, &log_, {.lockWaitMs = 50});
    EXPECT_TRUE(log_.contains("could not be read"));
    EXPECT_FALSE(p.loaded());
    EXPECT_FALSE(p.hasKey("Balance"));
    p.setFloat("Balance", 1000.0f);  // what a first-run grant would have made
    p.setInt("lvl", 7);
    // A wipe made in memory is the most dangerous change of all: written out later, it would erase
    // the Balance that was never read.
    p.deleteAll();
    p.setInt("lvl", 7);
    EXPECT_FALSE(p.save());
    EXPECT_FALSE(p.reload()) << "still locked";
    EXPECT_EQ(p.getInt("lvl"), 7) << "play goes on in memory";

    unlock(other);
    // The lock is gone now, yet neither the tick nor the save may write, since memory still knows
    // nothing of the file's 100.
    p.tick(100.0);
    EXPECT_FALSE(p.save()) << "only a read lets saves resume";
    EXPECT_EQ(Prefs(path_, &log_).getFloat("Balance"), 100.0f);

    // The reload throws away what was made in memory: Balance goes from nothing to 100 and lvl
    // disappears.
    EXPECT_TRUE(p.reload());
    EXPECT_EQ(p.getFloat("Balance"), 100.0f);
    EXPECT_FALSE(p.hasKey("lvl"));
    p.setInt("lvl", 3);
    EXPECT_TRUE(p.save());
    Prefs again(path_, &log_);
    EXPECT_EQ(again.getFloat("Balance"), 100.0f);
    EXPECT_EQ(again.getInt("lvl"), 3);
}

TEST_F(PrefsFile, DamagedFileIsSetAsideAndAFreshStoreStarts) {
    // A real store, then cut in half: its header promises pages that are gone.
    std::string truncated;
    {
        Prefs p(path_, &log_);
        // About 60,000 bytes of values, enough to fill many pages, so that cutting the file in
        // half loses some of them.
        for (int i = 0; i < 300; ++i) p.setString("key" + std::to_string(i), std::string(200, 'x'));
    }
    // Read only after the store has closed, so that its contents are in the main file.
    truncated = read_bytes(path_);
    truncated.resize(truncated.size() / 2);
    // The length of 16 includes the closing NUL, which is part of SQLite's file signature. What
    // follows makes no valid header.
    std::string header_only("SQLite format 3\0", 16);
    header_only += std::string(200, '\x7f');

    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"garbage", std::string(5000, 'G')},
        {"truncated", truncated},
        {"bad header", header_only},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder; a file set aside by the case before would spoil
        // the count of one.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        write_bytes(c.bytes);
        log_.clear();
        {
            Prefs p(path_, &log_);
            EXPECT_TRUE(p.all().empty());
            EXPECT_EQ(count(LogLevel::Error), 1u);
            EXPECT_TRUE(log_.contains("set aside"));
            EXPECT_TRUE(p.writable());
            p.setFloat("Balance", 10.0f);
            // The fresh store must be usable at once, in the same session that found the damage.
            EXPECT_TRUE(p.save());
        }
        const auto aside = set_aside_files();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(read_bytes(aside[0]), c.bytes) << "the damaged file is kept as it was";
        EXPECT_EQ(Prefs(path_, &log_).getFloat("Balance"), 10.0f);
    }
}

TEST_F(PrefsFile, RowsBeforeADamagedPageAreRescuedIntoTheFreshStore) {
    {
        Prefs p(path_, &log_);
        p.setFloat("Balance", 5120.5f);
        for (int i = 0; i < 300; ++i) p.setString("key" + std::to_string(i), std::string(200, 'x'));
    }
    const auto size = fs::file_size(path_);
    {
        std::fstream f(path_, std::ios::in | std::ios::out | std::ios::binary);
        // Overwrites 4096 bytes in the third block from the end. Opening for both input and output
        // keeps the rest of the file, where output alone would empty it.
        f.seekp(static_cast<std::streamoff>(size - 3 * 4096));
        const std::string junk(4096, '\xA5');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    size_t rescued = 0;
    {
        Prefs p(path_, &log_);
        EXPECT_TRUE(log_.contains("set aside"));
        EXPECT_EQ(p.getFloat("Balance"), 5120.5f);
        // How many rows survive depends on how they lie in the pages, so the number is not fixed
        // here but compared with a second opening.
        rescued = p.all().size();
        for (const auto& [key, value] : p.all()) {
            if (key != "Balance") {
                // A rescued value must be whole: a row is either kept with all 200 characters or
                // missing.
                EXPECT_EQ(std::get<std::string>(value), std::string(200, 'x')) << key;
            }
        }
    }
    EXPECT_EQ(set_aside_files().size(), 1u);
    Prefs fresh(path_, &log_);
    EXPECT_EQ(fresh.getFloat("Balance"), 5120.5f);
    // The same number again shows that the rescued rows were written to the new file and not just
    // held in memory.
    EXPECT_EQ(fresh.all().size(), rescued);
}

TEST_F(PrefsFile, SecondDamageInTheSameSecondDoesNotOverwriteTheFirst) {
    write_bytes(std::string(3000, 'A'));
    { Prefs p(path_, &log_); }
    // The first opening left a fresh store here. Its companions go too, so that no old -wal file
    // is applied to the new bytes.
    fs::remove(path_);
    fs::remove(path_ + "-wal");
    fs::remove(path_ + "-shm");
    write_bytes(std::string(3000, 'B'));
    { Prefs p(path_, &log_); }
    const auto aside = set_aside_files();
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents{read_bytes(aside[0]), read_bytes(aside[1])};
    // Directory order is unspecified, so the contents are sorted before comparing.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{std::string(3000, 'A'), std::string(3000, 'B')}));
}

TEST_F(PrefsFile, RowsOfTheWrongTypeAreSkippedWithAWarning) {
    // Six rows that cannot be loaded: text for a float, 2.5 for an int, 5000000000 above the int32
    // limit of 2147483647, a blob for a string, 0.1 as a double that no float holds exactly, and a
    // kind the store does not know. 12.5 is exact in a float, so "good" loads.
    sql("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
        "INSERT INTO prefs VALUES('Balance', 1, 'abc');"
        "INSERT INTO prefs VALUES('lvl', 0, 2.5);"
        "INSERT INTO prefs VALUES('big', 0, 5000000000);"
        "INSERT INTO prefs VALUES('name', 2, x'00ff');"
        "INSERT INTO prefs VALUES('wide', 1, 0.1);"
        "INSERT INTO prefs VALUES('odd', 9, 1);"
        "INSERT INTO prefs VALUES('good', 1, 12.5)");
    Prefs p(path_, &log_);
    EXPECT_EQ(p.getFloat("good"), 12.5f);
    for (const char* key : {"Balance", "lvl", "big", "name", "wide", "odd"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(p.hasKey(key));
        EXPECT_TRUE(log_.contains(std::string("\"") + key + "\""));
    }
    // One warning for each bad row, and none for the good one.
    EXPECT_EQ(count(LogLevel::Warning), 6u);
    EXPECT_EQ(count(LogLevel::Error), 0u);
    EXPECT_TRUE(set_aside_files().empty()) << "a bad row is not a damaged file";
}

TEST_F(PrefsFile, ForeignTableShapeIsSetAsideNotWrittenInto) {
    // A sound SQLite file whose prefs table has other columns: nothing in it is damaged, but the
    // store's rows would not fit.
    sql("CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('Balance', x'01')");
    Prefs p(path_, &log_);
    EXPECT_TRUE(log_.contains("set aside"));
    p.setFloat("Balance", 3.0f);
    // The save goes into a new table, while the foreign file stays in the folder under its
    // set-aside name.
    EXPECT_TRUE(p.save());
    EXPECT_EQ(set_aside_files().size(), 1u);
}
