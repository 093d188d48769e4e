#pragma once
// `Leveling`: experience levels of the themed slot. Every spin's total bet is experience;
// the level grows with the square root of the experience in units of `xpBase`, and a meter
// shows how far the next level is. The experience is kept in the store under "CurrentXP".

#include "platform/scene.h"

namespace casino::slot {

class Slot;

class Leveling final : public platform::Component {
public:
    int xpBase = 50;  ///< experience of the first level step
    int currentXP = 0;
    int xpToNext = 0;                         ///< experience where the next level begins
    int xpToCurrent = 0;                      ///< experience where the current level began
    float percentToNext = 0;                  ///< 0 .. 1 of the way to the next level
    platform::GameObject* xpMeter = nullptr;  ///< the meter (carries a `Leveling`); its x scale shows the progress
    Slot* slot = nullptr;

    void start() override;

    void AwardXp(int amount);
    /// Level from the experience (at least 1); also sets the thresholds and the progress.
    int computeLevel();
    /// 0 when `xpBase` is 0, else the level.
    int GetLevel();
};

}  // namespace casino::slot
