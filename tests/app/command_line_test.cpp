// The `casino` command line as a user types it: what it refuses, with which exit status
// and reason, and what a refusal leaves untouched.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "casino-cli-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        std::ofstream(dir / "lobby.play") << "scene Main\nframes 2\n";
        // A script of more than 1 MiB, every line of it a comment.
        std::ofstream big(dir / "big.play");
        for (int i = 0; i < 40000; ++i) big << "# a comment line that makes the script long enough\n";
    }
    void TearDown() override { fs::remove_all(dir); }

    /// Runs `casino ARGS` through the shell (`@` in `args` stands for the test's folder).
    Outcome casino(std::string args, const std::string& prefix = "") {
        for (size_t at; (at = args.find('@')) != std::string::npos;) args.replace(at, 1, dir.string());
        const std::string cmd = prefix + " " + CASINO_BINARY + " " + args + " 2>" + (dir / "err.txt").string();
        Outcome r;
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p) return r;
        std::array<char, 4096> buf{};
        while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
        const int raw = ::pclose(p);
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream in(dir / "err.txt");
        r.err.assign(std::istreambuf_iterator<char>(in), {});
        return r;
    }
    fs::path dir;
};

TEST_F(CommandLine, RefusesWhatItCannotUseWithStatusTwoAndTheReason) {
    struct Case {
        const char* args;
        int status;
        const char* reason;  ///< a piece of stderr
    } const cases[] = {
        // Scripts and machine files: regular files of at most 1 MiB.
        {"play --script @", 2, "is not a regular file"},
        {"play --script /dev/zero", 2, "is not a regular file"},
        {"play --script @/big.play", 2, "is larger than 1 MiB"},
        {"play --script @/missing.play", 2, "cannot read"},
        {"shot --scene Main --script @ --out @/x.png", 2, "is not a regular file"},
        {"rtp slot --config /dev/zero --rounds 10", 2, "is not a regular file"},
        {"rtp slot --config @/big.play --rounds 10", 2, "is larger than 1 MiB"},
        // Seeds: a whole number in [0, 2^64 - 1], nothing wrapped or trimmed.
        {"play --script @/lobby.play --seed -1", 2, "--seed takes a whole number"},
        {"play --script @/lobby.play --seed 18446744073709551616", 2, "--seed takes a whole number"},
        {"play --script @/lobby.play --seed ''", 2, "--seed takes a whole number"},
        {"play --script @/lobby.play --seed 18446744073709551615", 0, ""},
        {"rtp coinflip --seed -1", 2, "--seed takes a whole number"},
        {"rtp coinflip --seed 18446744073709551616", 2, "--seed takes a whole number"},
        {"rtp coinflip --seed 18446744073709551615 --rounds 10", 0, ""},
        // Rounds and threads.
        {"rtp coinflip --rounds 0", 2, "--rounds takes a whole number from 1"},
        {"rtp coinflip --threads 0", 2, "--threads takes a whole number from 1 to 1024"},
        {"rtp coinflip --threads 1025", 2, "--threads takes a whole number from 1 to 1024"},
        {"rtp coinflip --threads 4294967297", 2, "--threads takes a whole number from 1 to 1024"},
        {"rtp coinflip --threads 1024 --rounds 2000", 0, ""},
        // An option that does not apply to what was asked.
        {"rtp dice --side up", 2, "--side applies only with --mode lessmore"},
        {"rtp dice --mode slider --side less", 2, "--side applies only with --mode lessmore"},
        {"rtp dice --mode lessmore --side more --rounds 10", 0, ""},
        // The options every command takes, after `rtp` too.
        {"rtp coinflip --data-dir @/data --lang de --rounds 10", 0, ""},
        {"rtp coinflip --lang 42 --rounds 10", 2, "is not a language code"},
        {"--lang 42 rtp coinflip --rounds 10", 2, "is not a language code"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome r = casino(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        if (c.status != 0) {
            EXPECT_EQ(r.out, "") << "a refused command runs nothing";
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line";
        }
    }
    EXPECT_FALSE(fs::exists(dir / "data")) << "the odds runner opens no store";
}

TEST_F(CommandLine, ThePrintedOptionsOfEveryOddsRowRunAgainAsTheyStand) {
    // The table names each game with its options so that a figure can be reproduced; an
    // option that does not apply (the dice's side in slider mode) must not be among them.
    const Outcome all = casino("rtp --all --rounds 50 --threads 1");
    ASSERT_EQ(all.status, 0) << all.err;
    std::istringstream rows(all.out);
    std::string row;
    int checked = 0;
    while (std::getline(rows, row)) {
        if (row.rfind("| ", 0) != 0 || row.rfind("| game", 0) == 0) continue;
        std::string label = row.substr(2, row.find(" |") - 2);
        while (!label.empty() && label.back() == ' ') label.pop_back();
        SCOPED_TRACE(label);
        const Outcome again = casino("rtp " + label + " --rounds 10 --threads 1");
        EXPECT_EQ(again.status, 0) << again.err;
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

TEST_F(CommandLine, TourRefusesADataFolderAndLeavesItAsItWas) {
    fs::create_directories(dir / "data");
    for (const char* args : {"tour --data-dir @/data --out @/pictures", "--data-dir @/data tour --out @/pictures"}) {
        SCOPED_TRACE(args);
        const Outcome r = casino(args, "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("temporary store"), std::string::npos) << r.err;
    }
    EXPECT_TRUE(fs::is_empty(dir / "data"));
    EXPECT_FALSE(fs::exists(dir / "pictures"));
}

TEST_F(CommandLine, ShotThatCannotWriteItsPictureFails) {
    const Outcome full = casino("shot --scene Main --out /dev/full", "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(full.status, 1);
    EXPECT_NE(full.err.find("cannot write /dev/full"), std::string::npos) << full.err;
    const Outcome fine =
        casino("shot --scene Main --out @/main.png", "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(fine.status, 0) << fine.err;
    EXPECT_GT(fs::file_size(dir / "main.png"), 1000u);
}

TEST_F(CommandLine, VersionNamesTheProjectVersion) {
    const Outcome r = casino("--version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("casino 0.", 0), 0u) << r.out;
}

TEST_F(CommandLine, PlayHelpListsTheScriptCommands) {
    const Outcome r = casino("play --help");
    EXPECT_EQ(r.status, 0);
    for (const char* usage : {"scene NAME", "frames N", "rng [GENERATOR] V1 V2 ...", "ads loaded|none|finish|close"})
        EXPECT_NE(r.out.find(usage), std::string::npos) << usage;
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
TEST_F(CommandLine, OddsRunnerThatCannotMakeItsThreadsSaysSoAndExitsOne) {
    // 1024 threads want 8 GiB of stacks: with 1 GiB of address space most cannot be made.
    // (The sanitizers reserve far more address space than that, so the test is left out there.)
    const Outcome r = casino("rtp coinflip --threads 1024 --rounds 100000000", "ulimit -v 1048576;");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("cannot start thread"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}
#endif

}  // namespace
