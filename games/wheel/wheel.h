#pragma once
// The colour wheel: the spin button (`ButtonWheel`), the colour buttons (`ColorCheck`), the
// turning wheel (`WheelRotate`), the pointer that reads the sector under it from contacts
// (`Triangle`) and the holder of the result animation that settles the bet (`Anim`).

#include <cstdint>
#include <string>
#include <string_view>

#include "games/wheel/rules.h"
#include "platform/anim.h"
#include "platform/audio.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::wheel {

class ButtonWheel final : public platform::Component {
public:
    struct Shared {
        int32_t betcolor = 2;     ///< int, the colour bet on: 1 red, 2 dark, 3 green; 2 at scene start
        float localwheelbet = 0;  ///< float, the stake of the running spin; initial 0
        /// int, the colour of the running spin, copied at its start like the stake: colour
        /// presses count again once the wheel stands, before the result animation pays;
        /// initial 0
        int32_t localwheelcolor = 0;
        void reset() { *this = Shared{}; }
    };
    static Shared shared;  ///< defined below the class

    platform::GameObject* TextEffectLoose = nullptr;
    platform::GameObject* TextEffectWin = nullptr;
    platform::AudioSource* audioSource = nullptr;
    platform::AudioClip playsound{"tap"};
    platform::Button* buttonPlay = nullptr;
    platform::SpriteRenderer* Spr = nullptr;  ///< own sprite (taken at start-up)

    void start() override;
    void onPress() override;
    void onRelease() override;

    /// Starts a spin (bound to the spin button's click).
    void SpinWheel();
};

inline ButtonWheel::Shared ButtonWheel::shared{};

class ColorCheck final : public platform::Component {
public:
    std::string Checked, Unchecked;
    platform::SpriteRenderer* spr = nullptr;  ///< own sprite (taken at start-up)
    platform::AudioSource* aud = nullptr;
    platform::AudioClip checkSound{"click"};
    platform::SpriteRenderer* RedSPR = nullptr;
    platform::SpriteRenderer* DarkSPR = nullptr;
    platform::SpriteRenderer* GreenSPR = nullptr;

    void start() override;
    void onPress() override;
};

class WheelRotate final : public platform::Component {
public:
    struct Shared {
        bool wheelplay = false;  ///< bool, the wheel is turning; initial false
        bool wheelcor = false;   ///< bool, a spin was asked for and its draws are to come; initial false
        int32_t randspeed = 0;   ///< int, the turning speed, degrees per second; initial 0
        float randtime = 0;      ///< float, seconds of the full-speed phase; initial 0
        void reset() { *this = Shared{}; }
    };
    static Shared shared;  ///< defined below the class

    platform::AudioSource* audioSource = nullptr;
    platform::AudioClip spinsound{"click"};

    /// The running (or last) spin as its round's record keeps it: where it started and
    /// stopped and what its frames were. Not round state of the game, so not in `dump`.
    struct Spin {
        int number = 0;   ///< spins since the scene was loaded, this one included
        float start = 0;  ///< the wheel's angle when the spin began
        int before = 0;   ///< the speed the wheel had then
        float stop = 0;   ///< the angle it stood at when it stopped
        SpinFrames frames;
    };
    static Spin spin;
    /// The record of the spin, on `betcolor`, for its round: at the payout, with the pointer
    /// reading `colour`; at the draw (`colour` -1), what a round left before the stop keeps.
    /// Valid until the next call.
    static std::string_view actions(int betcolor, int colour);

    void start() override;
    void update() override;

private:
    platform::Routine slowDown();
};

inline WheelRotate::Spin WheelRotate::spin{};

inline WheelRotate::Shared WheelRotate::shared{};

class Triangle final : public platform::Component {
public:
    struct Shared {
        int32_t color = 0;  ///< int, colour under the pointer: 1 dark, 2 red, 3 green (0 no contact yet); initial 0
        void reset() { *this = Shared{}; }
    };
    static Shared shared;  ///< defined below the class

    static constexpr platform::Color kDarkTint{0.2117647f, 0.227451f, 0.2901961f, 1};
    static constexpr platform::Color kRedTint{0.9450981f, 0.2117647f, 0.2705882f, 1};
    static constexpr platform::Color kGreenTint{0.1294118f, 0.9215687f, 0.1568628f, 1};

    platform::SpriteRenderer* spr = nullptr;

    void update() override;
    void onContact(std::string_view otherName) override;

private:
    int32_t tinted_ = 0;  ///< the colour last tinted, so the sprite is touched only on a change
};

inline Triangle::Shared Triangle::shared{};

class Anim final : public platform::Component {
public:
    platform::Animator* anim = nullptr;
    platform::GameObject* TextEffectWin = nullptr;
    platform::Button* PlayButton = nullptr;
    platform::AudioSource* audioSource = nullptr;
    platform::AudioClip takesound{"win"};

    void start() override;
    void update() override;
    /// Animation event after the stop: settles the bet.
    void Getmoney();
};

}  // namespace casino::wheel
