#pragma once
// The daily bonus: a "Collect" button usable once every 24 hours that pays the next step of
// a seven-step ladder and schedules a reminder for the next day.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/store_keys.h"
#include "platform/audio.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace casino {

class DailyBonus final : public platform::Component {
public:
    struct Shared {
        int32_t bonusstate =
            0;  ///< int, the ladder step the next claim pays, 1..7 (other values count as 1); initial 0
        void reset() { *this = Shared{}; }
    };
    static Shared shared;  ///< defined below the class

    /// What each step pays, from step 1.
    static constexpr std::array<float, 7> kLadder{250, 500, 1000, 500, 1000, 2500, 5000};
    static constexpr double kWaitSeconds = 86'400;
    static constexpr std::string_view kBonusStateKey = keys::kBonusState;
    static constexpr std::string_view kLastClickKey = keys::kDailyClick;
    static constexpr std::string_view kLastRealtimeKey = keys::kDailyRealtime;

    // Scene data.
    platform::Text* countdownText = nullptr;
    platform::Button* CollectButton = nullptr;
    std::array<platform::SpriteRenderer*, 7> bonus{};  ///< `bonus1` .. `bonus7`
    std::string selected = "bonus_day_selected";       ///< sprite of the step the next claim pays
    std::string UnSelected = "bonus_day";              ///< sprite of the other steps
    platform::AudioSource* Asource = nullptr;
    platform::AudioClip AClip{"coin"};

    platform::Ticks lastClickTime = 0;  ///< the last claim, UTC ticks

    void start() override;
    /// Bound to the click of `CollectButton`.
    void OnButtonClick();
    /// Runs every second (and once at start-up).
    void UpdateCountdownText();
    /// Schedules tomorrow's reminder in the device language.
    void SendNotification();
    bool CanClaim();

private:
    platform::Routine EverySecond();
    /// The step a stored value stands for (1 for anything outside 2..7).
    static int step(int32_t state) { return state >= 2 && state <= 7 ? state : 1; }
    void showStep(int s);
};

inline DailyBonus::Shared DailyBonus::shared{};

}  // namespace casino
