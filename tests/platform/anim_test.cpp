// The animator: events (once each, in time order, at entry and at the end), looping,
// switching states from code, from events, by bool parameters and by triggers, re-enabling,
// speed, and the keyframed tracks.

#include "platform/anim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

using namespace platform;

namespace {

constexpr double kFrame = 1.0 / 60;

// Builds clips whose events append their names to a shared record.
struct AnimRecorder {
    std::vector<std::string> fired;
    AnimEvent event(float time, std::string name) {
        return AnimEvent{time, name, [this, name] { fired.push_back(name); }};
    }
    AnimClip clip(std::string name, float length, bool loop, std::vector<std::pair<float, std::string>> events) {
        AnimClip c;
        c.name = std::move(name);
        c.length = length;
        c.loop = loop;
        for (auto& [t, n] : events) c.events.push_back(event(t, n));
        return c;
    }
};

using Names = std::vector<std::string>;

// One animated object "anim" with a child "child" and a grandchild "child/grand"; the test
// fills the animator through `setup` before the scene goes live.
class AnimTest : public ::testing::Test {
protected:
    void load(std::function<void(Animator&)> setup) {
        e.registry().add("A", 0, [this, setup](Scene& s) {
            GameObject& o = s.create("anim");
            GameObject& child = s.create("child", &o);
            s.create("grand", &child).add<Text>("x");
            animator = &o.add<Animator>();
            setup(*animator);
        });
        e.loadScene("A");
        obj = e.scene()->find("anim");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) e.frame(kFrame);
    }
    Engine e;
    AnimRecorder rec;
    Animator* animator = nullptr;
    GameObject* obj = nullptr;
};

TEST_F(AnimTest, EventsFireOnceEachInTimeOrderFromEntryToTheEnd) {
    load([&](Animator& a) {
        // Added out of order on purpose; the end event sits exactly on the length.
        a.addState(rec.clip("Show", 1, false, {{1, "end"}, {0.5f, "mid"}, {0, "start"}, {0.5f, "mid2"}}));
    });
    frames(1);
    EXPECT_EQ(rec.fired, (Names{"start"}));
    frames(59);  // one second in 1/60 s frames
    EXPECT_EQ(rec.fired, (Names{"start", "mid", "mid2", "end"}));
    EXPECT_TRUE(animator->stateFinished());
    frames(120);
    EXPECT_EQ(rec.fired.size(), 4u);
}

TEST_F(AnimTest, LoopingClipFiresEveryPassIncludingBothEnds) {
    load([&](Animator& a) { a.addState(rec.clip("Spin", 0.5f, true, {{0, "s"}, {0.25f, "q"}, {0.5f, "e"}})); });
    frames(70);  // 1.17 s: two whole passes and the start of a third
    EXPECT_EQ(rec.fired, (Names{"s", "q", "e", "s", "q", "e", "s"}));
    EXPECT_TRUE(animator->stateFinished());
}

TEST_F(AnimTest, PlayingAnotherStateDropsTheRestOfTheFirst) {
    // Clips of different event counts: the second must not fire the first one's leftovers.
    load([&](Animator& a) {
        a.addState(rec.clip("A", 1, false, {{0.1f, "a1"}, {0.2f, "a2"}, {0.3f, "a3"}, {0.9f, "a4"}}));
        a.addState(rec.clip("B", 1, false, {{0.5f, "b1"}}));
    });
    frames(21);  // 0.35 s
    animator->play("B");
    frames(120);
    EXPECT_EQ(rec.fired, (Names{"a1", "a2", "a3", "b1"}));
    EXPECT_EQ(animator->currentState(), "B");

    // Playing from a normalised time skips the events before it.
    rec.fired.clear();
    animator->play("A", 0, 0.5f);
    frames(60);
    EXPECT_EQ(rec.fired, (Names{"a4"}));
}

TEST_F(AnimTest, UnknownStateIsReportedAndTheCurrentOneKeepsPlaying) {
    load([&](Animator& a) { a.addState(rec.clip("A", 1, false, {{0.5f, "a"}})); });
    animator->play("Missing");
    frames(60);
    EXPECT_EQ(animator->currentState(), "A");
    EXPECT_EQ(rec.fired, (Names{"a"}));
    EXPECT_TRUE(e.log.contains("Missing"));
}

