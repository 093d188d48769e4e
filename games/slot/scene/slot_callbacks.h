#pragma once
// `SlotCallbacks`: what turns the general machine into the fruit slot. It listens to the
// slot's events and adds the free-spin bonus (three to five scatters give 15, 20 or 25 free
// spins on richer weights, which then run by themselves), the reel and win sounds, the
// anticipation effects over reels 3 to 5 and three chances of an interstitial.
//
// Sections: class-level state, scene data, hooks, handlers, the bonus.

#include <string>
#include <vector>

#include "games/slot/core/slot.h"
#include "games/slot/core/slot_event.h"
#include "platform/anim.h"
#include "platform/audio.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::slot {

class SlotCallbacks final : public platform::Component {
public:
    /// Class-level state of the bonus, kept for the whole process.
    struct Shared {
        bool firstbomus = true;    ///< bool, the bonus now starting is not a re-trigger; initial true
        float bonuswin = 0;        ///< float, credits readout when the bonus began, later its win; initial 0
        float bonusx = 0;          ///< float, bonus win divided by the total bet; initial 0
        float currentbalance = 0;  ///< float, declared for the scene format; nothing reads it; initial 0
        void reset() { *this = Shared{}; }
    };
    static Shared shared;  ///< defined below the class

    // Scene data.
    platform::AudioSource* Asource = nullptr;
    platform::AudioClip ReelSound{"tap"};
    platform::AudioClip WinSound{"win"};
    platform::Text* fstext = nullptr;  ///< free spins left
    /// The free-spin column's caption: "FREE SPINS" outside a bonus, during one the spin it is
    /// on, "n of N", and what the bonus has won so far (scene data, may be null).
    platform::Text* fsprogress = nullptr;
    platform::Animator* anim = nullptr;
    platform::Button* spin = nullptr;
    platform::Button* minus1 = nullptr;
    platform::Button* minus2 = nullptr;
    platform::Button* minus3 = nullptr;
    platform::Button* minus4 = nullptr;
    std::string SpinSprite;  ///< sprite names of the spin button's two faces
    std::string StopSprite;
    platform::GameObject* byter3 = nullptr;
    platform::GameObject* byter4 = nullptr;
    platform::GameObject* byter5 = nullptr;

    // Set by the code.
    bool islastspin = false;  ///< the free spin now running is the last one
    Slot* slot = nullptr;
    int ScatterHits = 0;  ///< scatters counted after a spin (0 again after each count)

    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    /// The free-spin continuation: starts the next free spin when one is left and no bonus
    /// intro is running.
    void continueFreeSpins();

private:
    void subscribe();
    void unsubscribe();
    void setSpinFace(const std::string& face);
    void bonusCheck();
    void bonusEndCheck();
    void bonusStart();
    platform::Routine bonusStartRoutine();
    void log(std::string_view text) const;
    void logWinLine(const SlotWinData& w) const;
    static void adChance(int hi, int atMost);

    struct Subs {
        SubscriptionId stateTo = 0, stateFrom = 0, spinBegin = 0, insufficient = 0, snap = 0, spinDone = 0, noWins = 0,
                       reelLand = 0, winComputed = 0, winDisplayed = 0, allWins = 0, scatterHit = 0, anticipation = 0,
                       cycle = 0, linked = 0;
    } subs_;
    int shownCount_ = -1;  ///< FSCount shown in `fstext` (formatted only when it changes)
    void showProgress();
    bool inBonus_ = false;  ///< free spins were awarded and the bonus has not ended
    int bonusSpins_ = 0;    ///< N: the spins this bonus has awarded, re-triggers included
    /// The machine's own weights, put back when a bonus ends (the free spins overwrite them).
    std::vector<int> baseWeights_;
    int shownSpin_ = -1;  ///< the n and N and total last written, so it formats on change only
    int shownSpins_ = -1;
    float shownWon_ = -1;
};

inline SlotCallbacks::Shared SlotCallbacks::shared{};

}  // namespace casino::slot
