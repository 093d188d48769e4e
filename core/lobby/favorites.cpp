/*
 * Keeps the marked games as one comma-joined string in the preferences and shows that string on
 * screen. A tap on a star rewrites it, then has the list read it again, so cards, stars and the
 * empty panel follow the store and not a copy in memory. A star with no list attached redraws just
 * itself.
 */
#include "core/lobby/favorites.h"

#include <algorithm>

#include "core/kit/kit.h"
#include "core/lobby/buttons_lvl.h"
#include "platform/engine.h"

namespace casino {

// ---------------------------------------------------------------- the store

std::vector<std::string> FavoritesList::marked() {
    std::vector<std::string> out;
    const std::string all = platform::engine().prefs().getString(kFavoritesKey);
    size_t from = 0;
    while (from < all.size()) {
        size_t to = all.find(',', from);
        if (to == std::string::npos) to = all.size();
        // Empty pieces are dropped: "A,,B" gives A and B, and an empty string gives no names.
        if (to > from) out.emplace_back(all.substr(from, to - from));
        from = to + 1;
    }
    return out;
}

bool FavoritesList::isMarked(std::string_view game) {
    const std::vector<std::string> all = marked();
    return std::find(all.begin(), all.end(), game) != all.end();
}

void FavoritesList::setMarked(std::string_view game, bool on) {
    std::vector<std::string> all = marked();
    const auto it = std::find(all.begin(), all.end(), game);
    // Already in the wanted state, so the order stays as it was. Past this line, unmarking has a
    // valid iterator to erase.
    if (on == (it != all.end())) return;
    if (on) all.emplace_back(game);
    else all.erase(it);
    std::string joined;
    for (const std::string& g : all) {
        if (!joined.empty()) joined += ',';
        joined += g;
    }
    platform::engine().prefs().setString(kFavoritesKey, joined);
}

// ---------------------------------------------------------------- the list

void FavoritesList::refresh() {
    const std::vector<std::string> all = marked();
    int shown = 0;
    // Marking order: the newest favourite comes last, as the player built the list.
    for (const std::string& g : all) {
        const auto it =
            std::find_if(cards.begin(), cards.end(), [&](platform::GameObject* c) { return c->name() == g; });
        // Skipped before `shown` grows, so an unknown name leaves no gap in the grid.
        if (it == cards.end()) continue;  // a game no longer in the lobby
        platform::GameObject& c = **it;
        // The third card (shown = 2) goes left in the second row, at y = -(0.75 + 1.15 + 2.5) =
        // -4.4.
        c.localPosition = {(shown % 2 == 0) ? -columnX : columnX,
                           -(top + cardHeight * 0.5f + static_cast<float>(shown / 2) * pitch)};
        ++shown;
    }
    for (platform::GameObject* c : cards) c->setActive(std::find(all.begin(), all.end(), c->name()) != all.end());
    if (empty) empty->setActive(shown == 0);
    if (view && view->content) {
        const int rows = (shown + 1) / 2;
        // Three cards make two rows: 0.75 + 2.5 + 2.3 + 0.3 = 5.85.
        const float height = shown == 0 ? 6.0f : top + static_cast<float>(rows - 1) * pitch + cardHeight + 0.3f;
        view->contentHeight = height;
        view->content->size.y = height;
        view->scrollBy(0);  // back inside the range when the list got shorter
    }
    for (FavoriteBtn* s : stars) s->show(std::find(all.begin(), all.end(), s->game) != all.end());
}

// ---------------------------------------------------------------- the star

void FavoriteBtn::start() {
    if (!Spr) Spr = gameObject().get<platform::SpriteRenderer>();
    show(FavoritesList::isMarked(game));
}

void FavoriteBtn::show(bool marked) { kit::tint(Spr, marked ? platform::Color::white() : kUnmarked); }

void FavoriteBtn::onPress() { point_ = gameObject().worldPosition().y; }

void FavoriteBtn::onTap() {
    const double moved = static_cast<double>(point_ - gameObject().worldPosition().y);
    // Compares world heights, so a list scrolled under the finger cancels the tap.
    if (moved < -ButtonsLVL::kTapTolerance || moved > ButtonsLVL::kTapTolerance) return;
    FavoritesList::setMarked(game, !FavoritesList::isMarked(game));
    if (list) list->refresh();
    else show(FavoritesList::isMarked(game));
}

}  // namespace casino
