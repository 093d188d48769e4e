#pragma once
// The tower's multiplier labels: `TowerX` on each label background (the one named "x1"
// moves the multiplier and owes the sounds), `TowerXText` with the ladder and the idle
// preview.

#include <array>
#include <string>

#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::tower {

class TowerX final : public platform::Component {
public:
    struct Shared {
        float currenttx =
            0;  ///< float, the multiplier reached: 1 at a round's start, then the highest cleared row's step; initial 0
        bool mayaudio =
            false;  ///< bool, a sound is owed by the next frame (taps and "PlayBig" raise it); initial false
        void reset() { *this = Shared{}; }
    };
    static Shared shared;  ///< defined below the class

    static constexpr platform::Color kIdle{0.1529412f, 0.1764706f, 0.3843138f, 1};
    static constexpr platform::Color kClimbing{0.3019608f, 0.7843138f, 0.2039216f, 1};

    // Scene data.
    platform::AudioSource* audioSource = nullptr;
    platform::AudioClip crystalsound{"coin"};
    platform::AudioClip bombsound{"lose"};
    platform::AudioClip tapsound{"tap"};
    platform::Text* x1text = nullptr;
    platform::Text* x2text = nullptr;
    platform::Text* x3text = nullptr;
    platform::Text* x4text = nullptr;
    platform::Text* winText = nullptr;

    platform::SpriteRenderer* spr = nullptr;  ///< own sprite (taken at start-up)

    void start() override;
    void update() override;

private:
    bool climbing_ = false;  ///< this instance is the one named "x1"
    // What the labels were last formatted from, so that a frame formats only on a change.
    int shownRow_ = -1;
    float shownWin_ = -1;
    std::string scratch_;
};

inline TowerX::Shared TowerX::shared{};

class TowerXText final : public platform::Component {
public:
    struct Shared {
        /// floats `x1` .. `x10` (`x[k-1]` is paid after k cleared rows); initial 0.
        /// `dump` shows them by those names.
        std::array<float, 10> x{};
        void reset() { *this = Shared{}; }
    };
    static Shared shared;  ///< defined below the class

    // Scene data.
    platform::Text* x1text = nullptr;
    platform::Text* x2text = nullptr;
    platform::Text* x3text = nullptr;
    platform::Text* x4text = nullptr;

    void update() override;
};

inline TowerXText::Shared TowerXText::shared{};

}  // namespace casino::tower
