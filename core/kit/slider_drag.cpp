/*
 * Maps the pointer's horizontal place on the object to the slider's value range, on a press and on
 * each drag step alike.
 */
#include "core/kit/slider_drag.h"

#include <algorithm>

#include "platform/engine.h"

namespace casino::kit {

void SliderDrag::start() {
    if (!slider) slider = gameObject().get<platform::Slider>();
}

void SliderDrag::follow() {
    if (!slider || !slider->interactable) return;
    const platform::GameObject& o = gameObject();
    if (o.size.x <= 0) return;
    const platform::Vec2 local = o.toLocal(platform::engine().input.pointer());
    // Local x counts from the centre: at width 4, x = 1 gives 0.75, or 0.25 right to left.
    float t = std::clamp(local.x / o.size.x + 0.5f, 0.0f, 1.0f);
    if (slider->direction == platform::SliderDirection::RightToLeft) t = 1 - t;
    slider->setValue(slider->minValue + t * (slider->maxValue - slider->minValue));
}

}  // namespace casino::kit
