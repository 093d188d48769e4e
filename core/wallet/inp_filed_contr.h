#pragma once
// The two bet buttons beside the bet field: "x2" doubles the bet text, "x]2" halves it.

#include <string_view>

#include "platform/scene.h"
#include "platform/ui.h"

namespace casino {

inline constexpr std::string_view kDoubleBet = "x2";
inline constexpr std::string_view kHalveBet = "x]2";
/// The text every game scene's bet field opens with.
inline constexpr std::string_view kDefaultBetText = "10.00";

class InpFiledContr final : public platform::Component {
public:
    /// The scene's bet field (scene data).
    platform::InputField* InpField = nullptr;
    /// This button's own sprite (taken at start-up).
    platform::SpriteRenderer* Spr = nullptr;

    void start() override;
    void onPress() override;
    void onRelease() override;
    void onTap() override;

    /// Doubling stops above this bet.
    static constexpr float kDoubleLimit = 100000000.0f;
    /// Halving stops below this bet.
    static constexpr float kHalveLimit = 0.1f;
};

}  // namespace casino
