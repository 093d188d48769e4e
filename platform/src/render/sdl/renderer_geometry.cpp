// Geometry: rounded rectangles, ellipses and rings as triangle fans, bands and cached corners.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "render/sdl/renderer_impl.h"

namespace platform {

using render::Xform;

namespace {

// A vertical gradient from `top` at output row `yTop` to `bottom` at `yBottom`, cut into flat
// bands over rows [y0, y1): one band per step of the 8-bit colour, as smooth as the output can
// show. Rectangles and corners beside each other share the bands, so a gradient runs on
// without a step.
template <typename DrawBand>
void gradientBands(int y0, int y1, float yTop, float yBottom, Color top, Color bottom, DrawBand band) {
    auto colourAt = [&](float y) {
        // A range without height takes `top` throughout, which also avoids a division by zero.
        const float t = yBottom > yTop ? std::clamp((y - yTop) / (yBottom - yTop), 0.0f, 1.0f) : 0.0f;
        return render::toSdl(render::mix(top, bottom, t));
    };
    const SDL_Color a = colourAt(static_cast<float>(y0)), b = colourAt(static_cast<float>(y1));
    // The channel that changes most decides the count: red going from 200 to 210 over 100 rows
    // gives 10 bands of 10 rows. A flat colour gives 0 steps, raised to a single band.
    const int steps = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
    // Needs y1 > y0, since a clamp whose upper bound is below its lower one is undefined; both
    // callers return early on an empty range.
    const int bands = std::clamp(steps, 1, y1 - y0);
    for (int i = 0; i < bands; ++i) {
        // Computing both edges from the index makes each band start where the previous one ended,
        // with the rounding spread out: 10 rows in 3 bands become 0-3, 3-6 and 6-10.
        const int ya = y0 + (y1 - y0) * i / bands, yb = y0 + (y1 - y0) * (i + 1) / bands;
        if (yb > ya) band(ya, yb, colourAt((static_cast<float>(ya) + static_cast<float>(yb)) * 0.5f));
    }
}

}  // namespace

// ---------------------------------------------------------------- geometry

int Renderer::Impl::cornerSegments(float radiusOutPx) const {
    // Takes the radius in output pixels, so detail follows the size on screen: 30 pixels give 12
    // segments, and the limit of 14 is reached at 36.
    return std::clamp(static_cast<int>(radiusOutPx / 3.0f) + 2, 2, 14);
}

int Renderer::Impl::circleSegments(float perimeterOutPx) const {
    // About one segment per 5 pixels of outline: 300 pixels give 60, and the upper limit is
    // reached at 600.
    return std::clamp(static_cast<int>(perimeterOutPx / 5.0f), 16, 120);
}

// Walks the corners counter-clockwise in local space, y up, starting at the right end of the top
// right arc. The result has 4 * (perCorner + 1) points, or 4 when perCorner is 0; the straight
// sides are simply the gaps between one arc's last point and the next one's first. Neither half
// size may be negative, as the radius is clamped against them.
void Renderer::Impl::roundRectPoints(Vec2 half, float radius, int perCorner, std::vector<Vec2>& out) const {
    out.clear();
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    const Vec2 centres[4] = {
        {half.x - r, half.y - r}, {-half.x + r, half.y - r}, {-half.x + r, -half.y + r}, {half.x - r, -half.y + r}};
    for (int q = 0; q < 4; ++q) {
        if (perCorner <= 0) {
            // The arc's centre is the corner itself only when the radius is 0, which is when the
            // callers ask for no segments.
            out.push_back(centres[q]);
            continue;
        }
        for (int i = 0; i <= perCorner; ++i) {
            const float ang =
                (static_cast<float>(q) + static_cast<float>(i) / static_cast<float>(perCorner)) * 1.5707963f;
            out.push_back({centres[q].x + std::cos(ang) * r, centres[q].y + std::sin(ang) * r});
        }
    }
}

// The outline is closed without repeating its first point; `fan` and `band` wrap from the last
// index to 0 themselves.
void Renderer::Impl::ellipsePoints(Vec2 half, int segments, std::vector<Vec2>& out) const {
    out.clear();
    // From the top, so that a strip across it runs in horizontal chords.
    for (int i = 0; i < segments; ++i) {
        const float ang = 1.5707963f + static_cast<float>(i) * 6.2831853f / static_cast<float>(segments);
        out.push_back({std::cos(ang) * half.x, std::sin(ang) * half.y});
    }
}

namespace {

// Outward normals of a closed outline in output space, one per point.
void outwardNormals(const std::vector<SDL_FPoint>& p, std::vector<Vec2>& n) {
    n.clear();
    const size_t count = p.size();
    // Twice the signed area of the outline; its sign gives the winding. A mirrored map reverses
    // the winding, and without this sign the normals would then point inward.
    float area = 0;
    for (size_t i = 0; i < count; ++i) {
        const SDL_FPoint& a = p[i];
        const SDL_FPoint& b = p[(i + 1) % count];
        area += a.x * b.y - b.x * a.y;
    }
    const float sign = area >= 0 ? 1.0f : -1.0f;
    for (size_t i = 0; i < count; ++i) {
        const SDL_FPoint& prev = p[(i + count - 1) % count];
        const SDL_FPoint& next = p[(i + 1) % count];
        // The direction between the two neighbours stands for the tangent at the point, so a
        // corner's normal lies between those of its sides.
        float tx = next.x - prev.x, ty = next.y - prev.y;
        const float len = std::sqrt(tx * tx + ty * ty);
        // Neighbours coincide where an inner outline has shrunk to a point. A zero normal keeps
        // one entry per point, which the callers index by, and leaves the fringe there without
        // width.
        if (len < 1e-5f) {
            n.push_back({0, 0});
            continue;
        }
        tx /= len;
        ty /= len;
        n.push_back({ty * sign, -tx * sign});
    }
}

}  // namespace

// Fills a convex outline given in local units. It overwrites the shared scratch buffers, so `pts`
// may be `outer` or `inner` but not `outPts`, which is cleared before `pts` is read.
void Renderer::Impl::fan(const Xform& xf, const std::vector<Vec2>& pts, float halfH, Color top, Color bottom) {
    if (pts.size() < 3) return;
    auto colourAt = [&](float y) {
        // The gradient follows local y, from `top` at halfH to `bottom` at -halfH, so it turns
        // with a rotated shape.
        const float t = halfH > 0 ? std::clamp((halfH - y) / (2 * halfH), 0.0f, 1.0f) : 0.0f;
        return render::mix(top, bottom, t);
    };
    verts.clear();
    indices.clear();
    outPts.clear();
    // Vertex 0 is unused; it keeps the outline at indices 1..n as the fringe below expects.
    verts.push_back({xf.apply({0, 0}), render::toSdl(colourAt(0)), {0, 0}});
    for (Vec2 p : pts) {
        outPts.push_back(xf.apply(p));
        verts.push_back({outPts.back(), render::toSdl(colourAt(p.y)), {0, 0}});
    }
    const int n = static_cast<int>(pts.size());
    // A zig-zag strip across the polygon rather than a fan from its centre: the software
    // rasteriser walks each triangle's bounding box, and a fan's long slivers have large ones.
    for (int a = 0, b = n - 1;;) {
        if (a + 1 >= b) break;
        indices.insert(indices.end(), {1 + a, 1 + a + 1, 1 + b});
        ++a;
        if (a + 1 >= b) break;
        indices.insert(indices.end(), {1 + a, 1 + b - 1, 1 + b});
        --b;
    }
    // A one-pixel fringe fading to transparent stands in for antialiasing.
    outwardNormals(outPts, nOut);
    const int base = static_cast<int>(verts.size());
    for (int i = 0; i < n; ++i) {
        // The fringe keeps the edge's colour and drops only the alpha; a fade to transparent black
        // would darken the rim.
        SDL_Color c = verts[1 + static_cast<size_t>(i)].color;
        c.a = 0;
        const auto& nn = nOut[static_cast<size_t>(i)];
        verts.push_back(
            {{outPts[static_cast<size_t>(i)].x + nn.x, outPts[static_cast<size_t>(i)].y + nn.y}, c, {0, 0}});
    }
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        indices.insert(indices.end(), {1 + i, base + i, base + j, 1 + i, base + j, 1 + j});
    }
    flush();
}

