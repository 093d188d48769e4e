// The headless harness and the play-script interpreter, on a small scene of their own.

#include <gtest/gtest.h>

#include <sstream>

#include "platform/testing/harness.h"
#include "platform/testing/play_script.h"
#include "platform/ui.h"

using namespace platform;
using namespace platform::testing;

namespace {

// Counts taps and draws a number from the shared generator on each one.
class Counter : public Component {
public:
    // The draw accepts 1 to 3, as the upper bound 4 is excluded. The label repeats the tap count,
    // so tests can check it through the object's text.
    void onTap() override {
        ++taps;
        lastDraw = engine().random.range(1, 4);
        gameObject().get<Text>()->setText(std::to_string(taps));
    }
    int taps = 0;
    int lastDraw = 0;
};

// Each object serves a different case: Button can be tapped, Plain Label has no touch area, Field
// takes input, and Hidden is touchable but inactive, so that being inactive is the only reason its
// tap fails.
void install(Engine& e) {
    e.registry().add("Test", 0, [](Scene& s) {
        auto& b = s.create("Button");
        b.size = {1, 1};
        b.touchable = true;
        b.add<Text>("0");
        b.add<Counter>();
        auto& label = s.create("Plain Label");
        label.add<Text>("hello");
        auto& field = s.create("Field");
        field.add<InputField>().setText("10.00");
        auto& hidden = s.create("Hidden");
        hidden.size = {1, 1};
        hidden.touchable = true;
        hidden.setActive(false);
    });
    e.registerSection("wallet", [](nlohmann::json& j) { j["balance"] = 2.68f; });
}

HarnessOptions options() {
    HarnessOptions o;
    o.install = install;
    return o;
}

TEST(Harness, TapDeliversPressReleaseAndTapAndQueuedDrawsComeBackInOrder) {
    Harness h(options());
    h.load("Test");
    // The first tap takes 3 and the second takes 1, so a last draw of 1 shows that the queue is
    // used from the front.
    h.rng({3, 1});
    h.tap("Button");
    h.tap("Button");
    auto* c = h.object("Button").get<Counter>();
    EXPECT_EQ(c->taps, 2);
    EXPECT_EQ(c->lastDraw, 1);
    EXPECT_EQ(h.textOf("Button"), "2");
}

TEST(Harness, FailuresSayWhatIsWrongInOneLine) {
    Harness h(options());
    h.load("Test");
    // The cases share one harness and run in order, so a failed call must leave the scene usable
    // for the next one.
    struct Case {
        const char* what;
        std::function<void()> run;
        const char* reason;
    };
    const Case cases[] = {
        {"unknown object", [&] { h.tap("Nope"); }, "no object named 'Nope'"},
        {"inactive", [&] { h.tap("Hidden"); }, "inactive"},
        {"no touch area", [&] { h.tap("Plain Label"); }, "cannot be touched"},
        {"not a field", [&] { h.text("Button", "1"); }, "not an input field"},
        {"out of range",
         [&] {
             // 4 is the excluded upper bound of the button's draw, the nearest value above the
             // range. Queuing it is accepted; the failure comes with the tap that draws it.
             h.rng({4});
             h.tap("Button");
         },
         "outside"},
        {"unknown scene", [&] { h.load("Elsewhere"); }, "no scene named"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        try {
            k.run();
            // Reached only when the call returned normally, so a case that fails to throw cannot
            // pass unnoticed.
            ADD_FAILURE() << "did not fail";
        } catch (const HarnessError& e) {
            EXPECT_NE(std::string(e.what()).find(k.reason), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
        }
    }
}

TEST(PlayScript, RunsEveryLineAndDumpsTheDocumentedSections) {
    Harness h(options());
    // The script mixes quoted arguments, which keep their inner space, with a trailing comment and
    // the removal of a preference that was never set, which is not an error.
    std::istringstream script(
        "# a comment\n"
        "scene Test\n"
        "rng 2\n"
        "tap Button   # trailing comment\n"
        "text Field \"12 50\"\n"
        "pref int Runed 1\n"
        "pref string Name \"two words\"\n"
        "unpref Missing\n"
        "wait 0.5\n"
        "frames 2\n"
        "back\n"
        "clock 60\n"
        "ads none\n"
        "net offline\n"
        "dump\n");
    std::ostringstream out, err;
    // Stops the test here on failure, because the output would not be a full document to parse.
    ASSERT_EQ(runPlayScript(h, script, out, err), 0) << err.str();
    const auto j = nlohmann::json::parse(out.str());
    for (const char* section : {"wallet", "scene", "prefs", "objects", "state", "log", "ads"})
        EXPECT_TRUE(j.contains(section)) << section;
    // Widened to double, 2.68f is about 2.68000007, which would not equal 2.68, so the dump has to
    // write the short form of the float.
    EXPECT_EQ(j["wallet"]["balance"], 2.68) << "a float shows as the float it is";
    EXPECT_EQ(j["scene"], "Test");
    EXPECT_EQ(j["prefs"]["Runed"], 1);
    EXPECT_EQ(j["prefs"]["Name"], "two words");
    EXPECT_EQ(j["ads"]["interstitials"], 0);
    // Without this flag the loop would pass silently if the dump listed no Field at all.
    bool sawField = false;
    for (auto& o : j["objects"])
        if (o["path"] == "Field") {
            sawField = true;
            EXPECT_EQ(o["text"], "12 50");
        }
    EXPECT_TRUE(sawField);
    // The ads and net commands leave little trace in the dump checks above, so their effect is
    // read from the harness itself.
    EXPECT_FALSE(h.ads().interstitialLoaded);
    EXPECT_FALSE(h.engine().internetReachable);
}

TEST(PlayScript, StopsAtTheFirstFailingLineWithItsNumber) {
    struct Case {
        const char* script;
        const char* reason;
    };
    const Case cases[] = {
        {"scene Test\ntap Nope\ndump\n", "line 2: no object named 'Nope'"},
        {"scene Test\nfly away\n", "line 2: unknown command 'fly'"},
        {"scene Test\nwait soon\n", "line 2: seconds 'soon' is not a number"},
        {"scene Test\nrng 9\ntap Button\n", "line 3: "},
        {"scene Test\ntap \"Button\n", "line 2: unterminated quote"},
        {"pref int Runed 1.5\n", "line 1: value '1.5' is not a whole number"},
        {"scene Test\ndrag Button\n", "line 2: usage: drag OBJ DY"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.script);
        // A new harness for each script keeps scenes, preferences and queued draws from leaking
        // into the next case.
        Harness h(options());
        std::istringstream script(k.script);
        std::ostringstream out, err;
        EXPECT_EQ(runPlayScript(h, script, out, err), 1);
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the message begins with the reason.
        EXPECT_EQ(err.str().rfind(k.reason, 0), 0u) << err.str();
        // The first script ends in a dump, which would have filled the output had the run gone on
        // past the failure.
        EXPECT_EQ(out.str(), "") << "nothing after the failing line ran";
    }
}

TEST(PlayScript, TimeCountsOutsideWhatCanRunFailTheLineInsteadOfRunningSomeOtherCount) {
    // The counts sit just past what an int holds, or far beyond it: 2147483648 is one too many,
    // and 4294967297 would wrap to 1 in 32 bits. The limit on seconds follows from the same count
    // at 60 frames a second: 2147483647 / 60 is 35791394 and a fraction.
    struct Case {
        const char* line;
        const char* reason;
    };
    // Each of these once ran no frame at all, or 1 215 752 191 frames for 99999999999.
    const Case cases[] = {
        {"frames 2147483648", "frames takes a count from 0 to 2147483647, not 2147483648"},
        {"frames 4294967297", "frames takes a count from 0 to 2147483647"},
        {"frames 99999999999", "frames takes a count from 0 to 2147483647"},
        {"frames 123456789012345678901234567890", "frames takes a count from 0 to 2147483647"},
        {"frames -1", "frames takes a count from 0 to 2147483647"},
        {"frames 1.5", "frame count '1.5' is not a whole number"},
        {"wait 1e9", "wait takes 0 to 35791394 seconds, not 1e9"},
        {"wait -0.5", "wait takes 0 to 35791394 seconds"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        Harness h(options());
        std::istringstream script(std::string("scene Test\n") + k.line + "\n");
        std::ostringstream out, err;
        EXPECT_EQ(runPlayScript(h, script, out, err), 1);
        EXPECT_EQ(err.str().rfind(std::string("line 2: ") + k.reason, 0), 0u) << err.str();
        // Loading the scene runs one frame. A refused line must add none, not even part of its
        // count.
        EXPECT_EQ(h.engine().time.frameCount, 1u) << "only the scene's first frame ran";
    }
    Harness h(options());
    // Zero is a valid count for both commands, so the lower bound is included.
    std::istringstream bounds("scene Test\nframes 0\nwait 0\nwait 0.1\n");
    std::ostringstream out, err;
    EXPECT_EQ(runPlayScript(h, bounds, out, err), 0) << err.str();
    // This call does not go through the script reader, so the limit has to be enforced in the
    // harness as well.
    EXPECT_THROW(h.wait(1e9), HarnessError) << "the harness itself refuses what it cannot count";
}

}  // namespace
