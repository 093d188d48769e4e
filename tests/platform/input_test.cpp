// Pointer delivery: topmost object, the ignore-touch layer, taps only over the pressed
// object, drags to the holding scroll view.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

using namespace platform;

namespace {

std::vector<std::string> g_events;

class Touch : public Component {
public:
    void onPress() override { g_events.push_back(gameObject().name() + ".press"); }
    void onRelease() override { g_events.push_back(gameObject().name() + ".release"); }
    void onTap() override { g_events.push_back(gameObject().name() + ".tap"); }
};

GameObject& button(Scene& s, const char* name, Vec2 at, GameObject* parent = nullptr) {
    auto& o = s.create(name, parent);
    o.localPosition = at;
    o.size = {1, 1};
    o.touchable = true;
    o.add<Touch>();
    return o;
}

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_events.clear();
        e.registry().add("A", 0, [](Scene& s) {
            button(s, "below", {0, 0});
            button(s, "above", {0.25f, 0});  // overlaps "below", drawn later
            auto& list = s.create("list");
            list.size = {4, 4};
            list.localPosition = {0, -3};
            auto& sv = list.add<ScrollView>();
            auto& content = s.create("content", &list);
            sv.content = &content;
            sv.contentHeight = 10;
            sv.setVerticalNormalizedPosition(1);
            button(s, "item", {0, -0.5f}, &content);
        });
        e.loadScene("A");
    }
    void pointer(PointerPhase p, Vec2 at) {
        e.input.queue({p, at});
        e.frame(1.0 / 60);
    }
    Engine e;
};

TEST_F(InputTest, TapGoesToTheTopmostObjectUnderThePointer) {
    pointer(PointerPhase::Down, {0.1f, 0});
    pointer(PointerPhase::Up, {0.1f, 0});
    EXPECT_EQ(g_events, (std::vector<std::string>{"above.press", "above.release", "above.tap"}));
}

TEST_F(InputTest, ReleaseAwayFromThePressedObjectIsNoTap) {
    pointer(PointerPhase::Down, {-0.4f, 0});
    pointer(PointerPhase::Up, {3, 3});
    EXPECT_EQ(g_events, (std::vector<std::string>{"below.press", "below.release"}));
}

TEST_F(InputTest, IgnoreTouchLayerOnAnAncestorLetsTouchesThrough) {
    e.scene()->find("above")->layer = kIgnoreTouchLayer;
    pointer(PointerPhase::Down, {0.1f, 0});
    EXPECT_EQ(g_events, (std::vector<std::string>{"below.press"}));
    GameObject* list = e.scene()->find("list");
    list->layer = kIgnoreTouchLayer;
    EXPECT_FALSE(e.scene()->find("item")->canBeTouched());
}

TEST_F(InputTest, DragMovesTheScrollViewContentWithThePointerWithinItsRange) {
    GameObject* item = e.scene()->find("item");
    const float y0 = item->worldPosition().y;
    const Vec2 at = item->worldPosition();
    pointer(PointerPhase::Down, at);
    pointer(PointerPhase::Move, {at.x, at.y + 0.5f});
    EXPECT_NEAR(item->worldPosition().y - y0, 0.5f, 1e-5);
    pointer(PointerPhase::Move, {at.x, at.y - 5});  // past the top: held at the range's end
    EXPECT_NEAR(item->worldPosition().y, y0, 1e-5);
    pointer(PointerPhase::Up, {at.x, at.y - 5});
    EXPECT_EQ(g_events, (std::vector<std::string>{"item.press", "item.release"}));
}

TEST_F(InputTest, DragFromAGapOfTheListScrollsItAndPressesNothing) {
    GameObject* item = e.scene()->find("item");
    const float y0 = item->worldPosition().y;
    const Vec2 gap{1.5f, -4.5f};  // inside the list's viewport, beside and below the item
    ASSERT_EQ(Input::hitTest(*e.scene(), gap), nullptr);
    pointer(PointerPhase::Down, gap);
    pointer(PointerPhase::Move, {gap.x, gap.y + 0.7f});
    EXPECT_NEAR(item->worldPosition().y - y0, 0.7f, 1e-5);
    e.frame(0.2);  // rest: no fling
    pointer(PointerPhase::Up, {gap.x, gap.y + 0.7f});
    e.frame(0.2);
    EXPECT_NEAR(item->worldPosition().y - y0, 0.7f, 1e-5);
    EXPECT_TRUE(g_events.empty());
}

