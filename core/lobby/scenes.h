#pragma once
// Builders of the shell's scenes: the title screen, the lobby and the stand-in scene for a
// destination that has no scene of its own yet.

#include <string_view>

#include "platform/scene.h"

namespace casino {

inline constexpr std::string_view kStartScene = "Start";
inline constexpr std::string_view kMainScene = "Main";

/// "Start": the title and a big play button that opens the lobby.
void buildStartScene(platform::Scene& s);
/// "Main": the lobby.
void buildMainScene(platform::Scene& s);
/// A scene that shows its title, a visible back button and the back key.
void buildPlaceholderScene(platform::Scene& s, std::string_view title, bool landscape);

/// The title shown for a routed scene name ("Nvuti" -> "Dice", ...).
std::string_view sceneTitle(std::string_view scene);

}  // namespace casino
