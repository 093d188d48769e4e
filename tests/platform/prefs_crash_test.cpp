// The store under a process that dies at any moment: a child plays and saves in a loop and is
// killed with SIGKILL at a random point; afterwards the file must pass SQLite's integrity
// check and hold at least every value the child was told had been written. Also a file size
// limit that makes the disk "full" part-way through a save.
//
// CASINO_STORE_KILLS sets the number of kills (scripts/store-crash.sh runs 1000).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "platform/log.h"
#include "platform/prefs.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class StoreCrash : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "store-crash-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        path_ = (dir_ / "prefs.db").string();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    /// SQLite's own verdict on the whole file, through a connection of its own.
    std::string integrity() const {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return "cannot open";
        }
        std::string verdict = "no answer";
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return verdict;
    }

    bool setAside() const {
        for (const auto& f : fs::directory_iterator(dir_))
            if (f.path().filename().string().find("corrupt") != std::string::npos) return true;
        return false;
    }

    fs::path dir_;
    std::string path_;
};

double now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

/// The child: raises the balance forever, saving now explicitly and now through the automatic
/// flush, and reports on `report` every value a save said it wrote. Never returns.
[[noreturn]] void playAndSave(const std::string& path, int report, unsigned seed) {
    Log quiet;
    quiet.echo = false;
    auto* p = new Prefs(path, &quiet);  // never destroyed: the kill is the only way out
    std::mt19937 pick(seed);
    int32_t n = p->getInt("Plays");
    for (;;) {
        ++n;
        p->setInt("Plays", n);
        p->setFloat("Balance", static_cast<float>(n));
        p->setString("Last", std::to_string(n));
        const uint64_t before = p->diskWrites();
        const bool saved = (pick() % 4 == 0) ? p->save() : (p->tick(now()), p->diskWrites() != before);
        if (saved && p->dirtyCount() == 0) {
            // The value reaches the parent only after the store said it is on disk.
            if (::write(report, &n, sizeof n) != sizeof n) _exit(3);
        }
    }
}

TEST_F(StoreCrash, KilledAtRandomMomentsTheFileStaysSoundAndKeepsEverySavedBalance) {
    const char* env = std::getenv("CASINO_STORE_KILLS");
    const int kills = env ? std::atoi(env) : 30;
    std::mt19937 rng(20261223);
    int32_t confirmed = 0;  // the highest value any child was told was written
    for (int k = 0; k < kills; ++k) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            playAndSave(path_, fds[1], static_cast<unsigned>(k));
        }
        ::close(fds[1]);
        int32_t v = 0;
        // Every other kill comes only once the child has saved, so that a loaded machine that
        // is slow to start the child still tests saves; the others may land while it opens.
        if (k % 2 == 1 && ::read(fds[0], &v, sizeof v) == sizeof v) confirmed = std::max(confirmed, v);
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 30'000)(rng));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself at kill " << k;
        while (::read(fds[0], &v, sizeof v) == sizeof v) confirmed = std::max(confirmed, v);
        ::close(fds[0]);

        if (!fs::exists(path_)) {
            ASSERT_EQ(confirmed, 0) << "a save was confirmed but no file is there";
            continue;  // killed before the store made its file
        }
        ASSERT_EQ(integrity(), "ok") << "after kill " << k;
        Log log;
        log.echo = false;
        Prefs reopened(path_, &log);
        ASSERT_GE(reopened.getInt("Plays"), confirmed) << "a confirmed save was lost at kill " << k;
        ASSERT_EQ(reopened.getFloat("Balance"), static_cast<float>(reopened.getInt("Plays")))
            << "one transaction holds all the keys of a save";
        ASSERT_FALSE(setAside()) << "a sound file was taken for a damaged one at kill " << k;
    }
    EXPECT_GT(confirmed, 0) << "no child ever saved: the kills came too early to test anything";
    std::printf("%d kills survived; %d saves confirmed in all\n", kills, confirmed);
}

TEST_F(StoreCrash, FullDiskFailsTheSaveWithALogLineAndTheGameGoesOnInMemory) {
    {
        Log log;
        log.echo = false;
        Prefs p(path_, &log);
        p.setFloat("Balance", 100.0f);
        ASSERT_TRUE(p.save());
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A file size limit stands in for a full disk: writes past it fail with EFBIG.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{256 * 1024, 256 * 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
        Log log;
        log.echo = false;
        Prefs p(path_, &log);
        const std::string blob(16 * 1024, 'x');
        bool failed = false;
        for (int i = 0; i < 200 && !failed; ++i) {
            p.setString("Blob" + std::to_string(i), blob);
            p.setFloat("Balance", 100.0f + static_cast<float>(i));
            failed = !p.save();
        }
        if (!failed) _exit(11);
        if (!log.contains("could not be saved")) _exit(12);
        p.setFloat("Balance", 5.0f);  // play goes on in memory
        if (p.getFloat("Balance") != 5.0f) _exit(13);
        if (p.dirtyCount() == 0) _exit(14);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(integrity(), "ok");
    Log log;
    log.echo = false;
    Prefs reopened(path_, &log);
    EXPECT_GE(reopened.getFloat("Balance"), 100.0f);
    EXPECT_FALSE(setAside());
}

}  // namespace