TEST_F(AnimTest, EventThatPlaysAnotherStateStopsThePass) {
    load([&](Animator& a) {
        AnimClip first = rec.clip("A", 1, false, {{0.5f, "a-after"}});
        first.events.insert(first.events.begin(), AnimEvent{0.5f, "switch", [&] {
                                                                rec.fired.push_back("switch");
                                                                animator->play("B");
                                                            }});
        a.addState(std::move(first));
        a.addState(rec.clip("B", 1, false, {{0, "b0"}}));
    });
    frames(90);
    EXPECT_EQ(rec.fired, (Names{"switch", "b0"}));
}

TEST_F(AnimTest, ReactivationReplaysTheDefaultStateThatDeactivatedItself) {
    // The floating win text: shows its amount at the start, hides itself at the end.
    load([&](Animator& a) {
        AnimClip c = rec.clip("Float", 0.5f, false, {{0, "OnStart"}});
        c.events.push_back(AnimEvent{0.5f, "OnEnd", [&] {
                                         rec.fired.push_back("OnEnd");
                                         obj->setActive(false);
                                     }});
        c.events.push_back(rec.event(0.5f, "after-end"));  // must not run on a hidden object
        a.addState(rec.clip("Other", 1, false, {}));
        a.addState(std::move(c));
        a.setDefaultState("Float");
    });
    frames(40);
    EXPECT_EQ(rec.fired, (Names{"OnStart", "OnEnd"}));
    EXPECT_FALSE(obj->activeSelf());
    obj->setActive(true);
    frames(40);
    EXPECT_EQ(rec.fired, (Names{"OnStart", "OnEnd", "OnStart", "OnEnd"}));
    EXPECT_FALSE(obj->activeSelf());
}

TEST_F(AnimTest, TriggerIsConsumedByTheTransitionItFires) {
    load([&](Animator& a) {
        a.addState(rec.clip("Idle", 1, true, {}));
        a.addState(rec.clip("Win", 0.25f, false, {{0, "win"}}));
        a.addTransition({"Idle", "Win", "playwin", true, true, false});
        a.addTransition({"Win", "Idle", "", true, false, true});  // back at the end of the clip
    });
    frames(5);
    animator->setTrigger("playwin");
    frames(1);
    EXPECT_EQ(animator->currentState(), "Win");
    frames(30);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(rec.fired, (Names{"win"}));

    // A trigger set where no transition takes it waits until one does.
    animator->play("Win");
    animator->setTrigger("playwin");
    frames(30);
    EXPECT_EQ(animator->currentState(), "Win");
    EXPECT_EQ(rec.fired, (Names{"win", "win", "win"}));
    frames(30);
    EXPECT_EQ(animator->currentState(), "Idle");

    animator->setTrigger("playwin");
    animator->resetTrigger("playwin");
    frames(5);
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimTest, BoolTransitionsFollowTheParameterWithoutRestarting) {
    load([&](Animator& a) {
        a.addState(rec.clip("Default", 1, true, {{0, "default"}}));
        a.addState(rec.clip("Start", 1, false, {{0, "start"}}));
        a.addState(rec.clip("Bomb", 1, false, {{0, "bomb"}}));
        a.addTransition({"Default", "Start", "GameStart", true, false, false});
        a.addTransition({"Start", "Default", "GameStart", false, false, false});
        a.addTransition({"", "Bomb", "IsBomb", true, false, false});  // from any state
    });
    frames(2);
    animator->setBool("GameStart", true);
    EXPECT_TRUE(animator->getBool("GameStart"));
    frames(30);  // the bool stays set: the state must not restart every frame
    EXPECT_EQ(animator->currentState(), "Start");
    animator->setBool("GameStart", false);
    frames(1);
    EXPECT_EQ(animator->currentState(), "Default");
    animator->setBool("IsBomb", true);
    frames(30);
    EXPECT_EQ(animator->currentState(), "Bomb");
    EXPECT_EQ(rec.fired, (Names{"default", "start", "default", "bomb"}));
    EXPECT_FALSE(animator->getBool("NeverSet"));
}

