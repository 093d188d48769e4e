#pragma once
// Quick play and reduced motion: two of the player's comfort settings, each kept under its own
// store key and off by default, so that a new player sees the game as it was.
//
// Quick play runs a game scene's frames several steps at a time (`Engine::quickSteps`), so
// that every wait, tween and animation of a round passes that many times faster while each
// step sees the frame time of a normal frame: the same seed and the same taps come to the
// same balances and history. Reduced motion makes the engine's moves fades and drops the
// flashes (`Engine::reducedMotion`). Both take effect at once and in every later scene.

#include <string>
#include <string_view>

#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::comfort {

/// How many times faster a game plays with quick play on: a 2 s result pause lasts 0.5 s. Each
/// step costs what a normal frame of the scene costs, so a sped-up frame costs this many.
inline constexpr int kQuickSteps = 4;

// Object names the tests and the tour find.
inline constexpr std::string_view kQuickPlaySetting = "QuickPlaySetting";
inline constexpr std::string_view kReducedMotionSetting = "ReducedMotionSetting";

/// The stored settings (class-level state, reset between tests).
struct State {
    struct Shared {
        bool loaded = false;
        bool quickPlay = false;
        bool reducedMotion = false;
        std::string damagedQuick, damagedReduced;  ///< the damaged texts already logged
        void reset() { *this = Shared{}; }
    };
    static Shared shared;
};
inline State::Shared State::shared{};

/// Reads both settings from the store unless they were read (a damaged value falls back to
/// off with one log line).
void load();
/// Reads the settings again and hands them to the engine (quick play then speeds up the
/// scenes marked for it); every scene does this as it is built.
void apply();
/// Marks a game's scene as one that quick play speeds up, and applies the settings.
void gameScene(platform::Scene& scene);

/// Each writes its own key and takes effect at once.
void setQuickPlay(bool on);
void setReducedMotion(bool on);

/// The settings page's row of both, at height `y` on `page`.
void buildSettingsRow(platform::Scene& s, platform::GameObject& page, float y);

/// Keeps the row's captions in step with the settings while the page shows.
class SettingsRow final : public platform::Component {
public:
    platform::Text* quick = nullptr;
    platform::Text* reduced = nullptr;
    void onEnable() override { refresh(); }
    void refresh();
};

}  // namespace casino::comfort
