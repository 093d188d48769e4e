#pragma once
// Coins for rewarded videos: 500 for one video, 1500 for two, 2500 for three, and the
// ad-free hour for four. The controller starts the advertising provider, shows the videos
// and pays on the provider's finished event; `indicscheck` unlocks the buttons once a video
// is loaded.

#include <cstdint>

#include "platform/scene.h"
#include "platform/ui.h"

namespace casino {

class RADS;

class AdsMM final : public platform::Component {
public:
    /// Class-level counters, for the process only (not stored).
    struct Shared {
        int32_t numberAd = 0;   ///< which button asked for the last video: 1 single, 2 two-video, 3 three-video, 4
                                ///< ad-free hour; initial 0
        int32_t count150 = 0;   ///< videos watched towards the 1500 reward, 0..1
        int32_t count250 = 0;   ///< videos watched towards the 2500 reward, 0..2
        int32_t countRADS = 0;  ///< videos watched towards the ad-free hour, 0..3 (4 while it is granted)
        void reset() { *this = Shared{}; }
    };
    static Shared shared;  ///< defined below the class

    static constexpr const char* kPlacement = "Rewarded";

    // Scene data.
    platform::GameObject* indics = nullptr;  ///< the loading indicator
    platform::Button* but50 = nullptr;
    platform::Button* but150 = nullptr;
    platform::Button* but250 = nullptr;
    platform::Button* butRADS = nullptr;
    platform::Text* text150 = nullptr;
    platform::Text* text250 = nullptr;
    platform::Text* textRADS = nullptr;
    RADS* rads = nullptr;

    ~AdsMM() override;
    void start() override;
    void onDestroy() override;

    /// Bound to `but50`, `but150`, `but250`: show a video for that reward when one is loaded.
    void show() { showFor(1); }
    void show150() { showFor(2); }
    void show250() { showFor(3); }

    /// The provider's finished event.
    void onRewardedVideoFinished(double amount, const std::string& currency);

private:
    void showFor(int32_t which);
    void refreshButtons();
    void detach();
};

inline AdsMM::Shared AdsMM::shared{};

/// The loaded indicator: bound to an event of its own animation.
class indicscheck final : public platform::Component {
public:
    platform::Button* but50 = nullptr;
    platform::Button* but150 = nullptr;
    platform::Button* but250 = nullptr;
    platform::Button* butRADS = nullptr;

    /// When a rewarded video is loaded: unlocks the three coin buttons and hides the indicator.
    void isloadedad();
};

}  // namespace casino
