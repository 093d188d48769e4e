// The settings file in the data folder: written from the defaults when absent, read over
// them when present, and a bad file or value reported in one line with the defaults kept.
// The advertising key never shows in what is reported.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/casino_harness.h"

namespace casino {
namespace {

// Boots the game on a data folder whose settings.json the test controls, and checks what the
// engine ends up with. A test writes the file or leaves it absent, then calls start(), which
// installs the game in a new harness on that folder. After that it compares the engine's settings,
// the log lines that begin with "Settings:" and the text left in the file. write() must come
// before start(), because the file is read while the game starts, and settingsLines() needs a
// harness that start() has made.
constexpr const char* kDefaultTimeServer = "worldtimeapi.org";
// 48 lowercase hex digits, a form the settings accept, so a test can tell a key taken from the
// file from the installed default.
constexpr const char* kOtherKey = "00112233445566778899aabbccddeeff0011223344556677";

class SettingsFile : public ::testing::Test {
protected:
    std::filesystem::path file() const { return std::filesystem::path(dir_.str()) / "settings.json"; }
    // Replaces the old content, and the temporary stream closes at the end of the statement, so
    // the text is on disk before start() reads it.
    void write(const std::string& text) { std::ofstream(file()) << text; }
    std::string read() const {
        std::ifstream in(file());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    platform::Engine& start() {
        // The old game must be gone before the new one is built; assigning alone would construct
        // the second while the first still ran on the same folder. References from an earlier
        // start() end here.
        h_.reset();
        h_ = std::make_unique<platform::testing::Harness>(testing::gameOptions(dir_.str()));
        return h_->engine();
    }
    // Each start() brings a new engine with its own log, so these are the lines of the latest
    // start only.
    std::vector<std::string> settingsLines() {
        std::vector<std::string> out;
        for (const auto& l : h_->engine().log.lines())
            if (l.text.rfind("Settings:", 0) == 0) out.push_back(l.text);
        return out;
    }

    // Declared before the harness and therefore destroyed after it, so the folder still exists
    // while the game shuts down.
    testing::PersistentDir dir_;
    std::unique_ptr<platform::testing::Harness> h_;
};

TEST_F(SettingsFile, AbsentFileIsWrittenFromTheDefaults) {
    auto& e = start();
    ASSERT_TRUE(std::filesystem::exists(file()));
    const auto j = nlohmann::json::parse(read());
    ASSERT_TRUE(j.is_object());
    // The "?" stands in for a key absent from the file, so a default that was not written fails
    // the comparison by name.
    for (const auto& [key, value] : e.settings) EXPECT_EQ(j.value(key, std::string("?")), value) << key;
    EXPECT_EQ(j["time_server"], kDefaultTimeServer);
    EXPECT_TRUE(settingsLines().empty());
}

TEST_F(SettingsFile, ValuesInTheFileReplaceTheirDefaults) {
    write(
        nlohmann::json{{"time_server", "127.0.0.1:8443"}, {"ads_app_key", kOtherKey}, {"unknown", "kept out"}}.dump());
    auto& e = start();
    EXPECT_EQ(e.setting("time_server"), "127.0.0.1:8443");
    EXPECT_EQ(e.setting("ads_app_key"), kOtherKey);
    // An entry that is no known setting is ignored without a log line; it neither joins the
    // settings nor spoils the other two.
    EXPECT_FALSE(e.settings.contains("unknown"));
    EXPECT_TRUE(settingsLines().empty());
    EXPECT_NE(read().find("unknown"), std::string::npos) << "the player's file is left as it was";
}

TEST_F(SettingsFile, BadFileOrValueIsOneLineAndTheDefaultsStand) {
    const std::string key = [] {
        platform::Engine e;  // only to read the installed default
        install(e);
        return e.setting("ads_app_key");
    }();
    struct Case {
        const char* what;
        std::string text;
        const char* said;        ///< part of the one line
        const char* timeServer;  ///< what the setting ends up as
    };
    // A file that cannot be parsed is dropped whole: the first case keeps the default server
    // although "a.example" stands before the error, and 1e999 rejects the file although "x" is no
    // setting. A wrong key in valid JSON costs only that value, so "a.example" is used there. The
    // binary case gives its length, 10, because the text ends in zero bytes that would otherwise
    // cut it short.
    const Case cases[] = {
        {"not JSON", R"({"time_server": "a.example", "ads_app_key": ")" + std::string(kOtherKey) + R"(" ,, })",
         "is not valid JSON", kDefaultTimeServer},
        {"not an object", R"(["time_server", "a.example"])", "does not hold a JSON object", kDefaultTimeServer},
        {"a number for a text", R"({"time_server": 443})", "\"time_server\"", kDefaultTimeServer},
        {"a key of the wrong form", R"({"time_server": "a.example", "ads_app_key": "NOT-A-KEY-0123"})",
         "\"ads_app_key\"", "a.example"},
        {"binary bytes", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "is not valid JSON", kDefaultTimeServer},
        {"a number beyond a double", R"({"time_server": "a.example", "x": 1e999})", "is not valid JSON",
         kDefaultTimeServer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.text);
        auto& e = start();
        EXPECT_EQ(e.setting("time_server"), c.timeServer);
        // Holds in every case, including the first, whose text carries a well-formed key.
        EXPECT_EQ(e.setting("ads_app_key"), key);
        const auto lines = settingsLines();
        // An ASSERT, since the checks below read the first line.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.said), std::string::npos) << lines[0];
        EXPECT_EQ(lines[0].find(kOtherKey), std::string::npos) << "a key is never logged";
        EXPECT_EQ(lines[0].find("NOT-A-KEY"), std::string::npos) << "not even a wrong one";
        EXPECT_EQ(read(), c.text) << "a bad file is never overwritten";
    }
}

}  // namespace
}  // namespace casino
