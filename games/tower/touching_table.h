#pragma once
// A cell of the tower ("1" .. "50", row k = ceil(n / 5)): climbs on a tap, drawing the
// row's layout at that moment, shows its row's layout once the row is played, and runs the
// reveal after a loss.

#include <array>

#include "platform/anim.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

#include <string>
#include <string_view>

namespace casino::tower {

/// Keeps the open round's bombs per row and picks for its record, ending with `end` ("take",
/// "bomb", or "left" while the round runs): "v1 bombs=2 picks=315 end=take".
void keepPicks(std::string_view end);

class TouchingTable final : public platform::Component {
public:
    struct Shared {
        bool isbomb = false;  ///< bool, a bomb was hit and the reveal runs; initial false
        /// bools `EndLine1` .. `EndLine10` (`EndLine[k-1]`): row k was played this round; initial false.
        /// `dump` shows them by those names.
        std::array<bool, 10> EndLine{};
        /// The cell picked in each row this round (1 .. 5, digits in row order), for the
        /// round's record; empty
        std::string picks;

        bool played(int row) const { return row >= 1 && row <= 10 && EndLine[static_cast<size_t>(row - 1)]; }
        /// The highest played row (the played rows always form a prefix); 0 when none.
        int highestPlayed() const {
            int k = 0;
            while (k < 10 && EndLine[static_cast<size_t>(k)]) ++k;
            return k;
        }
        void reset() { *this = Shared{}; }
    };
    static Shared shared;  ///< defined below the class

    /// The grey of a pressed cell.
    static constexpr platform::Color kPressed = platform::Color::grey(0.4622642f);

    // Scene data.
    std::string Up = "cell_up";      ///< a cell of the active row
    std::string Down = "cell_down";  ///< any other cell

    platform::SpriteRenderer* sprnd = nullptr;  ///< own sprite (taken at start-up)
    platform::Animator* anim = nullptr;         ///< own animator (taken at start-up)

    void start() override;
    void update() override;
    /// A new round: no cell is marked as the bomb that was hit.
    static void clearHit() { hit_ = 0; }
    void onPress() override;
    void onRelease() override;
    void onTap() override;

    /// Draws one row layout into `LogicsTower`'s `bomblinecount` .. `bomblinecount4`.
    static void RandGen();
    /// Shows the own row's layout once the row is played.
    void Open();
    /// Shows this cell as bomb or crystal by the current layout; `n` is the row's offset.
    void OnLine(int n);

private:
    static inline int hit_ = 0;  ///< the cell number of the bomb the last round hit; 0 none
    platform::Routine BackNum();
    platform::Routine ShowAll();
    int number_ = 0;  ///< own cell number (0 when the object's name is not one)
    int row_ = 0;     ///< own row, 1 .. 10
};

inline TouchingTable::Shared TouchingTable::shared{};

}  // namespace casino::tower
