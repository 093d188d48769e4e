#pragma once
// Puts the whole game into an engine: every scene by name and build index, the class-level
// state that `dump` shows, the wallet section, and the settings with their defaults.

namespace platform {
class Engine;
}

namespace casino {

/// Registers scenes, state providers, the `wallet` dump section and default settings.
void install(platform::Engine& engine);
/// Takes the balance from the store, as the lobby's load does. The game always passes the
/// lobby first; tools that may open a game scene first (`casino play`, `shot`, `tour`) call
/// this after `install`, or the balance label's per-frame save would overwrite the stored
/// balance with the initial 0.
void loadStoredBalance(platform::Engine& engine);
/// Puts every class-level field of the game back to its initial value (test fixtures).
void resetSharedState();
/// The scene the game opens with (build index 0: the title screen, whose play button loads
/// build index 1, the lobby "Main").
inline constexpr const char* kFirstScene = "Start";

}  // namespace casino
