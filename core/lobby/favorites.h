#pragma once
// The lobby's favourites: a star on every game card marks the game, the favourites tab
// lists the marked games (copies of their cards, which open the same scenes) or, while
// there are none, says how to add one. The marks survive restarts in the store.

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"

namespace casino {

class FavoritesList;

/// The store key of the marked games: their card names, comma-separated, in marking order.
inline constexpr std::string_view kFavoritesKey = "Favorites";

/// The star on a game card: a tap marks or unmarks the card's game. A drag of the list
/// through the star is no tap, as with the cards.
class FavoriteBtn final : public platform::Component {
public:
    std::string game;                         ///< the card's object name ("CrashBtn")
    FavoritesList* list = nullptr;            ///< the lobby's favourites, told of every change
    platform::SpriteRenderer* Spr = nullptr;  ///< the star

    void start() override;
    void onPress() override;
    void onTap() override;
    /// Shows the star lit or dimmed.
    void show(bool marked);

    static constexpr platform::Color kUnmarked{1, 1, 1, 0.3f};

private:
    float point_ = 0;  ///< world y when pressed
};

/// On the favourites list: lays out the cards of the marked games in a grid, or shows the
/// empty panel.
class FavoritesList final : public platform::Component {
public:
    platform::ScrollView* view = nullptr;
    platform::GameObject* empty = nullptr;     ///< the panel shown while nothing is marked
    std::vector<platform::GameObject*> cards;  ///< one per game, named as in the games list
    std::vector<FavoriteBtn*> stars;           ///< every star of the lobby

    // The grid, in the content's units.
    float top = 0.75f, pitch = 2.5f, cardHeight = 2.3f, columnX = 1.72f;

    void start() override { refresh(); }

    /// The marked games, in marking order.
    static std::vector<std::string> marked();
    static bool isMarked(std::string_view game);
    /// Marks or unmarks `game` in the store.
    static void setMarked(std::string_view game, bool on);
    /// Lays the list out and lights the stars from the store.
    void refresh();
};

}  // namespace casino
