#pragma once
// The information panel of a game scene: a small "i" in the top bar opens one panel over the
// game with the game's rules card and its odds card. It is only drawn over the scene: no
// round stops, no timer waits and nothing the game holds changes while it is up. A tap
// anywhere on it, or the back key, closes it (the back key closes the panel before it leaves
// the scene).

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "i18n/catalog.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::kit {

/// The rules card of a scene: what to do, what pays and the multipliers, in short lines.
/// Empty for a scene that has none.
std::string_view rulesText(std::string_view scene);
/// The panel's own captions, in the language of the rules cards.
enum class PanelCaption { RulesHeading, OddsHeading, Close };
std::string_view panelCaption(PanelCaption c);
/// The texts file's section of the cards and captions, and its keys with their English.
inline constexpr std::string_view kRulesSection = "Rules";
std::span<const i18n::TextEntry> rulesCardEntries();

/// Writes the odds card of `scene` (its figures for the settings now in force) into `out`;
/// leaves it empty when there are none. Asked each time the panel opens, never per frame.
using OddsCardWriter = std::function<void(std::string_view scene, std::string& out)>;
/// Installed once by the app, which knows the odds table; empty leaves the odds card out.
void setOddsCardWriter(OddsCardWriter writer);
/// The odds card of `scene` as the panel would show it now (empty without a writer).
std::string oddsCardText(std::string_view scene);

/// The panel itself, on its full-screen backdrop ("InfoPanel"): a tap on it closes it.
class InfoPanel final : public platform::Component {
public:
    std::string scene;                ///< whose cards it shows
    platform::Text* rules = nullptr;  ///< "RulesText"
    platform::Text* odds = nullptr;   ///< "OddsText"
    platform::GameObject* oddsHeading = nullptr;
    platform::Text* rulesHeading = nullptr;  ///< "RulesHeading"
    platform::Text* closeHint = nullptr;     ///< "InfoClose"

    /// Fills both cards for the settings in force and shows the panel.
    void open();
    void close();
    bool isOpen() const;
    /// Closes the panel when it is up and the back key is down, and takes that press of the
    /// key so that nothing under the panel sees it. True when it did.
    bool closeOnBack();

    void onTap() override { close(); }
};

/// `closeOnBack` on the scene's panel, for a scene that handles the back key itself: true
/// when the press closed the panel and the scene must ignore it.
bool closeInfoPanelOnBack(platform::Scene& s);

/// The "i" of the top bar ("InfoButton").
class InfoButton final : public platform::Component {
public:
    InfoPanel* panel = nullptr;
    platform::SpriteRenderer* Spr = nullptr;

    void start() override;
    void onPress() override;
    void onRelease() override;
    void onTap() override;
};

}  // namespace casino::kit
