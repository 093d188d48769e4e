// Tweens: easing end points and shapes, timing, relative moves, completion, early ends, and
// callbacks that create or end tweens while the pool is being walked.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

using namespace platform;

namespace {

constexpr double kFrame = 1.0 / 60;

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        SCOPED_TRACE(i);
        const auto e = static_cast<Ease>(i);
        EXPECT_EQ(evaluate(e, 0.f), 0.f);
        EXPECT_EQ(evaluate(e, 1.f), 1.f);
        // Beyond the ends the curve holds (an overshooting frame must not jump past).
        EXPECT_EQ(evaluate(e, -0.5f), 0.f);
        EXPECT_EQ(evaluate(e, 1.5f), 1.f);
    }
}

TEST(Easing, KnownValuesInsideTheInterval) {
    struct Case {
        Ease e;
        float t;
        float want;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InSine, 0.5f, 0.29289322f},  // 1 - cos(pi/4)
        {Ease::OutSine, 0.5f, 0.70710678f}, {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InExpo, 0.5f, 0.03125f},     // 2^-5
        {Ease::InBack, 0.5f, -0.0876975f},  // pulls back below the start
        {Ease::OutElastic, 0.1f, 1.25f},    // overshoots past the end
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},  {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InOutExpo, 0.5f, 0.5f},      {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.e) << " t " << c.t);
        EXPECT_NEAR(evaluate(c.e, c.t), c.want, 1e-5f);
    }
}

TEST(Easing, InOutCurvesAreContinuousWhereTheirHalvesMeet) {
    const Ease joined[] = {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic,   Ease::InOutQuart,
                           Ease::InOutExpo, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce};
    for (Ease e : joined) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(evaluate(e, 0.4999f), evaluate(e, 0.5001f), 0.01f);
    }
}

// A scene with one object "obj" at local (1, 1) under "root" (so world and local differ),
// and a fading panel "panel".
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        e.registry().add("T", 0, [](Scene& s) {
            GameObject& root = s.create("root");
            root.localPosition = {10, 0};
            s.create("obj", &root).localPosition = {1, 1};
            s.create("panel").add<FadingPanel>();
        });
        e.loadScene("T");
        obj = e.scene()->find("obj");
        panel = e.scene()->find("panel")->get<FadingPanel>();
        ASSERT_NE(obj, nullptr);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) e.frame(kFrame);
    }
    Engine e;
    GameObject* obj = nullptr;
    FadingPanel* panel = nullptr;
};

