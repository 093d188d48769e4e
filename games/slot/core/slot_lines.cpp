// Pay lines as polylines under a "Lines" container: each line drawn from the left and again
// from the right (the renderer joins the ends the same way either way, so the two read as
// one line with rounded ends), with an outline under each when the stroke is set.

#include "games/slot/core/slot_lines.h"

#include <fmt/format.h>

#include "games/slot/core/slot.h"
#include "games/slot/core/slot_reel.h"
#include "platform/ui.h"

namespace casino::slot {

using platform::GameObject;
using platform::Vec2;

void SlotLines::start() {
    if (!slot) slot = gameObject().get<Slot>();
    if (linesEnabled) buildLines();
}

void SlotLines::buildLines() {
    if (built_ || !slot || slot->reels.empty()) return;
    built_ = true;
    GameObject& container = scene().create("Lines", &gameObject());
    const float w = slot->reels.front()->symbolWidth;
    for (size_t i = 0; i < slot->lines.size(); ++i) {
        const auto& pos = slot->lines[i].positions;
        std::vector<Vec2> pts;
        auto cellY = [&](size_t r) {
            const SlotReel& reel = *slot->reels[r];
            const int p = slot->reelHeight - 1 - pos[r];  // rows count from the top, places from the bottom
            return reel.gameObject().localPosition.y +
                   static_cast<float>(p) * (reel.symbolHeight + reel.symbolPadding) - reel.heightOffset;
        };
        const size_t n = std::min(pos.size(), slot->reels.size());
        if (n == 0) continue;
        for (size_t r = 0; r < n; ++r) {
            const float x = slot->reels[r]->gameObject().localPosition.x;
            if (r == 0) pts.push_back({x - w, cellY(0)});
            pts.push_back({x, cellY(r)});
            if (r + 1 == n) pts.push_back({x + w, cellY(r)});
        }
        GameObject& holder = scene().create(fmt::format("Line{}", i), &container);
        holder.sortingOrder = 50 + static_cast<int>(i);
        lineRenderers.push_back(&holder);
        auto addPair = [&](const std::vector<Vec2>& points) {
            if (strokeWidth > 0) {
                GameObject& o = scene().create(fmt::format("Line_{}", i), &holder);
                auto& pl = o.add<platform::Polyline>();
                pl.points = points;
                pl.width = strokeWidth + payLineWidth;
                pl.color = strokeColor;
            }
            GameObject& o = scene().create(fmt::format("Line_{}", i), &holder);
            auto& pl = o.add<platform::Polyline>();
            pl.points = points;
            pl.width = payLineWidth;
            pl.color = payLineColor1;
            pl.sortingOrder = 1;
        };
        addPair(pts);
        std::vector<Vec2> back(pts.rbegin(), pts.rend());
        addPair(back);
        holder.setActive(false);
    }
}

void SlotLines::displayLines(int upTo) {
    if (!linesEnabled) return;
    for (size_t i = 0; i < lineRenderers.size(); ++i) lineRenderers[i]->setActive(static_cast<int>(i) < upTo);
}

void SlotLines::ShowOneLine(int lineNumber) {
    if (!linesEnabled || lineNumber < 0 || static_cast<size_t>(lineNumber) >= lineRenderers.size()) return;
    lineRenderers[static_cast<size_t>(lineNumber)]->setActive(true);
}

void SlotLines::hideLines() {
    if (!linesEnabled) return;
    for (GameObject* l : lineRenderers) l->setActive(false);
}

}  // namespace casino::slot