// Joins out[i] to in[i], so both outlines must start at the same place and run the same way with
// the same number of points.
void Renderer::Impl::band(const Xform& xf, const std::vector<Vec2>& out, const std::vector<Vec2>& in, Color col) {
    const size_t count = std::min(out.size(), in.size());
    if (count < 3) return;
    const SDL_Color c = render::toSdl(col);
    SDL_Color clear = c;
    clear.a = 0;
    verts.clear();
    indices.clear();
    const int n = static_cast<int>(count);
    // Vertices: outer ring, inner ring, outer fringe, inner fringe.
    outPts.clear();
    for (size_t i = 0; i < count; ++i) outPts.push_back(xf.apply(out[i]));
    outwardNormals(outPts, nOut);
    inPts.clear();
    for (size_t i = 0; i < count; ++i) inPts.push_back(xf.apply(in[i]));
    outwardNormals(inPts, nIn);
    // The indices below rely on this order of four blocks of n vertices: with n = 16 the inner
    // ring starts at 16, the outer fringe at 32 and the inner fringe at 48.
    for (size_t i = 0; i < count; ++i) verts.push_back({outPts[i], c, {0, 0}});
    for (size_t i = 0; i < count; ++i) verts.push_back({inPts[i], c, {0, 0}});
    for (size_t i = 0; i < count; ++i)
        verts.push_back({{outPts[i].x + nOut[i].x, outPts[i].y + nOut[i].y}, clear, {0, 0}});
    // Subtracted because the normals of the inner outline point into the band, while its fringe
    // has to fade towards the hole.
    for (size_t i = 0; i < count; ++i) verts.push_back({{inPts[i].x - nIn[i].x, inPts[i].y - nIn[i].y}, clear, {0, 0}});
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        indices.insert(indices.end(), {i, n + i, n + j, i, n + j, j});                          // the band
        indices.insert(indices.end(), {2 * n + i, i, j, 2 * n + i, j, 2 * n + j});              // outer fringe
        indices.insert(indices.end(), {n + i, 3 * n + i, 3 * n + j, n + i, 3 * n + j, n + j});  // inner fringe
    }
    flush();
}

