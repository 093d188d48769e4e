// Where the runtime log's echoed lines go: the terminal by default; with a log file, every
// line to the file (rotated at its cap) and only warnings and errors to the terminal.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}

class LogRouting : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "casino-log-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        // The terminal is this process's stderr: caught in a file for the test's length.
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int fd = ::open((dir / "terminal.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    void TearDown() override {
        logToStderr();
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        fs::remove_all(dir);
    }
    std::string terminal() {
        std::fflush(stderr);
        return readAll(dir / "terminal.txt");
    }
    fs::path dir;

private:
    int saved_ = -1;
};

TEST_F(LogRouting, InfoLinesGoToTheFileOnlyAndWarningsAndErrorsToBoth) {
    const fs::path file = dir / "data" / "casino.log";
    std::string error;
    ASSERT_TRUE(logToFile(file.string(), 1 << 20, 3, &error)) << error;
    Log log;
    log.info("1.38");
    log.warning("the store could not be saved");
    log.error("no scene");
    logToStderr();  // closes the file, as the end of the process does

    const std::string term = terminal(), kept = readAll(file);
    EXPECT_EQ(term.find("1.38"), std::string::npos) << "a crash point must not show before the round: " << term;
    EXPECT_NE(term.find("the store could not be saved"), std::string::npos) << term;
    EXPECT_NE(term.find("no scene"), std::string::npos) << term;
    for (const char* line : {"[info] 1.38", "[warning] the store could not be saved", "[error] no scene"})
        EXPECT_NE(kept.find(line), std::string::npos) << line << " in " << kept;

    // Back to the default, every line shows on the terminal again.
    log.info("after");
    EXPECT_NE(terminal().find("after"), std::string::npos);
}

TEST_F(LogRouting, TheFileRotatesAtItsCapAndKeepsOnlyItsBackups) {
    const fs::path file = dir / "casino.log";
    ASSERT_TRUE(logToFile(file.string(), 4096, 2, nullptr));
    Log log;
    for (int i = 0; i < 400; ++i) log.info(fmt::format("line {:04} of a long session", i));
    logToStderr();

    EXPECT_TRUE(fs::exists(dir / "casino.1.log"));
    EXPECT_TRUE(fs::exists(dir / "casino.2.log"));
    EXPECT_FALSE(fs::exists(dir / "casino.3.log"));
    for (const char* name : {"casino.log", "casino.1.log", "casino.2.log"})
        EXPECT_LE(fs::file_size(dir / name), 4096u) << name;
    EXPECT_NE(readAll(file).find("line 0399"), std::string::npos) << "the newest lines are in the file itself";
    EXPECT_EQ(terminal(), "");
}

TEST_F(LogRouting, ALogFileThatCannotBeMadeIsReportedAndInfoStillStaysOffTheTerminal) {
    // A link standing for the log file that points nowhere: no file is made through it.
    const fs::path outside = dir / "elsewhere" / "x.log";
    fs::create_symlink(outside, dir / "casino.log");
    std::string error;
    EXPECT_FALSE(logToFile((dir / "casino.log").string(), 1 << 20, 3, &error));
    EXPECT_NE(error.find("link to nothing"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(outside));

    // A folder where the file should be.
    fs::create_directories(dir / "taken.log");
    EXPECT_FALSE(logToFile((dir / "taken.log").string(), 1 << 20, 3, &error));

    Log log;
    log.info("1.38");
    log.warning("shown");
    const std::string term = terminal();
    EXPECT_EQ(term.find("1.38"), std::string::npos) << term;
    EXPECT_NE(term.find("shown"), std::string::npos) << term;
}

}  // namespace
