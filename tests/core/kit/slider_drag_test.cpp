// The finger on a slider: a press puts the value under the pointer and a drag follows it,
// mirrored for a right-to-left slider and held in the slider's range.

#include <gtest/gtest.h>

#include "core/kit/slider_drag.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace casino {
namespace {

TEST(SliderDrag, PressAndDragSetTheValueUnderThePointer) {
    platform::Engine e;
    platform::Slider* slider = nullptr;
    e.registry().add("A", 0, [&slider](platform::Scene& s) {
        platform::GameObject& o = s.create("slider");
        o.localPosition = {1, 0};
        o.size = {4, 0.5f};
        o.touchable = true;
        slider = &o.add<platform::Slider>();
        slider->maxValue = 100;
        slider->wholeNumbers = true;
        o.add<kit::SliderDrag>();
    });
    e.loadScene("A");
    e.frame(1.0 / 60);
    platform::GameObject& o = slider->gameObject();

    e.input.pressOn(o, {0, 0});  // a quarter of the way along
    EXPECT_EQ(slider->value(), 25.0f);
    e.input.moveTo({2.5f, 0.3f});
    EXPECT_EQ(slider->value(), 88.0f);  // 87.5 held to whole numbers
    e.input.moveTo({9, 0});
    EXPECT_EQ(slider->value(), 100.0f);
    e.input.releaseAt({9, 0}, false);

    slider->direction = platform::SliderDirection::RightToLeft;
    e.input.pressOn(o, {0, 0});
    EXPECT_EQ(slider->value(), 75.0f);
    e.input.releaseAt({0, 0}, true);

    slider->interactable = false;
    e.input.pressOn(o, {3, 0});
    EXPECT_EQ(slider->value(), 75.0f);
}

}  // namespace
}  // namespace casino
