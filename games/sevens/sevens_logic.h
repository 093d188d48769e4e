#pragma once
// The sevens machine: the spin, the paytable evaluation and its highlights, and the two
// settlement steps that the reel animation "SlotAnim" calls at its end.

#include <array>
#include <cstdint>
#include <string>

#include "platform/anim.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::sevens {

class SevensLogic final : public platform::Component {
public:
    struct Shared {
        float localminislotbalance = 0;  ///< float, the stake of the current spin; initial 0
        int32_t rand = 0;                ///< int, the symbol number (1..10) drawn last; initial 0
        int32_t f = 0;                   ///< int, the result symbol of reel 1; initial 0
        int32_t s = 0;                   ///< int, the result symbol of reel 2; initial 0
        int32_t t = 0;                   ///< int, the result symbol of reel 3; initial 0
        float sevenx = 0;                ///< float, the spin's multiplier (0 = no win); initial 0
        void reset() { *this = Shared{}; }
    };
    static Shared shared;  ///< defined below the class

    static constexpr int kCells = 9;  ///< cells per reel: 1 shows the last result, 9 the new one

    /// Marks the paytable row that won (entry i is row `_`i+1).
    std::array<bool, 15> combsbool{};
    /// Tint of the winning paytable row.
    platform::Color podsv{0, 0.6222768f, 1, 1};

    // Scene data.
    platform::AudioSource* audioSource = nullptr;
    platform::AudioClip spinsound{"spin"};
    platform::AudioClip winsound{"win"};
    platform::GameObject* TextEffectLoose = nullptr;
    platform::GameObject* TextEffectWin = nullptr;
    platform::GameObject* green1 = nullptr;
    platform::GameObject* green2 = nullptr;
    platform::GameObject* green3 = nullptr;
    /// The reel cells: `reels[r][c]` is `l`(r+1)(c+1).
    std::array<std::array<platform::SpriteRenderer*, kCells>, 3> reels{};
    std::array<std::string, 10> symbols;               ///< `s1` .. `s10`
    std::array<platform::SpriteRenderer*, 15> rows{};  ///< `_1` .. `_15`
    platform::Button* spinbut = nullptr;
    platform::GameObject* inp = nullptr;
    platform::Text* textwin = nullptr;
    platform::Text* textwindark = nullptr;

    platform::Animator* anim = nullptr;  ///< own animator (taken at start-up)

    void start() override;

    /// Starts a spin (bound to `spinbut`).
    void Spin();
    /// Evaluates the paytable for `f`, `s`, `t`.
    void Findx();
    /// Animation event: shows the win.
    void settextwin();
    /// Animation event at the end: settles the spin.
    void getmoney();
    void firstset(platform::SpriteRenderer* localspr);
    /// Draws a symbol into `rand` and returns its sprite.
    const std::string& Randsprite();
    void SetCombsColor(float r, float g, float b);
    void settoback();
    void setcolorwrite();

private:
    void setSpinEnabled(bool on);
    uint32_t highlights_ = 0;  ///< the reels the spin's row lights, shown when they stop
};

inline SevensLogic::Shared SevensLogic::shared{};

}  // namespace casino::sevens
