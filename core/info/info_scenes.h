#pragma once
// The information scenes of the lobby's profile tab: "About" (the rate request), "News",
// "Support" (the notice on gambling addiction) and "SupportDev". Each has the top bar with
// its way back, the back key, the system bars and the advertising banner.

#include <string_view>

#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::info {

inline constexpr std::string_view kAboutScene = "About";
inline constexpr std::string_view kNewsScene = "News";
inline constexpr std::string_view kSupportScene = "Support";
inline constexpr std::string_view kSupportDevScene = "SupportDev";

inline constexpr std::string_view kRateBtn = "RateBtn";

void buildAboutScene(platform::Scene& s);
void buildNewsScene(platform::Scene& s);
void buildSupportScene(platform::Scene& s);
void buildSupportDevScene(platform::Scene& s);

/// A button that opens the app's store page (the setting "rate_us_url") for a rating.
class RateButton final : public platform::Component {
public:
    platform::SpriteRenderer* Spr = nullptr;  ///< own sprite, taken at start-up
    void start() override;
    void onPress() override;
    void onRelease() override;
    void onTap() override;
};

}  // namespace casino::info
