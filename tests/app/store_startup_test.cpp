// The saved game at start-up, through the whole game: a store that cannot be read, a second
// copy on the same data folder, stored values no play can make, and links in the folder.
// Each case starts from a saved balance of 5 and must end with it intact.

#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/lobby/store_notice.h"
#include "core/store_keys.h"
#include "core/wallet/balance_memory.h"
#include "platform/data_folder.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "support/casino_harness.h"

namespace fs = std::filesystem;
using casino::testing::gameOptions;
using casino::testing::PersistentDir;
using platform::testing::Harness;

namespace {

class StoreAtStart : public ::testing::Test {
protected:
    void SetUp() override { quiet_.echo = false; }

    fs::path file(const char* name = "prefs.db") const { return fs::path(dir_.str()) / name; }
    std::string prefs() const { return file().string(); }

    /// A saved game: balance 5, the first-run grant long given.
    void seed(float balance = 5) {
        platform::Prefs p(prefs(), &quiet_);
        p.setFloat(casino::keys::kBalance, balance);
        p.setInt(casino::keys::kRuned, 1);
        ASSERT_TRUE(p.save());
    }
    /// What the file holds now, read as the next start would.
    float savedBalance() {
        platform::Log log;
        log.echo = false;
        return platform::Prefs(prefs(), &log).getFloat(casino::keys::kBalance, -1);
    }
    void sql(const std::string& statement) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(prefs().c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        const int rc = sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &err);
        const std::string msg = err ? err : "";
        sqlite3_free(err);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << msg;
    }

    std::unique_ptr<Harness> start() {
        auto h = std::make_unique<Harness>(gameOptions(dir_.str()));
        h->load("Main");
        return h;
    }
    static int lines(Harness& h, platform::LogLevel level, std::string_view needle) {
        int n = 0;
        for (const auto& l : h.engine().log.lines()) n += l.level == level && l.text.find(needle) != std::string::npos;
        return n;
    }

    PersistentDir dir_;
    platform::Log quiet_;
};

/// Another connection holding the file: with an exclusive locking mode even a reader of a
/// WAL file is kept out until it lets go.
sqlite3* holdExclusive(const std::string& path) {
    sqlite3* other = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET kind = kind",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    return other;
}
void letGo(sqlite3* other) {
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

}  // namespace

// The store cannot be read at start: no first-run grant stands in for the saved balance,
// nothing reaches the file once it can be read again under the running game, and the next
// lobby reads it and saves resume.
TEST_F(StoreAtStart, UnreadableStoreGrantsNothingAndIsReadByTheNextLobby) {
    struct Case {
        const char* name;
        std::function<void()> block, unblock;
    };
    sqlite3* other = nullptr;
    rlimit before{};
    const Case cases[] = {
        {"another process holds the lock past the wait", [&] { other = holdExclusive(prefs()); },
         [&] { letGo(other); }},
        {"a full disk: no room for the read's shared index",
         [&] {
             ::signal(SIGXFSZ, SIG_IGN);
             ::getrlimit(RLIMIT_FSIZE, &before);
             rlimit small = before;
             small.rlim_cur = 1024;
             ::setrlimit(RLIMIT_FSIZE, &small);
         },
         [&] {
             ::setrlimit(RLIMIT_FSIZE, &before);
             ::signal(SIGXFSZ, SIG_DFL);
         }},
        {"a read error: the write-ahead log cannot be opened", [&] { fs::create_directory(prefs() + "-wal"); },
         [&] { fs::remove(prefs() + "-wal"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_.str());
        fs::create_directories(dir_.str());
        seed();
        c.block();
        auto h = start();
        EXPECT_EQ(h->textOf("balancetext"), "0.00") << "the first-run grant was given again";
        EXPECT_EQ(lines(*h, platform::LogLevel::Error, "Preferences could not be read"), 1);
        EXPECT_TRUE(h->active("StoreNotice"));
        EXPECT_EQ(h->textOf("StoreNoticeText"), casino::StoreNotice::kUnread);
        h->wait(1);
        c.unblock();
        h->wait(1);  // automatic saves run: none may write what memory made without the file
        EXPECT_EQ(savedBalance(), 5.0f);

        h->load("Main");
        EXPECT_EQ(h->textOf("balancetext"), "5.00") << "the next lobby reads the file";
        EXPECT_FALSE(h->active("StoreNotice"));
        casino::BalanceMemory::shared.balance = 7;
        h->wait(1);
        EXPECT_EQ(savedBalance(), 7.0f) << "saves resume once the file was read";
        casino::BalanceMemory::shared.balance = 5;
        h.reset();
        EXPECT_EQ(savedBalance(), 5.0f);
    }
}

// The case in small: a lock that lets go within the wait is waited for.
TEST_F(StoreAtStart, LockReleasedWithinTheWaitIsWaitedFor) {
    seed();
    sqlite3* other = holdExclusive(prefs());
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        letGo(other);
    });
    auto h = start();
    release.join();
    EXPECT_EQ(h->textOf("balancetext"), "5.00");
    EXPECT_FALSE(h->active("StoreNotice"));
    EXPECT_EQ(lines(*h, platform::LogLevel::Error, "could not be read"), 0);
}

