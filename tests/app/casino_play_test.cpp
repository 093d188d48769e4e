// `casino play` as outside tools use it: the executable, a script file, exit statuses and
// the one-line JSON of `dump`.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// Runs the built `casino` executable as a separate process and checks its exit status, its JSON on
// stdout and its reasons on stderr. The fixture gives a test its own temporary folder, writes the
// script there and starts the program through the shell. One `play` call is one process, so a
// balance or a play can pass from one run to the next only through the data folder that both name
// with `--data-dir`. Script and stderr files are overwritten by the next call, so `err` must be
// read before it.
struct PlayRun {
    // Stays -1 when the run could not be started or did not end by a normal exit; a real exit
    // status is 0 to 255.
    int status = -1;
    std::string out;
};

class CasinoPlay : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("casino-play-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    PlayRun play(const std::string& script, const std::string& extra = "") {
        const fs::path file = dir / "script.txt";
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the program opens it.
        std::ofstream(file) << script;
        const std::string cmd = std::string(CASINO_BINARY) + " play --script " + file.string() + " " + extra + " 2>" +
                                (dir / "err.txt").string();
        PlayRun r;
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p) {
            ADD_FAILURE() << "cannot run " << cmd;
            return r;
        }
        std::array<char, 4096> buf{};
        while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
        const int raw = ::pclose(p);
        // `pclose` gives a wait status, not the exit code: exit 1 arrives as 256 on Linux and is
        // unpacked to 1 here.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return r;
    }
    std::string err() {
        std::ifstream in(dir / "err.txt");
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path dir;
};

TEST_F(CasinoPlay, FirstRunInTheLobbyDumpsTheGrantedBalance) {
    const PlayRun r = play("scene Main\ndump\n", "--data-dir " + (dir / "data").string());
    ASSERT_EQ(r.status, 0) << err();
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["scene"], "Main");
    EXPECT_EQ(j["wallet"]["balance"], 1000);
    EXPECT_EQ(j["prefs"]["Runed"], 1);
}

TEST_F(CasinoPlay, BalanceSurvivesARestartInTheSameDataFolder) {
    const std::string data = "--data-dir " + (dir / "data").string();
    // The stake of 10 is taken and the script ends before a side is picked, so 1000 - 10 = 990
    // must be stored.
    ASSERT_EQ(play("scene Main\nscene Chests\ntap PlayBig\nframes 2\n", data).status, 0) << err();
    const PlayRun r = play("scene Main\ndump\n", data);
    ASSERT_EQ(r.status, 0) << err();
    EXPECT_EQ(nlohmann::json::parse(r.out)["wallet"]["balance"], 990);
}

TEST_F(CasinoPlay, OpeningAGameFirstKeepsTheStoredBalance) {
    const std::string data = "--data-dir " + (dir / "data").string();
    ASSERT_EQ(play("scene Main\n", data).status, 0) << err();
    // This run skips the lobby; had the game stored a starting balance of its own, the third run
    // would not show 1000.
    ASSERT_EQ(play("scene Chests\nframes 2\n", data).status, 0) << err();
    const PlayRun r = play("scene Main\ndump\n", data);
    ASSERT_EQ(r.status, 0) << err();
    EXPECT_EQ(nlohmann::json::parse(r.out)["wallet"]["balance"], 1000);
}

TEST_F(CasinoPlay, ARoundOpenAtExitReachesTheHistoryAsLeftWithItsStakeLost) {
    const std::string data = "--data-dir " + (dir / "data").string();
    // A crash stake of 10, and the program ends while the rocket climbs.
    ASSERT_EQ(play("scene Main\nscene Crash\nwait 1\ntap PlayBig\nwait 0.3\n", data).status, 0) << err();
    const PlayRun r = play("scene Main\ntap Profile\ndump\n", data);
    ASSERT_EQ(r.status, 0) << err();
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["wallet"]["balance"], 990);
    std::string outcome, amounts;
    for (const auto& o : j["objects"]) {
        const std::string path = o["path"];
        // Matched by the end of the path, so the parents don't matter; a missing row leaves the
        // text empty and fails below.
        if (path.ends_with("Play0Outcome")) outcome = o["text"];
        if (path.ends_with("Play0Amounts")) amounts = o["text"];
    }
    EXPECT_EQ(outcome, "left mid-round");
    EXPECT_NE(amounts.find("10.00"), std::string::npos) << amounts;
}

TEST_F(CasinoPlay, ExitStatusesTellWhatWentWrong) {
    struct Case {
        const char* script;
        int status;
        const char* reason;
    };
    const Case cases[] = {
        {"scene Main\ntap NoSuchButton\n", 1, "line 2: no object named 'NoSuchButton'"},
        {"scene Nowhere\n", 1, "line 1: no scene named 'Nowhere'"},
        // The coin flip draws its scene-entry chance from [1, 100]: 0 cannot be drawn.
        {"rng 0\nscene Chests\n", 1, "line 2: queued value"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.script);
        const PlayRun r = play(k.script);
        EXPECT_EQ(r.status, k.status);
        // `rfind` from position 0 matches only at the start, so stderr must begin with the reason,
        // whatever follows it.
        EXPECT_EQ(err().rfind(k.reason, 0), 0u) << err();
    }
    // A missing script is a usage error.
    const std::string cmd =
        std::string(CASINO_BINARY) + " play --script " + (dir / "missing").string() + " 2>/dev/null";
    EXPECT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 2);
    EXPECT_EQ(WEXITSTATUS(std::system((std::string(CASINO_BINARY) + " play 2>/dev/null").c_str())), 2);
}

}  // namespace
