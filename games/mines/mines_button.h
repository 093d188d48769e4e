#pragma once
// A cell of the mines field ("1" .. "25"): opens on a tap, shows a crystal or the bomb, and
// reveals the whole field after a loss.

#include <array>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::mines {

class MinesButton final : public platform::Component {
public:
    struct Shared {
        std::vector<int> downedlist;  ///< cells tapped this round; they ignore further taps; initial empty
        int matches = 0;              ///< int, crystals found this round; initial 0
        void reset() { *this = Shared{}; }
    };
    static Shared shared;  ///< defined below the class

    /// The grey of a pressed cell and of the revealed field.
    static constexpr platform::Color kGrey = platform::Color::grey(0.65f);

    // Scene data.
    std::string downspr = "cell_down";  ///< an opened cell
    std::string crystal = "crystal";    ///< templates, tagged "Clone"
    std::string bomb = "bomb";
    platform::GameObject* Canvas = nullptr;  ///< parent of the copies
    platform::Text* x1Text = nullptr;
    platform::Text* x2Text = nullptr;
    platform::Text* x3Text = nullptr;
    platform::Text* x4Text = nullptr;
    platform::Text* currentWinText = nullptr;
    platform::AudioSource* audioSource = nullptr;
    platform::AudioClip crystsound{"coin"};
    platform::AudioClip minesound{"lose"};
    /// The cells "1" .. "25" (the reveal reaches them all).
    std::array<platform::SpriteRenderer*, 25> cells{};

    platform::SpriteRenderer* spr = nullptr;  ///< own sprite (taken at start-up)

    void start() override;
    void onPress() override;
    void onRelease() override;
    void onTap() override;

    /// After a crystal: the multiplier reached and the labels.
    void getx();
    /// Writes "x" + `info` with "f2" into `txt`.
    void SetText(platform::Text* txt, float info);
    /// The reveal after a loss.
    void BombDowned();

private:
    void placeCopy(const std::string& templ, platform::GameObject& cell);
    int number_ = 0;  ///< own cell number (0 when the object's name is not one)
    std::string scratch_;
};

inline MinesButton::Shared MinesButton::shared{};

/// Scene furniture of the mines field with no behaviour of its own.
class MBDestroyer final : public platform::Component {};
class MMPanel final : public platform::Component {};

}  // namespace casino::mines