TEST_F(TweenTest, MoveLocalEasesAndLandsExactlyOnTimeCompletingOnce) {
    int completed = 0;
    e.tweens.moveLocal(*obj, {3, -1}, 0.5f).setEase(Ease::OutQuad).setOnComplete([&] { ++completed; });
    frames(15);  // half the time: out-quad is three quarters of the way
    EXPECT_NEAR(obj->localPosition.x, 1 + 2 * 0.75f, 1e-4f);
    EXPECT_NEAR(obj->localPosition.y, 1 - 2 * 0.75f, 1e-4f);
    frames(14);
    EXPECT_EQ(completed, 0);
    frames(1);  // 30 frames of 1/60 s are 0.5 s, although their float sum falls a hair short
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(obj->localPosition, (Vec2{3, -1}));
    frames(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(e.tweens.active(), 0u);
}

TEST_F(TweenTest, ObjectTweensWriteTheirOwnProperty) {
    e.tweens.move(*obj, {20, 5}, 0.1f);
    e.tweens.rotate(*obj, -9, 0.1f);
    e.tweens.scale(*obj, {2, 3}, 0.1f);
    e.tweens.alpha(*panel, 0.25f, 0.1f);
    frames(6);
    EXPECT_NEAR(obj->worldPosition().x, 20, 1e-4f);
    EXPECT_NEAR(obj->worldPosition().y, 5, 1e-4f);
    EXPECT_FLOAT_EQ(obj->localRotation, -9);
    EXPECT_EQ(obj->localScale, (Vec2{2, 3}));
    EXPECT_FLOAT_EQ(panel->alpha, 0.25f);

    // Single-axis tweens leave the other axis alone.
    obj->localPosition = {7, 7};
    obj->localScale = {1, 4};
    e.tweens.moveLocalY(*obj, 2, 0.1f);
    e.tweens.scaleX(*obj, 0, 0.1f);
    frames(6);
    EXPECT_EQ(obj->localPosition, (Vec2{7, 2}));
    EXPECT_EQ(obj->localScale, (Vec2{0, 4}));
}

TEST_F(TweenTest, RelativeMoveStartsFromWhereTheObjectIsWhenTheDelayEnds) {
    e.tweens.moveLocalY(*obj, -2, 0.5f).setRelative().setDelay(0.25f);
    frames(5);
    EXPECT_EQ(obj->localPosition.y, 1);  // still waiting
    obj->localPosition.y = 3;            // moved by someone else during the delay
    frames(10 + 30);
    EXPECT_FLOAT_EQ(obj->localPosition.y, 1);  // 3 - 2, not 1 - 2
}

TEST_F(TweenTest, DelayPostponesTheStartByItsLength) {
    std::vector<float> seen;
    e.tweens.value(0, 1, 0.5f, [&](float v) { seen.push_back(v); }).setDelay(0.5f);
    frames(29);
    EXPECT_TRUE(seen.empty());
    frames(1);  // the delay is over: the tween starts with what is left of this frame
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0], 0, 1e-4f);
    frames(29);
    EXPECT_LT(seen.back(), 1.f);
    frames(1);
    EXPECT_EQ(seen.back(), 1.f);
}

TEST_F(TweenTest, ChainedRelativeStepsAddUpWithoutDrift) {
    // A reel: each step is a relative move whose completion starts the next one.
    int steps = 0;
    std::function<void()> next = [&] {
        if (++steps < 20) e.tweens.moveLocalY(*obj, -1, 0.033f).setRelative().setOnComplete(next);
    };
    e.tweens.moveLocalY(*obj, -1, 0.033f).setRelative().setOnComplete(next);
    frames(100);
    EXPECT_EQ(steps, 20);
    EXPECT_FLOAT_EQ(obj->localPosition.y, 1 - 20);
}

TEST_F(TweenTest, IntegerTweenPassesRoundedValuesAndEndsOnItsTarget) {
    struct Case {
        int from, to;
        Ease ease;
    };
    const Case cases[] = {{0, 1000, Ease::Linear}, {5, -7, Ease::OutElastic}, {0, 2'000'000'001, Ease::InOutQuad}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        std::vector<int> seen;
        int done = 0;
        e.tweens.valueInt(c.from, c.to, 0.3f, [&](int v) { seen.push_back(v); }).setEase(c.ease).setOnComplete([&] {
            ++done;
        });
        frames(30);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), c.to);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndRunsTheCallbacksOnce) {
    std::vector<int> seen;
    int done = 0;
    Tween t = e.tweens.valueInt(0, 500, 2, [&](int v) { seen.push_back(v); }).setOnComplete([&] { ++done; });
    frames(3);
    const size_t before = seen.size();
    t.complete();
    EXPECT_EQ(seen.size(), before + 1);
    EXPECT_EQ(seen.back(), 500);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t.alive());
    t.complete();  // a dead handle does nothing
    frames(200);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(seen.size(), before + 1);
}

TEST_F(TweenTest, CompleteDuringTheDelayStartsFromTheCurrentPlace) {
    obj->localPosition = {0, 4};
    Tween t = e.tweens.moveLocal(*obj, {1, 1}, 1).setRelative().setDelay(5);
    t.complete();
    EXPECT_EQ(obj->localPosition, (Vec2{1, 5}));
}

