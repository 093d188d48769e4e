#pragma once
// The PLAY and TAKE pair of the ladder games (Mines, Tower): PLAY starts a round, TAKE cashes
// it out and carries the amount a take would pay.

#include <string_view>

#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::grid {

/// The two buttons and TAKE's amount label, as built on their panel.
struct PlayTake {
    platform::GameObject* play = nullptr;  ///< "PlayBig", on the left
    platform::GameObject* take = nullptr;  ///< "take", on the right
    platform::Text* win = nullptr;         ///< the amount under TAKE's caption, named `winName`
};

/// Builds PLAY and TAKE side by side on `panel`, TAKE's amount in a label named `winName`.
PlayTake buildPlayTake(platform::Scene& s, platform::GameObject& panel, std::string_view playName,
                       std::string_view takeName, std::string_view winName);

}  // namespace casino::grid
