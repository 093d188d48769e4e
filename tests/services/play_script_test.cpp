// The play-script lines of the bonus screens: a scenario watches a video to the end or
// closes it early, and points the clock check somewhere else.

#include <gtest/gtest.h>

#include <sstream>

#include "platform/testing/play_script.h"
#include "support/casino_harness.h"

namespace casino {
namespace {

// Feeds short scripts to the play-script runner and checks its return value, its error text and
// the JSON state it dumps. Each run clears both output streams, but the harness lives on, so a
// second script in the same test continues in the scene the first one left. A script has to end
// with dump before lastDump is used, because the last output line is what gets parsed.
class BonusScript : public testing::CasinoTest {
protected:
    int run(const std::string& text) {
        std::istringstream in(text);
        out_.str("");
        err_.str("");
        return platform::testing::runPlayScript(h(), in, out_, err_);
    }
    nlohmann::json lastDump() {
        std::string line, last;
        std::istringstream in(out_.str());
        while (std::getline(in, line)) last = line;
        // Without any output this parses an empty string and throws, which fails the test.
        return nlohmann::json::parse(last);
    }
    std::ostringstream out_, err_;
};

TEST_F(BonusScript, VideoWatchedToTheEndPaysAndOneClosedEarlyDoesNot) {
    ASSERT_EQ(run("scene GetMoney\nwait 1\n"
                  "tap but150\nads close\ntap but150\nads finish\ntap but150\nads finish\ndump\n"),
              0)
        << err_.str();
    const auto j = lastDump();
    // Two of the three videos are finished and together pay 1500; the closed one still counts
    // among the videos shown.
    EXPECT_EQ(j["wallet"]["balance"], 1500);
    EXPECT_EQ(j["state"]["AdsMM.count150"], 0);
    EXPECT_EQ(j["ads"]["videos"], 3);
    EXPECT_EQ(j["ads"]["video_on_screen"], false);
}

TEST_F(BonusScript, EndingAVideoThatIsNotThereFailsTheLine) {
    EXPECT_EQ(run("scene GetMoney\nads finish\n"), 1);
    EXPECT_NE(err_.str().find("line 2: no rewarded video is on screen"), std::string::npos) << err_.str();
    EXPECT_EQ(run("ads close\n"), 1);
    EXPECT_EQ(run("ads maybe\n"), 1);
}

TEST_F(BonusScript, NoAdsLoadedLocksTheRewardButtons) {
    // Tapping a locked button is no script error: the run still returns 0, and only the video
    // count shows that nothing opened.
    ASSERT_EQ(run("ads none\nscene GetMoney\nwait 2\ntap but50\ndump\n"), 0) << err_.str();
    EXPECT_EQ(lastDump()["ads"]["videos"], 0);
}

TEST_F(BonusScript, TimeServerAndNetworkLinesReachTheClockCheck) {
    // Server and network are set before the scene, whose loading starts the clock check.
    ASSERT_EQ(run("timeserver 127.0.0.1:9\nnet offline\nscene \"Vuda Varuv\"\nframes 2\ndump\n"), 0) << err_.str();
    ASSERT_NE(h().http(), nullptr);
    EXPECT_EQ(h().http()->requested.back(), "https://127.0.0.1:9/api/timezone/Etc/UTC");
    const auto log = lastDump()["log"];
    bool failed = false;
    for (const auto& l : log) failed |= l.get<std::string>().rfind("Не удалось получить время сервера: ", 0) == 0;
    EXPECT_TRUE(failed) << log.dump();
    // A failed request leaves the verdict unchanged, here false.
    EXPECT_EQ(lastDump()["state"]["TimeChecker.isTimeModified"], false);
}

TEST_F(BonusScript, ClockMovedBeforeTheCheckIsSeenByTheFakeNetwork) {
    // Two minutes is beyond the one-minute tolerance, so the check marks the clock as modified.
    ASSERT_EQ(run("clock 120\nscene \"Vuda Varuv\"\nframes 2\nwait 1\ntap CollectButton\ndump\n"), 0) << err_.str();
    const auto j = lastDump();
    EXPECT_EQ(j["state"]["TimeChecker.isTimeModified"], true);
    EXPECT_EQ(j["wallet"]["balance"], 0);
    bool loading = false;
    // Objects without a text field yield an empty string instead of an error.
    for (const auto& o : j["objects"]) loading |= o.value("text", "") == "loading...";
    EXPECT_TRUE(loading);
}

}  // namespace
}  // namespace casino
