/*
 * Builds two equal cards side by side, hangs the amount label on the second and returns pointers
 * for the caller to wire.
 */
#include "games/common/play_take.h"

#include "core/kit/kit.h"

namespace casino::grid {

PlayTake buildPlayTake(platform::Scene& s, platform::GameObject& panel, std::string_view playName,
                       std::string_view takeName, std::string_view winName) {
    kit::CardStyle takeStyle = kit::takeButton();
    // Raises the caption to make room for the amount at -0.25.
    takeStyle.captionOffset = {0, 0.2f};
    takeStyle.captionPx = 36;
    PlayTake pt;
    // Centres 3.44 apart and widths of 3.35 leave a gap of 0.09.
    pt.play = &kit::card(s, playName, &panel, {-1.72f, 0}, {3.35f, 1.15f}, "PLAY", kit::goldButton());
    pt.take = &kit::card(s, takeName, &panel, {1.72f, 0}, {3.35f, 1.15f}, "TAKE", takeStyle);
    pt.win = &kit::label(s, {.name = winName,
                             .parent = pt.take,
                             .pos = {0, -0.25f},
                             .text = "0.00",
                             .px = 30,
                             .color = kit::kInk,
                             .size = {3, 0.45f},
                             .style = platform::FontStyle::Bold});
    return pt;
}

}  // namespace casino::grid
