#pragma once
// The play history's part of the lobby's profile tab: per-game figures beside each game's
// theoretical return, the balance over the latest plays, the latest plays across games, and
// a "clear history" button with a confirmation.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/kit/kit.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::history {

/// Object names the tests and the tour find.
inline constexpr std::string_view kClearButton = "ClearHistory";
inline constexpr std::string_view kConfirm = "ClearHistoryConfirm";
inline constexpr std::string_view kConfirmYes = "ClearHistoryYes";
inline constexpr std::string_view kConfirmNo = "ClearHistoryNo";
inline constexpr std::string_view kBalanceLine = "BalanceLine";

/// How many plays the chart spans and the list shows.
inline constexpr size_t kChartPlays = 200;
inline constexpr size_t kListedPlays = 50;

/// Fills the section from the engine's history each time the profile tab opens.
class ProfileStats final : public platform::Component {
public:
    /// One game's row of figures.
    struct GameRow {
        std::string scene;
        platform::Text* plays = nullptr;
        platform::Text* staked = nullptr;
        platform::Text* won = nullptr;
        platform::Text* realised = nullptr;
        platform::Text* theory = nullptr;
        platform::Text* biggest = nullptr;
    };
    /// One line of the latest plays.
    struct PlayRow {
        platform::GameObject* root = nullptr;
        platform::Text* game = nullptr;
        platform::Text* outcome = nullptr;
        platform::Text* amounts = nullptr;
    };

    // Scene data.
    std::vector<GameRow> games;
    GameRow total;  ///< every game together (its theory label unused)
    platform::Polyline* BalanceLine = nullptr;
    platform::Text* chartHigh = nullptr;
    platform::Text* chartLow = nullptr;
    platform::Text* chartEmpty = nullptr;
    platform::Vec2 chartSize{6.4f, 2.0f};  ///< the line's box, centred on its object
    std::array<PlayRow, kListedPlays> plays{};
    platform::Text* listEmpty = nullptr;
    platform::GameObject* confirm = nullptr;
    platform::ScrollView* scroll = nullptr;  ///< the profile list, whose end follows the plays shown
    float rowPitch = 0;
    float fullHeight = 0;  ///< the list's height with every play row in use (taken at the first refresh)

    void onEnable() override { refresh(); }
    /// Shows the history's figures as they are now.
    void refresh();

private:
    void fillRow(const GameRow& row, uint64_t n, double staked, double won, double biggest);
    std::string scratch_;
};

/// The clear button and the two answers of its confirmation.
class ClearHistoryButton final : public kit::ListButton {
public:
    ProfileStats* stats = nullptr;
    void onTap() override;
};

/// Builds the section into the profile list's `content` from `top` (content units, going
/// down) and attaches a `ProfileStats` to `list`; `height` gets the height it takes.
ProfileStats& buildProfileSection(platform::Scene& s, platform::GameObject& list, platform::GameObject& content,
                                  float top, float& height);
/// The confirmation of the clear button, over the whole screen: build it after everything
/// else of the scene, so that it draws (and catches touches) on top.
void buildClearConfirm(platform::Scene& s, ProfileStats& stats);

}  // namespace casino::history
