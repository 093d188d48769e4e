#pragma once
// `RidedEzarCallbacks`: the themed slot's listener. It logs what the slot does as the fruit
// slot's listener does, turns every spin's bet into experience, pays the progressive
// jackpots instead of the table for 5, 6 and 7 "Jackpot" symbols, and starts the symbols'
// win animation. No sounds, no free spins, no advertisements.

#include "games/slot/core/slot.h"
#include <functional>
#include <vector>

#include "games/slot/core/slot_event.h"
#include "platform/scene.h"

namespace casino::slot {

class RidedEzarGUI;
class Leveling;
class Scatters;

class RidedEzarCallbacks final : public platform::Component {
public:
    Slot* slot = nullptr;
    RidedEzarGUI* deck = nullptr;
    Leveling* leveling = nullptr;
    Scatters* scatters = nullptr;
    int freespins = 0;  ///< declared for the scene format; nothing reads it

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    /// A jackpot win of 5, 6 or 7 matches pays the progressive value and resets it.
    void substituteJackpot(SlotWinData& w);

private:
    void subscribe();
    void unsubscribe();
    void log(std::string_view text) const;
    void logWinLine(const SlotWinData& w) const;

    std::vector<std::function<void()>> drops_;  ///< one per subscription
};

}  // namespace casino::slot