TEST_F(AnimTest, SpeedScalesTheClipAndZeroFreezesIt) {
    load([&](Animator& a) { a.addState(rec.clip("A", 1, false, {{0, "start"}, {1, "end"}})); });
    animator->speed = 2;
    frames(30);
    EXPECT_EQ(rec.fired, (Names{"start", "end"}));

    rec.fired.clear();
    animator->speed = 0;
    animator->play("A");
    frames(120);
    EXPECT_EQ(rec.fired, (Names{"start"}));
    EXPECT_EQ(animator->stateTime(), 0.f);
}

TEST_F(AnimTest, TracksWriteTheirPropertiesOnTheirTargets) {
    load([&](Animator& a) {
        AnimClip c;
        c.name = "Tracks";
        c.length = 1;
        c.tracks.push_back({"", AnimProperty::LocalY, {{0, 0}, {1, 10}}, false});
        c.tracks.push_back({"child", AnimProperty::Scale, {{0, 1}, {0.5f, 3}}, false});
        c.tracks.push_back({"child", AnimProperty::Rotation, {{0, 0}, {0.5f, 90}, {1, 0}}, true});
        c.tracks.push_back({"child/grand", AnimProperty::Alpha, {{0, 1}, {1, 0}}, false});
        c.tracks.push_back({"child/grand", AnimProperty::Active, {{0, 1}, {0.75f, 0}}, true});
        c.tracks.push_back({"missing", AnimProperty::LocalX, {{0, 5}}, false});  // ignored
        a.addState(std::move(c));
    });
    GameObject* child = obj->find("child");
    GameObject* grand = obj->find("child/grand");
    frames(15);  // 0.25 s
    EXPECT_NEAR(obj->localPosition.y, 2.5f, 1e-3f);
    EXPECT_NEAR(child->localScale.x, 2, 1e-3f);
    EXPECT_EQ(child->localScale.x, child->localScale.y);
    EXPECT_EQ(child->localRotation, 0);  // stepped: holds the first key
    EXPECT_NEAR(grand->get<Text>()->color().a, 0.75f, 1e-3f);
    frames(21);  // 0.6 s
    EXPECT_EQ(child->localRotation, 90);
    EXPECT_EQ(child->localScale.x, 3);  // held after the last key
    EXPECT_TRUE(grand->activeSelf());
    frames(12);  // 0.8 s
    EXPECT_FALSE(grand->activeSelf());
    frames(30);
    EXPECT_EQ(obj->localPosition.y, 10);
    EXPECT_EQ(child->localRotation, 0);
}

}  // namespace

namespace {

// Reduced motion: a move holds its first key until its last key's time, then shows that one;
// a flash shows its last key throughout; an alpha track plays as before.
TEST_F(AnimTest, ReducedMotionHoldsMovesAndDropsFlashes) {
    e.reducedMotion = true;
    load([](Animator& a) {
        AnimClip c;
        c.name = "Shot";
        c.length = 1;
        c.tracks.push_back({"", AnimProperty::LocalX, {{0, 0}, {0.5f, 4}, {0.8f, 2}}});
        c.tracks.push_back({"child", AnimProperty::Active, {{0, 0}, {0.2f, 1}, {0.3f, 0}}, true, true});
        c.tracks.push_back({"child/grand", AnimProperty::Alpha, {{0, 1}, {1, 0}}});
        a.addState(std::move(c));
    });
    GameObject* child = e.scene()->find("anim/child");
    Text* grand = e.scene()->find("anim/child/grand")->get<Text>();
    for (int i = 0; i < 47; ++i) {
        frames(1);
        ASSERT_EQ(obj->localPosition.x, 0.f) << "frame " << i;
        ASSERT_FALSE(child->activeSelf()) << "frame " << i;
    }
    frames(6);
    EXPECT_EQ(obj->localPosition.x, 2.f);
    EXPECT_NEAR(grand->color().a, 1 - 53.f / 60, 1e-3f);
}

}  // namespace
