// The store where the folder is not the game's alone: a folder the player may not write, and
// two copies of the game saving into one folder at once. Each runs in child processes, as
// the real cases do; a child reports what it saw in its exit status.
//
// As root, permission bits stop nothing, so a child that must meet a read-only folder drops
// to the unprivileged user "nobody" first (the folder is handed to it before, so that only
// the folder's mode stands in the way).

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/log.h"
#include "platform/prefs.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

class PrefsSharing : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "prefs-sharing-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        path_ = (dir_ / "prefs.db").string();
        log_.echo = false;
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    /// Runs `body` in a child process and returns its exit status (-1 when it died by a signal).
    static int inChild(const std::function<int()>& body) {
        const pid_t pid = fork();
        if (pid == 0) _exit(body());
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    /// The folder and its file belong to the user the child runs as, and the folder is made
    /// read-only. Returns false when this machine cannot make it so for a child.
    bool makeFolderReadOnly() {
        if (geteuid() == 0) {
            if (chown(dir_.c_str(), kNobody, kNobody) != 0) return false;
            if (fs::exists(path_) && chown(path_.c_str(), kNobody, kNobody) != 0) return false;
        }
        return chmod(dir_.c_str(), 0555) == 0;
    }
    /// In the child: gives up root, so that the folder's mode applies.
    static bool dropRoot() {
        if (geteuid() != 0) return true;
        return setgid(kNobody) == 0 && setuid(kNobody) == 0 && access("/", W_OK) != 0;
    }

    std::string bytes() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir_;
    std::string path_;
    Log log_;
};

// Exit statuses of the read-only children.
enum ReadOnly : int { kOk = 0, kNoDrop = 10, kLostValue, kSaveClaimed, kNoLogLine, kMemoryLost };

TEST_F(PrefsSharing, ReadOnlyFolderKeepsTheGameInMemoryAndTheFileAsItWas) {
    {
        Prefs p(path_, &log_);
        p.setFloat("Balance", 420.5f);
        ASSERT_TRUE(p.save());
    }
    const std::string before = bytes();
    if (!makeFolderReadOnly()) GTEST_SKIP() << "the folder cannot be handed to an unprivileged user here";
    const int status = inChild([this] {
        if (!dropRoot()) return int(kNoDrop);
        Log log;
        log.echo = false;
        Prefs p(path_, &log);
        if (p.getFloat("Balance") != 420.5f) return int(kLostValue);
        p.setFloat("Balance", 500.0f);
        p.setInt("lvl", 3);
        for (int i = 0; i < 3; ++i) {
            if (p.save()) return int(kSaveClaimed);  // nothing could have reached the disk
        }
        p.tick(100.0);
        if (!log.contains("folder is read-only")) return int(kNoLogLine);
        if (p.getFloat("Balance") != 500.0f || p.getInt("lvl") != 3) return int(kMemoryLost);
        return int(kOk);
    });
    if (status == kNoDrop) GTEST_SKIP() << "cannot run a child as an unprivileged user here";
    EXPECT_EQ(status, kOk) << "10 no drop, 11 value lost, 12 a save claimed success, 13 no log line, "
                              "14 memory lost, -1 crashed";
    chmod(dir_.c_str(), 0755);
    EXPECT_EQ(bytes(), before) << "the file is untouched";
    EXPECT_EQ(Prefs(path_, &log_).getFloat("Balance"), 420.5f);
}

TEST_F(PrefsSharing, ReadOnlyFolderWithoutAFileStartsAnEmptyGameInMemory) {
    if (!makeFolderReadOnly()) GTEST_SKIP() << "the folder cannot be handed to an unprivileged user here";
    const int status = inChild([this] {
        if (!dropRoot()) return int(kNoDrop);
        Log log;
        log.echo = false;
        Prefs p(path_, &log);
        p.setFloat("Balance", 1000.0f);
        if (p.save()) return int(kSaveClaimed);
        if (!log.contains("folder is read-only")) return int(kNoLogLine);
        if (p.getFloat("Balance") != 1000.0f) return int(kMemoryLost);
        return int(kOk);
    });
    if (status == kNoDrop) GTEST_SKIP() << "cannot run a child as an unprivileged user here";
    EXPECT_EQ(status, kOk) << "12 a save claimed success, 13 no log line, 14 memory lost, -1 crashed";
    EXPECT_FALSE(fs::exists(path_));
}

// Two copies of the game on one folder, each saving its own key and the shared balance as
// fast as it can. Neither may corrupt the file, and what each one's last successful save
// wrote of its own key is there afterwards.
TEST_F(PrefsSharing, TwoCopiesSavingAtOnceLeaveASoundFileWithEachOnesLastSave) {
    constexpr int kSaves = 150;
    auto copy = [this](const char* key) {
        return [this, key] {
            Log log;
            log.echo = false;
            Prefs p(path_, &log);
            for (int i = 1; i <= kSaves; ++i) {
                p.setInt(key, i);
                p.setFloat("Balance", static_cast<float>(i));
                (void)p.save();  // a busy file is retried by the next save
            }
            // The last value must land: a copy that kept failing would lose it at exit.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!p.save()) {
                if (std::chrono::steady_clock::now() > until) return 1;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            return 0;
        };
    };
    {
        Prefs first(path_, &log_);  // the file and its table exist before the race
        first.setInt("Runed", 1);
        ASSERT_TRUE(first.save());
    }
    const pid_t a = fork();
    if (a == 0) _exit(copy("copyA")());
    const pid_t b = fork();
    if (b == 0) _exit(copy("copyB")());
    int sa = 0, sb = 0;
    waitpid(a, &sa, 0);
    waitpid(b, &sb, 0);
    ASSERT_TRUE(WIFEXITED(sa) && WIFEXITED(sb)) << "a copy crashed";
    EXPECT_EQ(WEXITSTATUS(sa), 0) << "copy A could never save its last value";
    EXPECT_EQ(WEXITSTATUS(sb), 0) << "copy B could never save its last value";

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::string verdict;
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** cols, char**) {
            *static_cast<std::string*>(out) = cols[0] ? cols[0] : "";
            return 0;
        },
        &verdict, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(verdict, "ok");

    Prefs after(path_, &log_);
    EXPECT_EQ(after.getInt("copyA"), kSaves);
    EXPECT_EQ(after.getInt("copyB"), kSaves);
    EXPECT_EQ(after.getFloat("Balance"), static_cast<float>(kSaves));
    EXPECT_EQ(after.getInt("Runed"), 1);
    for (const auto& f : fs::directory_iterator(dir_))
        EXPECT_EQ(f.path().filename().string().find("corrupt"), std::string::npos) << f.path();
}

}  // namespace