void Renderer::Impl::fillRoundRect(const Xform& xf, Vec2 size, float radius, Color top, Color bottom) {
    const Vec2 half = size * 0.5f;
    if (half.x <= 0 || half.y <= 0) return;
    if (xf.axisAligned()) {
        fillRoundRectAligned(xf, size, radius, top, bottom);
        return;
    }
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    // Segments are counted from the radius as it appears in the output, by the smaller axis scale;
    // a radius of 0 asks for plain corners of one point each.
    const int n = r > 0 ? cornerSegments(r * std::min(xf.scaleX(), xf.scaleY())) : 0;
    roundRectPoints(half, r, n, outer);
    fan(xf, outer, half.y, top, bottom);
}

// Fills the half-open pixel area from (x0, y0) to (x1, y1). yTop and yBottom span the gradient of
// the whole shape and may reach beyond this rectangle, which is then coloured as its slice of it.
void Renderer::Impl::fillBands(int x0, int y0, int x1, int y1, float yTop, float yBottom, Color top, Color bottom) {
    if (x1 <= x0 || y1 <= y0) return;
    gradientBands(y0, y1, yTop, yBottom, top, bottom, [&](int ya, int yb, SDL_Color c) {
        if (c.a == 0) return;
        // At full alpha blending would give the same pixels, so the plain overwrite is used.
        SDL_SetRenderDrawBlendMode(sdl, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
        const SDL_Rect r{x0, ya, x1 - x0, yb - ya};
        SDL_RenderFillRect(sdl, &r);
    });
    // The frame runs in blend mode and other drawing, such as the carets, sets only a colour;
    // leaving the overwrite mode on would make their fades opaque.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
}

void Renderer::Impl::fillRoundRectAligned(const Xform& xf, Vec2 size, float radius, Color top, Color bottom) {
    const Vec2 half = size * 0.5f;
    // Two opposite corners describe the whole rectangle only because the map is axis-aligned.
    // Either may come out on the left or on top when the map mirrors, hence the min and max below.
    const SDL_FPoint p0 = xf.apply({-half.x, half.y}), p1 = xf.apply({half.x, -half.y});
    const float fx0 = std::min(p0.x, p1.x), fx1 = std::max(p0.x, p1.x);
    const float fy0 = std::min(p0.y, p1.y), fy1 = std::max(p0.y, p1.y);
    // Edges on whole pixels, so that the rectangles and the corner fans meet without seams.
    const int L = static_cast<int>(std::lround(fx0)), R = static_cast<int>(std::lround(fx1));
    const int T = static_cast<int>(std::lround(fy0)), B = static_cast<int>(std::lround(fy1));
    if (R <= L || B <= T) return;
    // The local top is the output top unless the map turns the shape upside down.
    if (xf.d > 0) std::swap(top, bottom);
    // The smaller axis scale applies to both directions, so corners stay circular in the output
    // even under an uneven scale.
    const float rOut = std::clamp(radius, 0.0f, std::min(half.x, half.y)) * std::min(std::fabs(xf.a), std::fabs(xf.d));
    // Whole-number halves stop opposite corners from overlapping: a shape 21 pixels wide allows a
    // radius of 10 and keeps one column between them.
    const int r = std::min({static_cast<int>(std::lround(rOut)), (R - L) / 2, (B - T) / 2});
    // The middle spans the full width and the two strips further down fit between the corners. No
    // pixel is covered twice, which would show as a darker or denser patch in a translucent fill.
    // With a radius of 0 this call covers the whole shape.
    fillBands(L, T + r, R, B - r, fy0, fy1, top, bottom);
    if (r <= 0) return;
    fillBands(L + r, T, R - r, T + r, fy0, fy1, top, bottom);
    fillBands(L + r, B - r, R - r, B, fy0, fy1, top, bottom);

    // Corners are numbered clockwise from the output's top left, unlike the order in
    // `roundRectPoints`.
    blitCorner(0, L, T, r, fy0, fy1, top, bottom);
    blitCorner(1, R - r, T, r, fy0, fy1, top, bottom);
    blitCorner(2, R - r, B - r, r, fy0, fy1, top, bottom);
    blitCorner(3, L, B - r, r, fy0, fy1, top, bottom);
}

// All four corners of a radius are built on its first use and kept until `clearAll`; `sweep` does
// not drop them. The entry exists even if a surface or texture failed, so a failure stays null and
// is not tried again every frame.
SDL_Texture* Renderer::Impl::cornerTexture(int r, int corner) {
    auto [it, fresh] = corners.try_emplace(r);
    if (fresh) {
        it->second.fill(nullptr);
        for (int q = 0; q < 4; ++q) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, r, r, 32, SDL_PIXELFORMAT_ARGB8888);
            if (!s) continue;
            // The disc's centre is the square's inner corner.
            const float ox = (q == 0 || q == 3) ? static_cast<float>(r) : 0.0f;
            const float oy = (q == 0 || q == 1) ? static_cast<float>(r) : 0.0f;
            for (int y = 0; y < r; ++y) {
                // The pitch is in bytes and may be larger than the row's pixels, so rows are
                // stepped in bytes before the cast.
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
                for (int x = 0; x < r; ++x) {
                    // Measured from the pixel's centre. For radius 10 and the top left corner,
                    // pixel (0, 0) is about 13.4 from the disc's centre and gets 0, pixel (9, 9)
                    // is about 0.7 away and gets 1, and pixels near the arc get a fraction, which
                    // smooths the edge.
                    const float dx = static_cast<float>(x) + 0.5f - ox, dy = static_cast<float>(y) + 0.5f - oy;
                    const float cover =
                        std::clamp(static_cast<float>(r) - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
                    // White with the coverage as alpha, so that one texture serves every colour
                    // through the colour and alpha modulation in `blitCorner`.
                    row[x] = (static_cast<Uint32>(cover * 255.0f + 0.5f) << 24) | 0x00ffffffu;
                }
            }
            // `makeTexture` frees the surface whether or not it succeeds.
            it->second[static_cast<size_t>(q)] = makeTexture(s);
        }
    }
    return it->second[static_cast<size_t>(corner)];
}

