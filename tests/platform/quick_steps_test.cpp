// Sped-up frames: a frame of a scene that allows it runs several whole-frame steps, so the
// scene's own clock runs ahead while every step sees a normal frame's dt and frame count;
// real time stays real, and a hold or another scene's frames run at normal speed.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine.h"

using namespace platform;

namespace {

constexpr double kFrame = 1.0 / 60;

// Adds up what a game adds up: time, frames, and a value that moves by dt every update.
struct Clockwork final : Component {
    double summed = 0;
    int updates = 0;
    int taps = 0;
    uint64_t wokeAt = 0;  ///< the frame count when its wait of 1 s ended
    void start() override { startRoutine(waitOne()); }
    void update() override {
        summed += engine().time.deltaTime * 37.5;
        ++updates;
    }
    void onTap() override { ++taps; }
    Routine waitOne() {
        co_await wait(1.0);
        wokeAt = engine().time.frameCount;
    }
};

class QuickSteps : public ::testing::Test {
protected:
    void load(bool quick, const std::string& name = "Q") {
        e.registry().add(name, next_++, [quick](Scene& s) {
            s.quickPlay = quick;
            GameObject& o = s.create("clock");
            o.touchable = true;
            o.size = {1, 1};
            o.add<Clockwork>();
        });
        if (!e.registry().find("Other")) e.registry().add("Other", next_++, [](Scene& s) { s.create("x"); });
        e.loadScene(name);
        clock = e.scene()->find("clock")->get<Clockwork>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) e.frame(kFrame);
    }
    Engine e;
    Clockwork* clock = nullptr;
    int next_ = 0;
};

TEST_F(QuickSteps, SixteenSpedUpFramesPlaySixtyFourNormalOnesAndRealTimeStaysReal) {
    // At normal speed the routine starts in frame 1 and its wait of 1 s ends in frame 61;
    // 64 updates add up 64 frame times.
    double want = 0;
    for (int i = 0; i < 64; ++i) want += static_cast<float>(kFrame) * 37.5;

    e.quickSteps = 4;
    load(true);
    frames(15);
    EXPECT_EQ(clock->wokeAt, 0u);
    frames(1);
    EXPECT_EQ(clock->wokeAt, 61u) << "the wait ends on the same step, in a quarter of the frames";
    EXPECT_EQ(clock->updates, 64);
    EXPECT_EQ(clock->summed, want) << "the same steps add up to the very same value";
    EXPECT_EQ(e.time.frameCount, 64u);
    EXPECT_NEAR(e.time.time, 64 * kFrame, 1e-9);
    EXPECT_NEAR(e.time.unscaledTime, 16 * kFrame, 1e-9);
    EXPECT_NEAR(e.time.realtimeSinceStartup, 16 * kFrame, 1e-9);
}

TEST_F(QuickSteps, AHoldASceneWithoutQuickPlayAndOneStepSettingRunOneStepAFrame) {
    struct Case {
        const char* what;
        bool sceneQuick;
        bool hold;
        int steps;
    };
    const Case cases[] = {{"held", true, true, 4}, {"not a game scene", false, false, 4}, {"off", true, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        e.quickSteps = c.steps;
        load(c.sceneQuick, c.what);
        e.scene()->holdQuickPlay = c.hold;
        const int before = clock->updates;
        frames(10);
        EXPECT_EQ(clock->updates - before, 10);
    }
}

TEST_F(QuickSteps, ATapReachesTheSceneOnceAndASwitchEndsTheFrameWithItsRealTime) {
    e.quickSteps = 5;
    load(true);
    e.input.queue({PointerPhase::Down, {0, 0}});
    e.input.queue({PointerPhase::Up, {0, 0}});
    frames(1);
    EXPECT_EQ(clock->taps, 1);
    EXPECT_EQ(clock->updates, 5);

    const double real = e.time.realtimeSinceStartup;
    e.loadScene("Other");
    frames(1);
    EXPECT_EQ(e.scene()->name(), "Other");
    EXPECT_NEAR(e.time.realtimeSinceStartup - real, kFrame, 1e-9);
}

}  // namespace