// A second copy on the folder reads the saved game and writes nothing anywhere: not the
// balance, not the play history, not a reminder.
TEST_F(StoreAtStart, SecondCopyPlaysInMemoryAndSavesNothing) {
    seed(50);
    const std::string before = [&] {
        std::ifstream in(prefs(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    platform::DataFolderLock first(dir_.str());
    ASSERT_EQ(first.state(), platform::DataFolderLock::State::Held);
    {
        auto h = start();
        EXPECT_EQ(h->textOf("balancetext"), "50.00");
        EXPECT_TRUE(h->active("StoreNotice"));
        EXPECT_EQ(h->textOf("StoreNoticeText"), casino::StoreNotice::kSecondCopy);
        EXPECT_EQ(lines(*h, platform::LogLevel::Warning, "Another copy of the game is running"), 1);
        h->load("Chests");
        h->tap("PlayBig");  // a stake of 10, left mid-round: a play for the history
        h->frames(2);
        h->load("Main");
        EXPECT_EQ(h->textOf("balancetext"), "40.00");
        EXPECT_GT(h->engine().history().count(), 0u) << "the profile still shows this run's plays";
        platform::Notification n{"channel_id", "t", "x", "icon_0", 1};
        h->engine().notifications().requestPermission("android.permission.POST_NOTIFICATIONS");
        h->engine().notifications().registerChannel({"channel_id", "c", platform::Importance::Default, ""});
        h->engine().notifications().schedule(n);
        h->wait(2);
    }
    const std::string after = [&] {
        std::ifstream in(prefs(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    EXPECT_EQ(after, before);
    EXPECT_FALSE(fs::exists(file("history.db")));
    EXPECT_FALSE(fs::exists(file("notifications.db")));
    EXPECT_EQ(savedBalance(), 50.0f);
}

// A device storage that refuses (the browser's full quota or private window) can say so at any
// save, with the lobby already up: the notice comes up in the same lobby, stays over every tab
// and the next lobby, the refusal is logged once however often it repeats, and play goes on.
// A second copy's notice, which says what to do, keeps its place over it.
TEST_F(StoreAtStart, StorageThatRefusesMidRunIsNoticedOnceAndPlayGoesOn) {
    seed(50);
    {
        auto h = start();
        h->frames(2);
        EXPECT_FALSE(h->active("StoreNotice"));
        for (int i = 0; i < 3; ++i) h->engine().storageRefused("QuotaExceededError");
        h->frames(1);
        EXPECT_TRUE(h->active("StoreNotice")) << "shown in the lobby that was up";
        EXPECT_EQ(h->textOf("StoreNoticeText"), casino::StoreNotice::kNotKept);
        EXPECT_EQ(lines(*h, platform::LogLevel::Warning, "keeps nothing of the game"), 1);
        h->tap("BankIcon");
        h->frames(2);
        EXPECT_TRUE(h->active("BankScroll"));
        EXPECT_TRUE(h->active("StoreNotice")) << "the bank tab shows it too";
        h->load("Chests");
        h->tap("PlayBig");
        h->frames(2);
        h->load("Main");
        EXPECT_EQ(h->textOf("balancetext"), "40.00") << "play goes on in memory";
        EXPECT_TRUE(h->active("StoreNotice")) << "the next lobby still says so";
        EXPECT_EQ(h->textOf("StoreNoticeText"), casino::StoreNotice::kNotKept);
    }
    platform::DataFolderLock first(dir_.str());
    auto h = start();
    h->engine().storageRefused("QuotaExceededError");
    h->frames(1);
    EXPECT_EQ(h->textOf("StoreNoticeText"), casino::StoreNotice::kSecondCopy);
}

TEST_F(StoreAtStart, SecondCopyLeavesADamagedStoreWhereItIs) {
    std::ofstream(prefs(), std::ios::binary) << std::string(5000, 'G');
    platform::DataFolderLock first(dir_.str());
    {
        auto h = start();
        EXPECT_EQ(h->textOf("balancetext"), "0.00");
    }
    EXPECT_EQ(fs::file_size(prefs()), 5000u);
    for (const auto& f : fs::directory_iterator(dir_.str()))
        EXPECT_EQ(f.path().filename().string().find("corrupt"), std::string::npos) << f.path();
}

// The same through `casino play`, with this test standing for the copy that started first.
TEST_F(StoreAtStart, CasinoPlayOnAFolderAnotherCopyOwnsSavesNothing) {
    seed(50);
    platform::DataFolderLock first(dir_.str());
    ASSERT_EQ(first.state(), platform::DataFolderLock::State::Held);
    const fs::path script = fs::path(dir_.str()).parent_path() / (fs::path(dir_.str()).filename().string() + ".play");
    std::ofstream(script) << "scene Main\nscene Chests\ntap PlayBig\nframes 2\nscene Main\ndump\n";
    const std::string cmd =
        std::string(CASINO_BINARY) + " play --script " + script.string() + " --data-dir " + dir_.str() + " 2>/dev/null";
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    const int status = ::pclose(p);
    fs::remove(script);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    const auto dump = nlohmann::json::parse(out.substr(0, out.find('\n')));
    EXPECT_EQ(dump["wallet"]["balance"], 40.0) << "play goes on in memory";
    int said = 0;
    for (const auto& line : dump["log"]) said += line.get<std::string>().find("Another copy") != std::string::npos;
    EXPECT_EQ(said, 1);
    bool shown = false;
    for (const auto& o : dump["objects"])
        if (o["path"].get<std::string>().ends_with("StoreNoticeText"))
            shown = o["text"] == std::string(casino::StoreNotice::kSecondCopy);
    EXPECT_TRUE(shown);
    EXPECT_EQ(savedBalance(), 50.0f);
    EXPECT_FALSE(fs::exists(file("history.db")));
}

TEST_F(StoreAtStart, FolderLockIsTakenOnceAndFreedWithItsOwner) {
    {
        platform::DataFolderLock a(dir_.str());
        platform::DataFolderLock b(dir_.str());
        EXPECT_EQ(a.state(), platform::DataFolderLock::State::Held);
        EXPECT_EQ(b.state(), platform::DataFolderLock::State::HeldByOther);
    }
    platform::DataFolderLock again(dir_.str());
    EXPECT_EQ(again.state(), platform::DataFolderLock::State::Held) << "a lock outlived its owner";
}

// A stored balance that no play can make would end play for good (NaN refuses every bet);
// it is set aside and the game starts from 0 without a second first-run grant.
TEST_F(StoreAtStart, ImpossibleStoredBalanceIsSetAsideAndPlayStartsAtZero) {
    const float cases[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(), -5.0f};
    for (const float bad : cases) {
        SCOPED_TRACE(bad);
        fs::remove_all(dir_.str());
        fs::create_directories(dir_.str());
        seed(bad);
        {
            auto h = start();
            EXPECT_EQ(h->textOf("balancetext"), "0.00");
            EXPECT_EQ(lines(*h, platform::LogLevel::Error, "set aside as \"BalanceDamaged\""), 1);
            EXPECT_EQ(h->prefs().getInt(casino::keys::kRuned), 1);
            const float kept = h->prefs().getFloat(casino::keys::kBalanceDamaged);
            EXPECT_TRUE(std::isnan(bad) ? std::isnan(kept) : kept == bad);
        }
        EXPECT_EQ(savedBalance(), 0.0f);
    }
}

// A row keyed by a BLOB spelling "Balance" is not the game's row and must not win over it.
TEST_F(StoreAtStart, BalanceRowKeyedByABlobIsNotTheBalance) {
    seed();
    sql("INSERT INTO prefs VALUES(CAST('Balance' AS BLOB), 1, 50000.0)");
    {
        auto h = start();
        EXPECT_EQ(h->textOf("balancetext"), "5.00");
        casino::BalanceMemory::shared.balance = 6;
        h->wait(1);
    }
    EXPECT_EQ(savedBalance(), 6.0f) << "the save reached the game's own row";
}

// A link standing for a store file and pointing nowhere would make the file outside the
// folder; a link to a file that exists is followed as before.
TEST_F(StoreAtStart, DanglingLinkIsNotFollowedAndALinkToAFileIs) {
    for (const char* name : {"prefs.db", "history.db", "notifications.db"}) {
        SCOPED_TRACE(name);
        fs::remove_all(dir_.str());
        fs::create_directories(dir_.str());
        const fs::path outside = fs::path(dir_.str()) / "outside" / name;
        fs::create_directories(outside.parent_path());
        fs::create_symlink(outside, file(name));
        {
            auto h = start();
            EXPECT_EQ(lines(*h, platform::LogLevel::Error, "link to a missing file"), 1);
            h->load("Chests");
            h->tap("PlayBig");
            h->load("Main");
            h->wait(1);
        }
        EXPECT_FALSE(fs::exists(outside)) << "the file was made where the link points";
    }

    fs::remove_all(dir_.str());
    fs::create_directories(dir_.str());
    seed();
    const fs::path real = fs::path(dir_.str()) / "real.db";
    fs::rename(file(), real);
    fs::create_symlink(real, file());
    {
        auto h = start();
        EXPECT_EQ(h->textOf("balancetext"), "5.00");
        casino::BalanceMemory::shared.balance = 8;
        h->wait(1);
    }
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_EQ(savedBalance(), 8.0f);
}
