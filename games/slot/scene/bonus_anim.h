#pragma once
// `BonusAnim`: the operations the bonus animations call. The intro ("BonusAnim") announces
// the free spins and lets the automatic spins go; the end ("BonusEnd") shows what the bonus
// won and as how many total bets.

#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::slot {

class BonusAnim final : public platform::Component {
public:
    struct Shared {
        /// bool, a bonus was triggered and its intro has not reached `BonusState` yet: no
        /// automatic spin starts; initial false
        bool bonusstarting = false;
        void reset() { *this = Shared{}; }
    };
    static Shared shared;  ///< defined below the class

    // Scene data.
    platform::GameObject* slot = nullptr;  ///< the object "Slot", found on the first frame
    platform::Button* SpinButton = nullptr;
    platform::Text* fstext = nullptr;  ///< "<FSCount> Free Spins!"
    platform::Text* bonuswintext = nullptr;
    platform::Text* bonusXtext = nullptr;
    platform::AudioSource* Asource = nullptr;
    platform::AudioClip BonusAudio{"coin"};

    void start() override;

    /// The intro's state step: automatic spins may go; a first trigger records the readout.
    void BonusState();
    /// Announces the free spins and plays the intro sound.
    void FSText();
    /// Makes the spin button interactable.
    void MaySpin();
    /// Shows the win since the bonus began and that win as a multiple of the total bet.
    void DisplayBonusWin();
};

inline BonusAnim::Shared BonusAnim::shared{};

}  // namespace casino::slot
