#pragma once
// `RidedEzarGUI`: the themed slot's panel: bet, lines, won, credits, the win readout, the
// level and the three jackpots (as money, no decimals). Labels are formatted only when the
// value they show changes.

#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::slot {

class Slot;
class Leveling;
class Scatters;

class RidedEzarGUI final : public platform::Component {
public:
    platform::Text* bet = nullptr;
    platform::Text* lines = nullptr;
    platform::Text* won = nullptr;
    platform::Text* credits = nullptr;
    platform::Text* winReadout = nullptr;
    platform::Text* scatter5 = nullptr;
    platform::Text* scatter6 = nullptr;
    platform::Text* scatter7 = nullptr;
    platform::Text* level = nullptr;
    Leveling* leveling = nullptr;
    Scatters* scatters = nullptr;
    Slot* slot = nullptr;
    /// The number format of the jackpots: "en-US" grouping with 0 decimals.
    std::string nfi = "en-US";

    void start() override;
    void update() override;

    void updateBet();
    void updateLines();
    void updateLevel();
    void updateUI();

    /// A jackpot as the labels show it beside the balance's coin: "10,000".
    static std::string coins(int v);

private:
    void updateWon();
    void updateCredits();
    void updateScatters();
    int shownWon_ = -1, shownStake_ = -1, shownScatter_[3] = {-1, -1, -1};
    float shownCredits_ = -1;
    bool creditsShown_ = false;
};

}  // namespace casino::slot
