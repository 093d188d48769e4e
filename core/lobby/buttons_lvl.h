#pragma once
// The lobby's touchable objects: the five tabs, the game buttons in the tab lists, the
// balance panel, "+" and the rate-us button. One component type tells a tap from a scroll
// of the list and routes the tap to a scene.

#include <string_view>

#include "platform/audio.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino {

// Tab objects.
inline constexpr std::string_view kBankTab = "BankIcon";
inline constexpr std::string_view kGamesTab = "Games";
inline constexpr std::string_view kSlotsTab = "SlotsIcon";
inline constexpr std::string_view kFavoritesTab = "Favorites";
inline constexpr std::string_view kProfileTab = "Profile";
// Objects that are touchable but handled apart.
inline constexpr std::string_view kPanelUi = "PanelUi";
inline constexpr std::string_view kPlus = "+";

class ButtonsLVL final : public platform::Component {
public:
    // Scene data.
    platform::AudioSource* audioSource = nullptr;
    platform::AudioClip clicksound{"click"};
    platform::GameObject* ButtonsCont = nullptr;  ///< holds the lists; layer 2 while a tab is held
    platform::GameObject* PanelScroll = nullptr;  ///< games list
    platform::GameObject* SlotsScroll = nullptr;
    platform::GameObject* FavoritesScroll = nullptr;
    platform::GameObject* ProfileScroll = nullptr;
    platform::GameObject* BankScroll = nullptr;
    platform::SpriteRenderer* bankIcon = nullptr;
    platform::SpriteRenderer* gamesIcon = nullptr;
    platform::SpriteRenderer* slotsIcon = nullptr;
    platform::SpriteRenderer* favoritesIcon = nullptr;
    platform::SpriteRenderer* profileIcon = nullptr;
    /// Set once the lobby's opening restored the tab (shared by every button of the scene);
    /// null = every start-up restores.
    bool* tabRestored = nullptr;

    float point = 0;                          ///< world y when pressed; initial 0
    platform::SpriteRenderer* Spr = nullptr;  ///< own sprite (taken in the load hook)

    /// Copies the scene references (not `point` or `Spr`) from another button.
    void wireLike(const ButtonsLVL& other);

    void onLoad() override;
    void start() override;
    void onPress() override;
    void onRelease() override;
    void onTap() override;

    /// How far (world units) the object may move between press and tap and still be a tap.
    static constexpr double kTapTolerance = 0.3;
    /// The tint of the tabs that are not chosen.
    static constexpr platform::Color kTabDimmed{1, 1, 1, 0.42f};

private:
    bool isTab() const;
    bool tapTest() const;
    /// Tints the tabs (the chosen one opaque) and shows only the chosen tab's list.
    void selectTab(std::string_view tab);
    platform::Routine TapRoutine();
};

/// The lobby's one flag that its opening already restored the tab (on the lists' container).
class TabRestore final : public platform::Component {
public:
    bool done = false;
};

}  // namespace casino