TEST_F(InputTest, FlungListCarriesOnSlowsDownAndStopsAtAPress) {
    GameObject* item = e.scene()->find("item");
    auto* sv = e.scene()->find("list")->get<ScrollView>();
    const Vec2 at = item->worldPosition();
    pointer(PointerPhase::Down, at);
    for (int i = 1; i <= 5; ++i) pointer(PointerPhase::Move, {at.x, at.y + 0.1f * static_cast<float>(i)});
    pointer(PointerPhase::Up, {at.x, at.y + 0.5f});
    const float released = item->worldPosition().y;
    const float v0 = sv->flingVelocity();
    EXPECT_GT(v0, 3.0f);
    e.frame(1.0 / 60);
    const float step1 = item->worldPosition().y - released;
    for (int i = 0; i < 20; ++i) e.frame(1.0 / 60);
    const float before = item->worldPosition().y;
    e.frame(1.0 / 60);
    const float step2 = item->worldPosition().y - before;
    EXPECT_GT(step1, 0);
    EXPECT_GT(step2, 0);
    EXPECT_LT(step2, step1) << "a fling slows down";

    // A press on the moving list stops it at once.
    pointer(PointerPhase::Down, item->worldPosition());
    const float held = item->worldPosition().y;
    e.frame(1.0 / 60);
    EXPECT_EQ(item->worldPosition().y, held);
    EXPECT_EQ(sv->flingVelocity(), 0);
    pointer(PointerPhase::Up, item->worldPosition());
    EXPECT_EQ(g_events.back(), "item.tap");

    // Left alone, a fling ends by itself.
    pointer(PointerPhase::Down, at);
    pointer(PointerPhase::Move, {at.x, at.y + 0.2f});
    pointer(PointerPhase::Up, {at.x, at.y + 0.2f});
    for (int i = 0; i < 300; ++i) e.frame(1.0 / 60);
    EXPECT_EQ(sv->flingVelocity(), 0);
}

TEST_F(InputTest, ScrollViewNormalisedPositionRoundTrips) {
    auto* sv = e.scene()->find("list")->get<ScrollView>();
    sv->setVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(sv->verticalNormalizedPosition(), 0.5f);
    sv->setVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(sv->content->localPosition.y, 2 + 6);
}

TEST_F(InputTest, ButtonThatTookTheTappedOnesPlaceIgnoresTheSecondTapOfADoubleTap) {
    // "above" is tapped and goes; "below" is left where it was tapped.
    struct Case {
        const char* what;
        double after;     ///< seconds from the first tap to the second press
        Vec2 at;          ///< where the second tap lands
        bool sameObject;  ///< "above" stays, the second tap is on it again
        bool taken;
    };
    const Case cases[] = {
        {"in place, at once", 0.1, {0.1f, 0}, false, false},
        {"in place, after the guard", 0.35, {0.1f, 0}, false, true},
        {"elsewhere on the one left in its place", 0.1, {-0.4f, 0}, false, false},
        {"the same object again", 0.1, {0.1f, 0}, true, true},
        {"another object elsewhere", 0.1, {0, -1.5f}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        e.loadScene("A");
        e.frame(1.0);  // clear of any earlier tap
        pointer(PointerPhase::Down, {0.1f, 0});
        pointer(PointerPhase::Up, {0.1f, 0});
        if (!c.sameObject) e.scene()->find("above")->setActive(false);
        e.frame(c.after - 2.0 / 60);
        g_events.clear();
        pointer(PointerPhase::Down, c.at);
        pointer(PointerPhase::Up, c.at);
        EXPECT_EQ(!g_events.empty() && g_events.back().ends_with(".tap"), c.taken);
    }
}

}  // namespace

// A lobby button switches scenes at the end of its frame; a tap queued for the next frame
// lands in a scene whose components have not started. Their handlers read what start-up
// set (a round flag cleared, a sprite taken), so the start-up hooks run first.
class Started : public Component {
public:
    void start() override { g_events.push_back(gameObject().name() + ".start"); }
    void onTap() override { g_events.push_back(gameObject().name() + ".tap"); }
};

TEST_F(InputTest, TapInTheFrameASceneAppearsComesAfterItsStartUpHook) {
    e.registry().add("B", 1, [](Scene& s) {
        auto& o = s.create("fresh");
        o.size = {1, 1};
        o.touchable = true;
        o.add<Started>();
    });
    e.frame(1.0 / 60);
    e.loadScene("B");  // outside a frame: built and loaded now, started by the next frame
    g_events.clear();
    e.input.queue({PointerPhase::Down, {0, 0}});
    e.input.queue({PointerPhase::Up, {0, 0}});
    e.frame(1.0 / 60);
    EXPECT_EQ(g_events, (std::vector<std::string>{"fresh.start", "fresh.tap"}));
}
