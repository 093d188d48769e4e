#pragma once
// Lets the player set a slider with the finger: a press puts the value under the pointer
// and a drag follows it. The slider's object must be touchable.

#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::kit {

class SliderDrag final : public platform::Component {
public:
    platform::Slider* slider = nullptr;  ///< default: the slider on the same object

    void start() override;
    void onPress() override { follow(); }
    bool handlesDrag() const override { return true; }
    void onDrag(platform::Vec2) override { follow(); }

private:
    void follow();
};

}  // namespace casino::kit
