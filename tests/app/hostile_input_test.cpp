// What a hostile or careless environment cannot make the game do: show its advertising key,
// write outside the folders it was given, or open a link that is not a web page.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/engine.h"
#include "platform/ui.h"
#include "support/money_soak.h"

namespace fs = std::filesystem;

namespace casino::testing {
namespace {

constexpr const char* kKey = "0123456789abcdef0123456789abcdef0123456789abcdef";

/// Every text the scene could draw: labels and input fields.
std::string visibleTexts(platform::Scene& s) {
    std::string all;
    for (platform::Component* c : s.components()) {
        if (auto* t = dynamic_cast<platform::Text*>(c)) all += t->text() + '\n';
        if (auto* f = dynamic_cast<platform::InputField*>(c)) all += f->text() + '\n';
    }
    return all;
}

TEST(Secrets, AdvertisingKeyReachesTheProviderAndNoLogDumpOrLabelOfAnyScene) {
    SoakOptions o;
    o.seed = 99;
    o.rounds = 60;
    o.restartEachEpisode = false;  // the key is set on this one engine
    Soak soak(o);
    Harness& h = soak.harness();
    h.engine().settings["ads_app_key"] = kKey;
    (void)soak.run();

    std::string logs;
    for (const auto& l : h.engine().log.lines()) logs += l.text + '\n';
    for (const std::string& scene : h.engine().registry().names()) {
        SCOPED_TRACE(scene);
        h.load(scene);
        h.wait(0.5);
        EXPECT_EQ(h.dump().dump().find(kKey), std::string::npos) << "in the dump";
        EXPECT_EQ(visibleTexts(*h.engine().scene()).find(kKey), std::string::npos) << "on screen";
        for (const auto& l : h.engine().log.lines()) logs += l.text + '\n';
    }
    EXPECT_EQ(logs.find(kKey), std::string::npos) << "in the log";
    EXPECT_EQ(h.ads().appKey, kKey) << "the provider was handed the key, so the key was there to leak";
}

// ---------------------------------------------------------------- paths

/// Every regular file and link under `root`.
std::set<fs::path> filesUnder(const fs::path& root) {
    std::set<fs::path> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (!it->is_directory()) out.insert(it->path());
    return out;
}

class Paths : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "casino-paths-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        root_ = tmpl;
        fs::create_directories(root_ / "home");
        fs::create_directories(root_ / "xdg");
        fs::create_directories(root_ / "data");
    }
    void TearDown() override { fs::remove_all(root_); }

    /// Runs `casino play` on the data folder with HOME and XDG_DATA_HOME pointing into the
    /// sandbox, so that a write to the user's folders would show there.
    int play(const std::string& script, const fs::path& dataDir) {
        const fs::path file = root_ / "script.play";
        std::ofstream(file) << script;
        const std::string cmd = "HOME='" + (root_ / "home").string() + "' XDG_DATA_HOME='" + (root_ / "xdg").string() +
                                "' " + CASINO_BINARY + " play --script '" + file.string() + "' --data-dir '" +
                                dataDir.string() + "' >/dev/null 2>&1";
        const int raw = std::system(cmd.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    fs::path root_;
};

TEST_F(Paths, PlayWritesOnlyInsideItsDataFolderEvenThroughALinkPlantedThere) {
    // A link under the name the settings file is first written to, pointing outside.
    const fs::path victim = root_ / "victim.txt";
    std::ofstream(victim) << "untouched";
    fs::create_symlink(victim, root_ / "data" / "settings.json.tmp");
    const auto before = filesUnder(root_);

    ASSERT_EQ(play("scene Main\nwait 1\nscene Chests\ntap PlayBig\nwait 1\nback\nwait 1\n", root_ / "data"), 0);

    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "untouched");
    for (const fs::path& f : filesUnder(root_)) {
        if (before.count(f) || f.filename() == "script.play") continue;
        const std::string rel = fs::relative(f, root_).string();
        EXPECT_EQ(rel.rfind("data/", 0), 0u) << "written outside the data folder: " << rel;
    }
    EXPECT_TRUE(fs::exists(root_ / "data" / "prefs.db"));
    EXPECT_TRUE(fs::is_regular_file(root_ / "data" / "settings.json"));
}

TEST_F(Paths, ADataFolderWithDotsStaysTheFolderItNames) {
    // "a/../b" names the folder b beside a: the store goes there and nowhere else.
    fs::create_directories(root_ / "data" / "a");
    ASSERT_EQ(play("scene Main\nwait 1\n", root_ / "data" / "a" / ".." / "b"), 0);
    EXPECT_TRUE(fs::exists(root_ / "data" / "b" / "prefs.db"));
    EXPECT_TRUE(fs::is_empty(root_ / "data" / "a"));
    EXPECT_TRUE(filesUnder(root_ / "home").empty());
    EXPECT_TRUE(filesUnder(root_ / "xdg").empty());
}

// ---------------------------------------------------------------- links

TEST(Links, ASettingsFileCannotMakeTheGameOpenAnythingButAWebPage) {
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "--help", "/usr/bin/xterm", "https://", ""}) {
        SCOPED_TRACE(url);
        PersistentDir dir;
        std::ofstream(fs::path(dir.str()) / "settings.json")
            << nlohmann::json{{"rate_us_url", url}, {"link_vk", url}}.dump();
        Harness h(gameOptions(dir.str()));
        const std::string fallback = "https://";
        EXPECT_EQ(h.engine().setting("rate_us_url").rfind(fallback, 0), 0u) << "the default stands";
        EXPECT_EQ(h.engine().setting("link_vk").rfind(fallback, 0), 0u) << "the default stands";
        h.load("About");
        h.frames(20);
        h.tap("RateBtn");
        h.frames(10);
        for (const std::string& opened : h.engine().url().opened) EXPECT_EQ(opened.rfind(fallback, 0), 0u) << opened;
    }
}

}  // namespace
}  // namespace casino::testing