void Renderer::Impl::blitCorner(int corner, int x, int y, int r, float yTop, float yBottom, Color top, Color bottom) {
    if (r <= 0) return;
    SDL_Texture* tex = cornerTexture(r, corner);
    if (!tex) return;
    gradientBands(y, y + r, yTop, yBottom, top, bottom, [&](int ya, int yb, SDL_Color c) {
        // The modulation stays on the cached texture, so every band sets both parts again rather
        // than inheriting those of the last shape drawn.
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        // The same rows are taken from the texture as are drawn, at the same size, so the bands
        // together rebuild the corner without scaling.
        const SDL_Rect src{0, ya - y, r, yb - ya};
        const SDL_Rect dst{x, ya, r, yb - ya};
        SDL_RenderCopy(sdl, tex, &src, &dst);
    });
}

void Renderer::Impl::strokeRoundRect(const Xform& xf, Vec2 size, float radius, float width, Color c) {
    const Vec2 half = size * 0.5f;
    if (half.x <= 0 || half.y <= 0 || width <= 0) return;
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    const int n = r > 0 ? cornerSegments(r * std::min(xf.scaleX(), xf.scaleY())) : 0;
    // The stroke lies inside the shape's edge. At the limit of half the shorter side the inner
    // outline collapses and the band covers the whole shape.
    const float w = std::min(width, std::min(half.x, half.y));
    roundRectPoints(half, r, n, outer);
    // The inner outline keeps the point count of the outer one so that the band pairs up,
    // even where its own corners have shrunk to points.
    roundRectPoints({half.x - w, half.y - w}, std::max(0.0f, r - w), n, inner);
    band(xf, outer, inner, c);
}

