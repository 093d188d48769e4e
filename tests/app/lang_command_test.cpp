// The device language of `casino play`: from the environment's locale in the C library's
// order, overridden by `--lang` and by the script's `lang`; what is no language code is
// refused.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The -1 stays when the pipe can't be opened and also stands for a run ended by a signal, so it
// can't be mistaken for an exit code.
struct PlayResult {
    int status = -1;
    std::string out;
};

class LangCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name gives each test its own folder, even when several test
        // processes run at once.
        dir = fs::temp_directory_path() / ("casino-lang-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    /// Runs `casino play` on `script` with the environment prefix `env` (for `env(1)`).
    PlayResult play(const std::string& env, const std::string& script, const std::string& extra = "") {
        const fs::path file = dir / "script.txt";
        std::ofstream(file) << script;
        // The three locale variables are unset first, so the machine's own locale can't decide a
        // case; `env` then applies the assignments given. `extra` reaches the shell unquoted: it
        // may hold several words, and a value with a space needs its own quotes.
        const std::string cmd = "env -u LC_ALL -u LC_MESSAGES -u LANG " + env + " " + CASINO_BINARY +
                                " play --script " + file.string() + " " + extra + " 2>/dev/null";
        PlayResult r;
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p) return r;
        std::array<char, 4096> buf{};
        while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
        // Output is read to its end before this wait, since closing early could cut the child off
        // in mid-write.
        const int raw = ::pclose(p);
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return r;
    }
    fs::path dir;
};

constexpr const char* kLobby = "scene Main\ndump\n";

// Each of the last three rows adds a variable that outranks those before it, with a different
// language, so the caption tells which one won.
TEST_F(LangCommand, EnvironmentDecidesInTheOrderLcAllLcMessagesLang) {
    struct Case {
        const char* env;
        const char* caption;
    } const cases[] = {
        {"", "PLAYER SUPPORT"},
        {"LANG=C.UTF-8", "PLAYER SUPPORT"},
        {"LANG=de_DE.UTF-8", "SPIELERUNTERSTÜTZUNG"},
        {"LANG=de_DE.UTF-8 LC_MESSAGES=pl_PL.UTF-8", "WSPARCIE DLA GRACZY"},
        {"LANG=de_DE.UTF-8 LC_MESSAGES=pl_PL.UTF-8 LC_ALL=ru_RU.UTF-8", "Поддержка для игроков"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env);
        const PlayResult r = play(c.env, kLobby);
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find(c.caption), std::string::npos);
    }
}

// German in the environment would show its own caption if an override were ignored.
TEST_F(LangCommand, LangOptionAndScriptLineOverrideTheEnvironment) {
    EXPECT_NE(play("LANG=de_DE.UTF-8", kLobby, "--lang ja").out.find("プレイヤーサポート"), std::string::npos);
    EXPECT_NE(play("LANG=de_DE.UTF-8", std::string("lang tr\n") + kLobby).out.find("OYUNCU DESTEĞİ"),
              std::string::npos);
}

TEST_F(LangCommand, WhatIsNoLanguageCodeIsRefused) {
    // A bad option exits with 2, a bad script line with 1.
    EXPECT_EQ(play("", kLobby, "--lang 'de DE'").status, 2);
    EXPECT_EQ(play("", kLobby, "--lang 42").status, 2);
    EXPECT_EQ(play("", std::string("lang x\n") + kLobby).status, 1);
    EXPECT_EQ(play("", kLobby, "--lang pt-BR").status, 0);
}

}  // namespace