TEST_F(TweenTest, KillEndsWithoutCompletingAndAStaleHandleCannotTouchTheSlotsNextTween) {
    int done = 0;
    Tween a = e.tweens.value(0, 1, 1, nullptr).setOnComplete([&] { ++done; });
    a.kill();
    // The freed slot is reused; the old handle must not reach the new tween.
    int doneB = 0;
    Tween b = e.tweens.value(0, 1, 0.1f, nullptr).setOnComplete([&] { ++doneB; });
    a.kill();
    a.complete();
    EXPECT_TRUE(b.alive());
    frames(10);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(doneB, 1);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenSilently) {
    int calls = 0;
    e.tweens.moveLocal(*obj, {5, 5}, 0.5f).setOnUpdate([&](float) { ++calls; }).setOnComplete([&] { ++calls; });
    e.tweens.alpha(*panel, 0, 0.5f).setOnComplete([&] { ++calls; });
    frames(2);
    calls = 0;
    e.scene()->destroy(*obj);
    e.scene()->destroy(*e.scene()->find("panel"));
    frames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(e.tweens.active(), 0u);
}

TEST_F(TweenTest, KillForEndsOnlyThatObjectsTweensOptionallyCompletingThem) {
    GameObject& other = e.scene()->create("other");
    int objDone = 0, otherDone = 0;
    e.tweens.moveLocal(*obj, {9, 9}, 1).setOnComplete([&] { ++objDone; });
    e.tweens.scale(*obj, {0, 0}, 1).setOnComplete([&] { ++objDone; });
    e.tweens.moveLocal(other, {9, 9}, 1).setOnComplete([&] { ++otherDone; });
    e.tweens.killFor(*obj, true);
    EXPECT_EQ(objDone, 2);
    EXPECT_EQ(obj->localPosition, (Vec2{9, 9}));
    EXPECT_EQ(e.tweens.active(), 1u);
    e.tweens.killFor(other);
    EXPECT_EQ(otherDone, 0);
    EXPECT_EQ(e.tweens.active(), 0u);
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTimeIsStopped) {
    e.time.timeScale = 0;
    Tween scaled = e.tweens.value(0, 1, 0.1f, nullptr);
    Tween unscaled = e.tweens.value(0, 1, 0.1f, nullptr).setUnscaled();
    frames(10);
    EXPECT_TRUE(scaled.alive());
    EXPECT_FALSE(unscaled.alive());
}

TEST_F(TweenTest, CallbacksMayCreateManyTweensAndKillOthersDuringTheTick) {
    // The first completion kills a tween that the tick has not reached yet, refills its slot
    // and grows the pool far past its capacity while its own callback is still running, and
    // reads its captures afterwards.
    std::vector<Tween> spare;  // freed slots for the pool to reuse, victim's among the last
    for (int i = 0; i < 10; ++i) spare.push_back(e.tweens.value(0, 1, 1, nullptr));
    for (Tween& t : spare) t.kill();
    std::vector<std::string> log;
    int bornDone = 0;
    Tween victim = e.tweens.value(0, 1, 0.01f, nullptr).setOnComplete([&] { log.push_back("victim done"); });
    const std::string label = "first done, captures intact";
    e.tweens.value(0, 1, 0.01f, nullptr).setOnComplete([&, label] {
        victim.kill();
        for (int i = 0; i < 200; ++i) e.tweens.value(0, 1, 0, nullptr).setOnComplete([&] { ++bornDone; });
        log.push_back(label);
    });
    frames(1);
    EXPECT_EQ(log, std::vector<std::string>{label});
    EXPECT_EQ(bornDone, 0);  // tweens made during a tick take their first step next frame
    frames(1);
    EXPECT_EQ(bornDone, 200);
    EXPECT_EQ(e.tweens.active(), 0u);
}

