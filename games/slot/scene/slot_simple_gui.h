#pragma once
// `SlotSimpleGUI`: the fruit slot's panel. It shows the balance (counting up with a win), the
// bet, the lines, the last win and its readout, keeps the lines and bet buttons off while the
// reels turn and during free spins, and gives the buttons their actions.

#include <span>
#include <string>
#include <string_view>

#include "games/slot/core/slot.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::slot {

/// A spin's win as the win line shows it: "38", or "2 (−18)" with the net result when it paid
/// less than the `stake` it took, so that a spin that lost money never reads as a win alone.
/// Written into `buf` (no allocation); the view points into it.
std::string_view winLineText(int win, int stake, std::span<char> buf);

class SlotSimpleGUI final : public platform::Component {
public:
    // Scene data.
    platform::Button* SpinButton = nullptr;
    platform::Button* linesplus = nullptr;
    platform::Button* bplplus = nullptr;
    platform::Button* linesminus = nullptr;
    platform::Button* bplminus = nullptr;
    platform::Text* TotalWonText = nullptr;
    platform::Text* LinesText = nullptr;
    platform::Text* BetPerLineText = nullptr;
    platform::Text* TotalBetText = nullptr;
    platform::Text* WinInformatorText = nullptr;
    platform::Text* BalanceText = nullptr;
    std::string SpinSprite;  ///< sprite names of the spin button's faces
    std::string StopSprite;
    Slot* slot = nullptr;
    // Declared for the scene format; nothing uses them.
    std::string skin;
    bool togglePays = false;

    void start() override;
    void update() override;

    /// The spin button: toggles its face, spins (or snaps), clears the win texts.
    void Spin();
    void AddLine();
    void MinusLine();
    void AddBPL();
    void MinusBPL();

private:
    void refresh();
    void setButtons(bool on);
    /// Writes `v` into `t` when it differs from the value shown last (`shown`).
    static void showInt(platform::Text* t, int v, int& shown);
    /// Writes the last win, with its net result when it paid less than the spin took.
    void showWin(int win, int stake);

    int shownBet_ = -1, shownLines_ = -1, shownBpl_ = -1, shownWon_ = -1, shownStake_ = -1;
    float shownBalance_ = -1;
    bool balanceShown_ = false;
    std::string balanceBuf_;
};

}  // namespace casino::slot
