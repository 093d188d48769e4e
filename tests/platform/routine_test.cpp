// Timed routines: waits measured in frames of simulated time, nesting, and ownership.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"

using namespace platform;

namespace {

// At this step 0.1 s is six frames and 0.15 s is nine; the frame counts in the tests below follow
// from that.
constexpr double kDt = 1.0 / 60;

class Host : public Component {
public:
    std::vector<std::string> trace;

    Routine inner() {
        trace.push_back("inner-begin");
        co_await wait(0.1);
        trace.push_back("inner-end");
    }
    Routine outer() {
        trace.push_back("outer-begin");
        co_await inner();
        trace.push_back("outer-after-inner");
        co_await nextFrame();
        trace.push_back("outer-end");
    }
    // Asks for a scene switch and for its own object's destruction, then still writes to a member.
    // That is valid only while both requests wait until this step has returned.
    Routine leave() {
        engine().loadScene("B");
        scene().destroy(gameObject());
        trace.push_back("still running");
        co_return;
    }
    // The parameter is taken by value, so the coroutine keeps its own copy across the wait. The
    // trace records the frame count at waking, which lets a test check the exact frame.
    Routine timed(double s) {
        co_await wait(s);
        trace.push_back("woke@" + std::to_string(engine().time.frameCount));
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Building scene A sets the pointer. It is not owning, so it dangles once the object is
        // destroyed or the scene is replaced.
        e.registry().add("A", 0, [this](Scene& s) { host = &s.create("host").add<Host>(); });
        e.loadScene("A");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) e.frame(kDt);
    }
    Engine e;
    Host* host = nullptr;
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenWakesOnTheFrameTheWaitEnds) {
    frames(1);  // frame 1
    // Started in frame 1, the wait of nine frames ends in frame 10; after the next eight frames
    // the count is 9 and the trace must still be empty.
    host->startRoutine(host->timed(0.15));
    EXPECT_TRUE(host->trace.empty());
    frames(8);
    EXPECT_TRUE(host->trace.empty()) << "woke before 0.15 s had passed";
    frames(1);
    ASSERT_EQ(host->trace.size(), 1u);
    EXPECT_EQ(host->trace[0], "woke@10");
}

TEST_F(RoutineTest, WaitShorterThanAFrameLastsOneFrame) {
    // Even a wait of zero suspends: both start at frame count 0 and wake in frame 1, not inside
    // startRoutine.
    host->startRoutine(host->timed(0.001));
    host->startRoutine(host->timed(0));
    frames(1);
    EXPECT_EQ(host->trace, (std::vector<std::string>{"woke@1", "woke@1"}));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    host->startRoutine(host->outer());
    EXPECT_EQ(host->trace, (std::vector<std::string>{"outer-begin", "inner-begin"}));
    // The inner wait ends in frame 6 and the parent goes on in that same frame; its nextFrame then
    // puts outer-end in frame 7.
    frames(6);
    EXPECT_EQ(host->trace.back(), "outer-after-inner");
    frames(1);
    EXPECT_EQ(host->trace.back(), "outer-end");
    frames(1);
    EXPECT_EQ(e.routines.size(), 0u);
}

TEST_F(RoutineTest, RoutineDiesWithItsObject) {
    host->startRoutine(host->outer());
    e.scene()->destroy(host->gameObject());  // outside a frame: at once
    host = nullptr;
    // Twenty frames go well past the six that the inner wait needs, so a surviving routine would
    // have resumed by now.
    frames(20);  // would touch freed memory under the sanitizer if it resumed
    EXPECT_EQ(e.routines.size(), 0u);
}

TEST_F(RoutineTest, SceneSwitchEndsEveryRoutine) {
    e.registry().add("B", 1, [](Scene&) {});
    host->startRoutine(host->timed(1));
    e.loadScene("B");
    // No frame has run since the load, so the routines must end within loadScene itself.
    EXPECT_EQ(e.routines.size(), 0u);
}

TEST_F(RoutineTest, FirstStepOutsideAFrameMayLeaveTheSceneAndDestroyItsObject) {
    e.registry().add("B", 1, [](Scene&) {});
    host->startRoutine(host->leave());  // the first step runs here, outside a frame
    ASSERT_EQ(e.scene()->name(), "A") << "the routine's frame was destroyed while it ran";
    EXPECT_EQ(host->trace, (std::vector<std::string>{"still running"}));
    frames(1);
    EXPECT_EQ(e.scene()->name(), "B");
    EXPECT_EQ(e.routines.size(), 0u);
}

TEST_F(RoutineTest, StopAllRoutinesStopsOnlyThatComponents) {
    Host* other = &e.scene()->create("other").add<Host>();
    host->startRoutine(host->timed(0.1));
    other->startRoutine(other->timed(0.1));
    host->stopAllRoutines();
    // Both waits would end in frame 6, so the empty trace comes from the stop and not from too few
    // frames.
    frames(7);
    EXPECT_TRUE(host->trace.empty());
    EXPECT_EQ(other->trace.size(), 1u);
}

}  // namespace
