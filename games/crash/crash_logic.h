#pragma once
// The crash game's logic: the crash point, the climb of the multiplier and the explosion.

#include <cstdint>
#include <string>

#include "platform/audio.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::crash {

class CrashLogic final : public platform::Component {
public:
    /// One game at a time.
    struct Shared {
        bool play = false;  ///< bool, the climb runs (cash-out allowed, explosion pending); initial false
        bool crashgo =
            false;           ///< bool, the start animation asks for a climb; consumed by the next update; initial false
        float myx = 0;       ///< float, the crash point as drawn; initial 0
        float x = 0;         ///< float, the crash point in force (`myx` rounded to cents); initial 0
        float visiblex = 0;  ///< float, the multiplier reached and shown; initial 0
        float sec = 0;       ///< float, seconds between two steps of 0.01; initial 0
        float nextsec = 0;   ///< float, the multiplier of the next speed-up; initial 0
        void reset() { *this = Shared{}; }
    };
    static Shared shared;  ///< defined below the class

    // Scene data.
    platform::Text* xtext = nullptr;          ///< the big multiplier
    platform::Text* lastcrashtext = nullptr;  ///< the last crash multiplier
    std::string explcrash = "explcrash";      ///< the explosion template
    platform::GameObject* rocketplace = nullptr;
    platform::SpriteRenderer* Linespr = nullptr;
    std::string norocketline;
    platform::AudioSource* audioSource = nullptr;
    platform::AudioClip explsound{"lose"};
    platform::AudioClip loosesound{"tap"};

    void start() override;
    void update() override;

private:
    void drawCrashPoint();
    platform::Routine climb(uint32_t generation);
    void explode();

    /// Counts climbs, so a climb left waiting by a cash-out never steps into the next one.
    uint32_t generation_ = 0;
    std::string scratch_;
    platform::Color climbColor_ = platform::Color::white();  ///< the multiplier's colour while it climbs
};

inline CrashLogic::Shared CrashLogic::shared{};

}  // namespace casino::crash
