// Drawing the element kinds of ui.h: shapes, sprites, sliders, toggles and polylines.

#include <algorithm>
#include <cmath>

#include "render/sdl/renderer_impl.h"

namespace platform {

using render::Xform;

// ---------------------------------------------------------------- elements

void Renderer::Impl::drawShape(const Shape& s, const Xform& xf, Vec2 size, float alpha) {
    Color top = s.color;
    // A gradient bottom with zero alpha means "no gradient": both ends take the fill colour and
    // the shape is flat. The test reads the alpha as set on the shape, before the object's fade is
    // multiplied in, so fading does not switch a gradient off.
    Color bottom = s.gradientBottom.a > 0 ? s.gradientBottom : s.color;
    top.a *= alpha;
    bottom.a *= alpha;
    Color line = s.outline;
    line.a *= alpha;
    const Vec2 box{std::fabs(size.x), std::fabs(size.y)};
    const bool outlined = s.outlineWidth > 0 && line.a > 0;
    // Over an opaque fill the outline is the shape in the outline colour with the fill inset
    // on top: two fans, which the software rasteriser draws without the seams it leaves
    // along the long thin triangles of a band.
    const bool opaque = top.a >= 1 && bottom.a >= 1;
    // The limit of half the shorter side keeps the inset box from going negative. A 10 by 4 box
    // with an outline of 3 gets 2, which leaves an inner box of 6 by 0; the fill functions draw
    // nothing for that, so only the outline colour shows.
    const float ow = std::min(s.outlineWidth, 0.5f * std::min(box.x, box.y));
    switch (s.kind) {
        case ShapeKind::RoundedRect:
            if (outlined && opaque) {
                fillRoundRect(xf, box, s.cornerRadius, line, line);
                // The radius shrinks by the same amount as the sides, so both arcs share a centre
                // and the outline is equally thick around the corners: radius 8 with an outline of
                // 3 gives 5 inside.
                fillRoundRect(xf, {box.x - 2 * ow, box.y - 2 * ow}, std::max(0.0f, s.cornerRadius - ow), top, bottom);
                break;
            }
            // A translucent fill would let a full shape in the outline colour show through it, so
            // here the fill goes down first and the outline is laid over its edge as a band.
            if (top.a > 0 || bottom.a > 0) fillRoundRect(xf, box, s.cornerRadius, top, bottom);
            if (outlined) strokeRoundRect(xf, box, s.cornerRadius, s.outlineWidth, line);
            break;
        case ShapeKind::Circle:
            if (outlined && opaque) {
                fillEllipse(xf, box, line, line);
                fillEllipse(xf, {box.x - 2 * ow, box.y - 2 * ow}, top, bottom);
                break;
            }
            if (top.a > 0 || bottom.a > 0) fillEllipse(xf, box, top, bottom);
            if (outlined) ring(xf, box, s.outlineWidth, line);
            break;
        case ShapeKind::Ring: {
            // A ring takes its colour from the fill, not from the outline, and uses the outline
            // width as its thickness. Without one it falls back to 12% of the shorter side: 6
            // units for a 50 by 80 object.
            const float w = s.outlineWidth > 0 ? s.outlineWidth : 0.12f * std::min(box.x, box.y);
            if (top.a > 0) ring(xf, box, w, top);
            break;
        }
    }
}

void Renderer::Impl::drawSprite(const SpriteRenderer& s, const Xform& xf, Vec2 size, float alpha, bool canvas,
                                float fill) {
    Color tint = s.color();
    tint.a *= alpha;
    if (tint.a <= 0.002f || s.sprite().empty()) return;
    blitSprite(s.sprite(), xf, size, tint, s.preserveAspect, s.flipX, std::clamp(fill, 0.0f, 1.0f), canvas);
}

void Renderer::Impl::drawSlider(const Slider& s, const Xform& xf, Vec2 size, float alpha) {
    const Vec2 box{std::fabs(size.x), std::fabs(size.y)};
    const bool vertical = s.direction == SliderDirection::BottomToTop || s.direction == SliderDirection::TopToBottom;
    const float len = vertical ? box.y : box.x;
    const float thick = vertical ? box.x : box.y;
    const float track = thick * 0.36f;
    // Clamped so that the fill and the knob's centre stay on the track whatever the value is.
    float t = std::clamp(s.normalized(), 0.0f, 1.0f);
    const bool reversed = s.direction == SliderDirection::RightToLeft || s.direction == SliderDirection::TopToBottom;
    const Color trackColor{0.16f, 0.13f, 0.22f, alpha};
    const Color fillTop{1.0f, 0.84f, 0.35f, alpha};
    const Color fillBottom{0.85f, 0.58f, 0.12f, alpha};
    // Only the knob's face shows that a slider is not interactable; the track, the fill and the
    // knob's rim keep their colours.
    const Color dim = s.interactable ? Color{1, 1, 1, alpha} : Color{0.6f, 0.6f, 0.6f, alpha};

    auto along = [&](float from, float to) {  // a part of the track, in [0, 1] of its length
        const float a = -len * 0.5f + len * from, b = -len * 0.5f + len * to;
        // The fill functions draw around the origin of their map, so a part is placed by moving
        // the origin to its middle while rotation and scale stay. With a length of 200, the part
        // from 0 to 0.25 runs from -100 to -50: centre -75, length 50.
        Xform x = xf;
        const Vec2 mid = vertical ? Vec2{0, (a + b) * 0.5f} : Vec2{(a + b) * 0.5f, 0};
        const SDL_FPoint c = xf.apply(mid);
        x.ox = c.x;
        x.oy = c.y;
        return std::pair{x, vertical ? Vec2{track, b - a} : Vec2{b - a, track}};
    };
    auto [tx, tbox] = along(0, 1);
    fillRoundRect(tx, tbox, track * 0.5f, trackColor, trackColor);
    // Reversed directions fill from the far end: at 0.25 the filled part is 0.75 to 1. Local y
    // points up, so for a top-to-bottom slider that end is the top.
    auto [fx, fbox] = reversed ? along(1 - t, 1) : along(0, t);
    if (t > 0) fillRoundRect(fx, fbox, track * 0.5f, fillTop, fillBottom);
    // Sits on the moving edge of the fill: a length of 200 at 0.25 gives -50, or 50 when reversed.
    const float pos = -len * 0.5f + len * (reversed ? 1 - t : t);
    Xform kx = xf;
    const SDL_FPoint kc = xf.apply(vertical ? Vec2{0, pos} : Vec2{pos, 0});
    kx.ox = kc.x;
    kx.oy = kc.y;
    const float knob = thick * 0.9f;
    fillEllipse(kx, {knob, knob}, dim, Color{0.86f * dim.r, 0.84f * dim.g, 0.8f * dim.b, alpha});
    ring(kx, {knob, knob}, knob * 0.1f, Color{0.85f, 0.62f, 0.15f, alpha});
}

void Renderer::Impl::drawToggle(const Toggle& t, const Xform& xf, Vec2 size, float alpha) {
    // A switch: a pill track with a round knob at the "on" or "off" end.
    const Vec2 box{std::fabs(size.x), std::fabs(size.y)};
    // The switch keeps its proportions inside any area and is centred in it. A 100 by 40 object
    // gives a pill of 72 by 40; a 40 by 40 one is limited by its width and gives 39.6 by 22.
    const float h = std::min(box.y, box.x * 0.55f);
    const float w = std::min(box.x, h * 1.8f);
    const Color onTop{1.0f, 0.84f, 0.35f, alpha}, onBottom{0.85f, 0.58f, 0.12f, alpha};
    const Color off{0.25f, 0.22f, 0.32f, alpha};
    if (t.isOn()) fillRoundRect(xf, {w, h}, h * 0.5f, onTop, onBottom);
    else fillRoundRect(xf, {w, h}, h * 0.5f, off, off);
    Xform kx = xf;
    // The knob's centre lands on the centre of the pill's round end: 16 units either side for a
    // pill of 72 by 40.
    const SDL_FPoint c = xf.apply({(t.isOn() ? 1.0f : -1.0f) * (w - h) * 0.5f, 0});
    kx.ox = c.x;
    kx.oy = c.y;
    const Color knob = t.interactable ? Color{1, 1, 1, alpha} : Color{0.65f, 0.65f, 0.65f, alpha};
    fillEllipse(kx, {h * 0.82f, h * 0.82f}, knob, Color{0.88f * knob.r, 0.88f * knob.g, 0.88f * knob.b, alpha});
}

void Renderer::Impl::drawPolyline(const Polyline& p, const Xform& xf, float alpha) {
    if (p.points.size() < 2) return;
    const SDL_Color c = render::toSdl(p.color, alpha);
    if (c.a == 0) return;
    // Half the width times the mean of the two axis scales, hence the quarter. Width 4 at scale 2
    // gives 4 pixels each side; the floor keeps thin lines at least 1.5 pixels wide.
    const float hw = std::max(0.75f, p.width * (xf.scaleX() + xf.scaleY()) * 0.25f);
    verts.clear();
    indices.clear();
    auto vert = [&](float x, float y) {
        verts.push_back(SDL_Vertex{{x, y}, c, {0, 0}});
        return static_cast<int>(verts.size() - 1);
    };
    for (size_t i = 0; i + 1 < p.points.size(); ++i) {
        const SDL_FPoint a = xf.apply(p.points[i]);
        const SDL_FPoint b = xf.apply(p.points[i + 1]);
        float dx = b.x - a.x, dy = b.y - a.y;
        const float len = std::sqrt(dx * dx + dy * dy);
        // A repeated point has no direction, and dividing by its length would put invalid
        // coordinates into the batch.
        if (len < 1e-4f) continue;
        dx /= len;
        dy /= len;
        const float nx = -dy * hw, ny = dx * hw;
        const int v0 = vert(a.x + nx, a.y + ny), v1 = vert(b.x + nx, b.y + ny);
        const int v2 = vert(b.x - nx, b.y - ny), v3 = vert(a.x - nx, a.y - ny);
        indices.insert(indices.end(), {v0, v1, v2, v0, v2, v3});
    }
    // Round joins keep corners closed where two segments meet at an angle.
    if (hw >= 1.5f) {
        // Interior points only, so the line's two ends stay cut square. Each join is a centre
        // followed by 11 rim points, the last repeating the first; at step k the newest rim point
        // has index centre + k + 1, and the triangle ties it to the one before.
        constexpr int kJoin = 10;
        for (size_t i = 1; i + 1 < p.points.size(); ++i) {
            const SDL_FPoint a = xf.apply(p.points[i]);
            const int centre = vert(a.x, a.y);
            for (int k = 0; k <= kJoin; ++k) {
                const float ang = static_cast<float>(k) * 6.2831853f / kJoin;
                vert(a.x + std::cos(ang) * hw, a.y + std::sin(ang) * hw);
                if (k > 0) indices.insert(indices.end(), {centre, centre + k, centre + k + 1});
            }
        }
    }
    flush();
}

}  // namespace platform