TEST_F(TweenTest, StepCallbackMayGrowThePoolWhileItRuns) {
    // Growing the pool moves every slot; the running callback must not be one of them. The
    // callback is one pointer wide, so that std::function keeps it inside the slot itself
    // and a moved slot would take the capture with it.
    struct State {
        Engine* engine;
        int grown = 0;
        bool afterGrowth = false;
    } st{&e};
    e.tweens.value(0, 1, 0.1f, [s = &st](float) {
        if (s->grown++) return;
        for (int i = 0; i < 200; ++i) s->engine->tweens.value(0, 1, 1, nullptr);
        s->afterGrowth = true;  // reads the capture after the growth
    });
    frames(10);
    EXPECT_TRUE(st.afterGrowth);
    EXPECT_EQ(st.grown, 6);
    EXPECT_EQ(e.tweens.active(), 200u);
}

TEST_F(TweenTest, StepCallbackMayEndItsOwnTween) {
    int steps = 0, done = 0;
    Tween t;
    t = e.tweens
            .value(0, 1, 1,
                   [&](float) {
                       if (++steps == 3) t.kill();
                   })
            .setOnComplete([&] { ++done; });
    frames(120);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(done, 0);

    // Completing from inside the step callback runs the completion once, not twice.
    Tween u;
    u = e.tweens.value(0, 1, 1, [&](float) { u.complete(); }).setOnComplete([&] { ++done; });
    frames(2);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, SceneSwitchDropsRunningTweens) {
    int done = 0;
    e.tweens.value(0, 1, 1, nullptr).setOnComplete([&] { ++done; });
    e.loadScene("T");
    frames(120);
    EXPECT_EQ(done, 0);
}

}  // namespace

namespace {

// Reduced motion: no frame shows the object between its ends; it fades out at the start and
// in at the end, over the tween's own time, and its callbacks run as they would.
TEST_F(TweenTest, ReducedMotionTurnsAMoveIntoAFadeOutThenInThatLandsOnTime) {
    e.reducedMotion = true;
    int completed = 0;
    float lastProgress = -1;
    e.tweens.moveLocal(*obj, {3, -1}, 0.5f)
        .setEase(Ease::OutBack)
        .setOnUpdate([&](float p) { lastProgress = p; })
        .setOnComplete([&] { ++completed; });
    float minFade = 1;
    for (int i = 0; i < 29; ++i) {
        frames(1);
        const bool atStart = obj->localPosition == Vec2{1, 1};
        const bool atEnd = obj->localPosition == Vec2{3, -1};
        ASSERT_TRUE(atStart || atEnd) << "frame " << i << " shows it on its way";
        EXPECT_LT(obj->fade, 1.f);
        minFade = std::min(minFade, obj->fade);
    }
    EXPECT_LT(minFade, 0.05f);
    EXPECT_EQ(completed, 0);
    frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(obj->localPosition, (Vec2{3, -1}));
    EXPECT_EQ(obj->fade, 1.f);
    EXPECT_EQ(lastProgress, 1.f);
}

TEST_F(TweenTest, ReducedMotionKeepsAMotionThatAsksForItAndLeavesNoFadeBehindAKill) {
    e.reducedMotion = true;
    e.tweens.moveLocal(*obj, {3, 1}, 0.5f).keepMotion();
    frames(15);
    EXPECT_NEAR(obj->localPosition.x, 2, 1e-4f);
    EXPECT_EQ(obj->fade, 1.f);

    Tween t = e.tweens.scale(*obj, {2, 2}, 0.5f);
    frames(5);
    EXPECT_LT(obj->fade, 1.f);
    t.kill();
    EXPECT_EQ(obj->fade, 1.f) << "a fade cut short must leave its object shown";
    // A panel's alpha tween is a fade already and runs as before.
    e.tweens.alpha(*panel, 0, 0.5f);
    frames(15);
    EXPECT_NEAR(panel->alpha, 0.5f, 1e-4f);
}

}  // namespace