void Renderer::Impl::fillEllipse(const Xform& xf, Vec2 size, Color top, Color bottom) {
    const Vec2 half = size * 0.5f;
    if (half.x <= 0 || half.y <= 0) return;
    // An unrotated circle is a rounded square whose corners meet.
    if (xf.axisAligned() && std::fabs(size.x * std::fabs(xf.a) - size.y * std::fabs(xf.d)) < 1.0f) {
        // Circles thus share the cached corners of rounded rectangles. Sides that differ by less
        // than a pixel in the output count as equal.
        fillRoundRectAligned(xf, size, std::min(half.x, half.y), top, bottom);
        return;
    }
    // Pi times the sum of the half axes approximates the perimeter: half axes of 30 and 20 pixels
    // give about 157, hence 31 segments.
    const float per = 3.14159f * (half.x * xf.scaleX() + half.y * xf.scaleY());
    ellipsePoints(half, circleSegments(per), outer);
    fan(xf, outer, half.y, top, bottom);
}

void Renderer::Impl::ring(const Xform& xf, Vec2 size, float width, Color c) {
    const Vec2 half = size * 0.5f;
    if (half.x <= 0 || half.y <= 0 || width <= 0) return;
    const float w = std::min(width, std::min(half.x, half.y));
    const float per = 3.14159f * (half.x * xf.scaleX() + half.y * xf.scaleY());
    const int n = circleSegments(per);
    ellipsePoints(half, n, outer);
    // The same segment count as the outer ellipse gives `band` its matching pairs. Both half axes
    // lose the same width, so the thickness is exact at the ends of the axes.
    ellipsePoints({half.x - w, half.y - w}, n, inner);
    band(xf, outer, inner, c);
}

// Sends the collected triangles, already in output pixels, in one untextured call. Clearing keeps
// the vectors' capacity, so a steady frame does not allocate for them.
void Renderer::Impl::flush() {
    if (verts.empty() || indices.empty()) return;
    SDL_RenderGeometry(sdl, nullptr, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
    verts.clear();
    indices.clear();
}

}  // namespace platform
