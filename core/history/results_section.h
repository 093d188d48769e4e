#pragma once
// The profile tab's results: per game and over all games, the net, the net per hour of play,
// the time played and the longest runs of wins and of losses; then the net of each of the
// latest days played, as a list of days with a bar each, readable on a phone held upright.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::history {

/// How many days the day list shows (the latest days with plays).
inline constexpr size_t kDaysShown = 10;

/// Fills the section from the history's figures each time the profile tab opens.
class ResultsStats final : public platform::Component {
public:
    struct GameRow {
        std::string scene;  ///< empty for the row of all games
        platform::Text* net = nullptr;
        platform::Text* perHour = nullptr;
        platform::Text* played = nullptr;
        platform::Text* wins = nullptr;
        platform::Text* losses = nullptr;
    };
    struct DayRow {
        platform::GameObject* root = nullptr;
        platform::Text* date = nullptr;
        platform::GameObject* bar = nullptr;
        platform::Text* net = nullptr;
    };

    // Scene data.
    std::vector<GameRow> games;
    GameRow total;
    std::array<DayRow, kDaysShown> days{};
    platform::Text* daysEmpty = nullptr;
    float barAxis = 0;      ///< x of the bars' zero line, in a day row
    float barReach = 1.0f;  ///< length of the longest bar either way

    void onEnable() override { refresh(); }
    /// Shows the figures as they are now.
    void refresh();

private:
    std::string scratch_;
};

/// Builds the section into the profile list's `content` from `top` (content units, going
/// down) for `scenes` in their order, and attaches a `ResultsStats` to `list`; returns the
/// height it takes.
float buildResultsSection(platform::Scene& s, platform::GameObject& list, platform::GameObject& content, float top,
                          const std::vector<std::string>& scenes);

}  // namespace casino::history
