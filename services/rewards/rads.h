#pragma once
// The ad-free hour: bought with four rewarded videos, it keeps interstitials away for 3600 s
// of wall-clock time, across restarts.

#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace casino {

class RADS final : public platform::Component {
public:
    static constexpr double kHourSeconds = 3600;

    // Scene data.
    platform::Text* countdownText = nullptr;
    platform::Text* firsttext = nullptr;  ///< shown while the hour can be bought
    platform::Text* lasttext = nullptr;   ///< shown while the hour can be bought
    platform::Button* CollectButton = nullptr;

    platform::Ticks lastClickTime = 0;  ///< when the last hour started, UTC ticks

    void start() override;
    /// Bound to the ad-free button; also performed by the fourth video's reward.
    void OnButtonClick();
    /// Runs at start-up and every second.
    void UpdateCountdownText();
    bool CanBuy();

private:
    platform::Routine EverySecond();
};

}  // namespace casino
