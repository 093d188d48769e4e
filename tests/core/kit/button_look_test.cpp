// The look of a button under the finger: grey while held, white once let go, dimmed while it
// cannot be used, and still grey when it becomes usable under a finger that holds it.

#include "core/kit/button_look.h"

#include <gtest/gtest.h>

#include "core/kit/kit.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace casino {
namespace {

class ButtonLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        e.registry().add("A", 0, [this](platform::Scene& s) {
            platform::GameObject& o = s.create("button");
            o.size = {1, 1};
            o.touchable = true;
            face = &o.add<platform::SpriteRenderer>();
            button = &o.add<platform::Button>();
            look = &o.add<kit::ButtonLook>();
            look->dimmed = {1, 1, 1, 0.45f};
        });
        e.loadScene("A");
        e.frame(1.0 / 60);
    }
    void frame() { e.frame(1.0 / 60); }
    platform::GameObject& object() { return button->gameObject(); }

    platform::Engine e;
    platform::SpriteRenderer* face = nullptr;
    platform::Button* button = nullptr;
    kit::ButtonLook* look = nullptr;
};

TEST_F(ButtonLookTest, HeldIsGreyLetGoIsWhiteAndSwitchedOffIsDimmed) {
    EXPECT_EQ(face->color(), platform::Color::white());
    e.input.pressOn(object(), {0, 0});
    EXPECT_EQ(face->color(), kit::kPressGrey);
    e.input.releaseAt({0, 0}, false);
    EXPECT_EQ(face->color(), platform::Color::white());

    button->interactable = false;
    frame();
    EXPECT_EQ(face->color(), (platform::Color{1, 1, 1, 0.45f}));
    e.input.pressOn(object(), {0, 0});  // a press on a switched-off button changes nothing
    EXPECT_EQ(face->color(), (platform::Color{1, 1, 1, 0.45f}));
    e.input.releaseAt({0, 0}, false);
    EXPECT_EQ(face->color(), (platform::Color{1, 1, 1, 0.45f}));
}

TEST_F(ButtonLookTest, AButtonSwitchedOnUnderAHoldingFingerStaysGreyUntilLetGo) {
    button->interactable = false;
    frame();
    e.input.pressOn(object(), {0, 0});
    button->interactable = true;  // the reward became ready while the finger rests on it
    frame();
    EXPECT_EQ(face->color(), kit::kPressGrey);
    e.input.releaseAt({0, 0}, false);
    EXPECT_EQ(face->color(), platform::Color::white());
}

}  // namespace
}  // namespace casino
