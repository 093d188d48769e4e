#pragma once
// The bonus wheel: a "Spin" button usable once every 10 minutes that plays one of eight
// wheel animations, each ending on a prize that `FWBonus` pays.

#include <string_view>

#include "core/store_keys.h"
#include "platform/anim.h"
#include "platform/audio.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace casino {

class FWButton final : public platform::Component {
public:
    static constexpr double kWaitSeconds = 600;
    static constexpr std::string_view kLastClickKey = keys::kWheelClick;
    static constexpr std::string_view kLastRealtimeKey = keys::kWheelRealtime;
    /// The first clip; the others are this name followed by 2 .. 8.
    static constexpr std::string_view kClip = "VudaVaruv";

    // Scene data.
    platform::Text* countdownText = nullptr;
    platform::Button* CollectButton = nullptr;
    platform::Animator* FWheelAnim = nullptr;
    platform::AudioSource* Asource = nullptr;
    platform::AudioClip AClip{"spin"};

    platform::Ticks lastClickTime = 0;  ///< the last spin, local wall-clock ticks

    void start() override;
    /// Bound to the click of `CollectButton`.
    void OnButtonClick();
    /// Runs every second from one second after start-up.
    void UpdateCountdownText();
    bool CanSpin();

private:
    platform::Routine EverySecond();
};

/// The wheel's payouts, bound to the final events of the eight clips.
class FWBonus final : public platform::Component {
public:
    platform::AudioSource* Asource = nullptr;
    platform::AudioClip AClip{"win"};

    void get10() { pay(10); }
    void get25() { pay(25); }
    void get50() { pay(50); }
    void get100() { pay(100); }
    void get250() { pay(250); }

private:
    void pay(float amount);
};

}  // namespace casino
