#pragma once
// Inside the SDL renderer: the caches, the transform from an object's local space to output
// pixels, and the drawing primitives that the scene walk and the advertisement overlay share.

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/math.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace platform {

class GameObject;
class SimulatedAds;
struct Screen;

namespace render {

/// An affine map from an object's local space (its units, y up) to output pixels (y down).
struct Xform {
    float ox = 0, oy = 0;              ///< output position of the local origin
    float a = 1, b = 0, c = 0, d = 1;  ///< out = o + [a b; c d] * local
    SDL_FPoint apply(Vec2 p) const { return {ox + a * p.x + b * p.y, oy + c * p.x + d * p.y}; }
    /// Output pixels per local unit along the local x and y axes.
    float scaleX() const { return std::sqrt(a * a + c * c); }
    float scaleY() const { return std::sqrt(b * b + d * d); }
    /// True when the map mirrors (a negative scale on one axis). Output y points down, so an
    /// unmirrored map has a negative determinant.
    bool mirrored() const { return a * d - b * c > 0; }
    /// True when the map neither rotates nor shears, so that rectangles stay rectangles.
    bool axisAligned() const { return std::fabs(b) < 1e-4f * std::fabs(d) && std::fabs(c) < 1e-4f * std::fabs(a); }
    /// How to blit a texture along this map: the clockwise screen angle in degrees (what
    /// SDL_RenderCopyEx wants) and whether to flip it horizontally first.
    void orientation(double& angleDegrees, bool& flip) const;
};

/// An unrotated map for a local space centred on `world` in which one local unit is
/// `localUnitsInWorld` world units (0.01 = logical pixels; overlays lay out that way).
Xform screenXform(const Letterbox& lb, Vec2 world, float localUnitsInWorld);
/// The map of an object's local space.
Xform objectXform(const Letterbox& lb, const GameObject& o);

struct HashString {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

/// A sprite's picture at exactly the size it is drawn, so that drawing it is a plain copy.
struct SizedTexture {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    uint64_t lastUsed = 0;
};

/// A size asked for that has no texture yet: made once the same size is asked for again on
/// the next frame (so a size that changes every frame, an animation, makes none).
struct PendingSize {
    int w = 0, h = 0;
    uint64_t frame = 0;
};

struct SpriteEntry {
    SDL_Texture* tex = nullptr;     ///< the base picture, drawn scaled while no sized one fits
    SDL_Surface* master = nullptr;  ///< decoded picture of PNG and emoji art (SVG is read again)
    std::vector<SizedTexture> sized;
    PendingSize pending[4];
    uint64_t firstFrame = 0;    ///< the frame it was loaded in
    int texW = 0, texH = 0;     ///< pixels of the base texture
    float aspect = 1;           ///< width / height of the art
    Vec2 nativeSize{100, 100};  ///< logical pixels the art asks for (SVG or PNG size)
    bool svg = false;
    bool missing = false;
    std::string path;
    uint64_t lastUsed = 0;
};

/// The cached picture of one label, owned by whatever shows it (a Text, an input field, an
/// overlay line), found by that owner's address.
struct TextSlot {
    std::string text;
    FontStyle style = FontStyle::Regular;
    TextAlign align = TextAlign::Center;
    float wrapEm = 0;   ///< wrap width divided by the font size (0 = no wrap)
    int renderPx = 0;   ///< font size the texture was rendered at, output pixels
    int unsettled = 0;  ///< frames drawn at a size other than the rendered one
    SDL_Texture* tex = nullptr;
    int texW = 0, texH = 0;
    SDL_FRect lastRect{0, 0, 0, 0};  ///< where it was drawn last, output pixels
    uint64_t lastUsed = 0;
    // The text's size per pixel of font size, measured once for each text that must fit its
    // box: the widest line's width and the line height.
    std::string measured;
    FontStyle measuredStyle = FontStyle::Regular;
    float emWidth = 0, emHeight = 0;
    int lines = 1;  ///< lines broken by newlines
};

/// A label drawn through `Impl::drawString`.
struct TextRun {
    std::string_view text;
    float fontPx = 32;  ///< output pixels
    FontStyle style = FontStyle::Regular;
    TextAlign align = TextAlign::Center;
    float wrapPx = 0;  ///< 0 = no wrapping (newlines still break)
    Color color{};
};

/// The box a scaled label must stay inside and the size it may shrink to (output pixels;
/// 0 = no limit that way).
struct TextFit {
    float width = 0, height = 0;
    float floorPx = 0;
};

}  // namespace render

struct Renderer::Impl {
    explicit Impl(SDL_Renderer* r, Log* l);
    ~Impl();

    SDL_Renderer* sdl = nullptr;
    Log* log = nullptr;
    Letterbox lb;
    RenderStats stats;
    uint64_t frame = 0;
    uint32_t sceneSerial = 0;
    double clockSeconds = 0;  ///< real time of the frame being drawn (carets, overlay)
    float textScale = 1;      ///< the screen's label scale for this frame

    TTF_Font* fonts[2] = {nullptr, nullptr};
    TTF_Font* emojiFont = nullptr;
    TTF_Font* fallbackFont = nullptr;  ///< for scripts the main fonts lack (Japanese)
    /// The font that draws most of `text`: the style's own, or the fallback when it covers
    /// more; characters neither has are counted in the stats and reported once.
    TTF_Font* fontFor(std::string_view text, FontStyle style);
    bool fontsTried = false;
    std::string assetsDir;

    std::unordered_map<std::string, render::SpriteEntry, render::HashString, std::equal_to<>> sprites;
    std::unordered_map<const void*, render::TextSlot> texts;
    std::unordered_set<std::string> warned;
    /// Antialiased quarter discs by radius in pixels, one per corner (top-left, top-right,
    /// bottom-right, bottom-left): rounded corners are copies of these, tinted.
    std::unordered_map<int, std::array<SDL_Texture*, 4>> corners;

    // Scratch buffers, kept between frames so that a steady frame allocates nothing.
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    std::vector<Vec2> outer, inner;
    std::vector<SDL_FPoint> outPts, inPts;
    std::vector<Vec2> nOut, nIn;
    std::vector<GameObject*> roots;               ///< the scene's roots sorted for drawing
    std::vector<std::vector<GameObject*>> order;  ///< per depth: children sorted for drawing
    struct Piece {
        const Component* c;
        int kind;
        int sortingOrder;
    };
    std::vector<std::vector<Piece>> pieces;  ///< per depth: an object's drawables
    /// A focused field's caret, drawn after the scene (it follows the label drawn this frame)
    /// with the fade and the clip its field had in the walk.
    struct Caret {
        const InputField* field;
        float alpha;
        SDL_Rect clip;
    };
    std::vector<Caret> carets;
    std::vector<SDL_Rect> clips;

    // Frame.
    void fitTo(const Engine& engine);
    void drawScene(Scene& scene);
    void drawObject(GameObject& o, float alpha, bool canvas, int depth);
    void drawPiece(GameObject& o, const Piece& p, const render::Xform& xf, float alpha, bool canvas);
    void drawCarets();
    void sweep();

    // Elements.
    void drawShape(const Shape& s, const render::Xform& xf, Vec2 size, float alpha);
    void drawSprite(const SpriteRenderer& s, const render::Xform& xf, Vec2 size, float alpha, bool canvas, float fill);
    void drawSlider(const Slider& s, const render::Xform& xf, Vec2 size, float alpha);
    void drawToggle(const Toggle& t, const render::Xform& xf, Vec2 size, float alpha);
    void drawPolyline(const Polyline& p, const render::Xform& xf, float alpha);

    // Primitives (local units through `xf`).
    void fillRoundRect(const render::Xform& xf, Vec2 size, float radius, Color top, Color bottom);
    /// The same for an unrotated map: rectangles filled directly (in colour bands for a
    /// gradient) and only the corners as triangles, which the software renderer draws far
    /// faster than one large polygon.
    void fillRoundRectAligned(const render::Xform& xf, Vec2 size, float radius, Color top, Color bottom);
    void fillBands(int x0, int y0, int x1, int y1, float yTop, float yBottom, Color top, Color bottom);
    SDL_Texture* cornerTexture(int radius, int corner);
    /// Copies corner `corner` of radius `r` to (x, y), tinted by the gradient in bands.
    void blitCorner(int corner, int x, int y, int r, float yTop, float yBottom, Color top, Color bottom);
    void strokeRoundRect(const render::Xform& xf, Vec2 size, float radius, float width, Color c);
    void fillEllipse(const render::Xform& xf, Vec2 size, Color top, Color bottom);
    void ring(const render::Xform& xf, Vec2 size, float width, Color c);
    /// Draws a label centred at local (x, 0) adjusted by alignment within `size`; returns the
    /// output rectangle drawn (empty when nothing was).
    SDL_FRect drawString(const void* key, const render::TextRun& run, const render::Xform& xf, Vec2 size, float alpha);
    /// The largest size up to `run.fontPx` at which the text stays inside `fit`, or `fit.floorPx`.
    float fittedPx(const void* key, const render::TextRun& run, const render::TextFit& fit);
    /// Draws a named sprite into the local box `size` (fit when `preserveAspect`).
    void blitSprite(std::string_view name, const render::Xform& xf, Vec2 size, Color tint, bool preserveAspect,
                    bool flipX, float fill, bool canvas);

    // Caches.
    render::SpriteEntry* sprite(std::string_view name, int wantPx);
    /// The entry's picture at exactly `w` x `h` pixels, or null while that size is not settled.
    SDL_Texture* sizedTexture(render::SpriteEntry& e, int w, int h);
    void freeSprite(render::SpriteEntry& e);
    render::TextSlot* text(const void* key, const render::TextRun& run);
    void loadFonts();
    SDL_Texture* makeTexture(SDL_Surface* s);
    void warnOnce(const std::string& key, const std::string& line);
    void clearAll();

    // Geometry helpers.
    void roundRectPoints(Vec2 half, float radius, int perCorner, std::vector<Vec2>& out) const;
    void ellipsePoints(Vec2 half, int segments, std::vector<Vec2>& out) const;
    int cornerSegments(float radiusOutPx) const;
    int circleSegments(float perimeterOutPx) const;
    /// A filled convex polygon with a soft one-pixel edge; colours by local height.
    void fan(const render::Xform& xf, const std::vector<Vec2>& pts, float halfH, Color top, Color bottom);
    /// The band between two closed outlines of equal point count, soft on both edges.
    void band(const render::Xform& xf, const std::vector<Vec2>& out, const std::vector<Vec2>& in, Color c);
    void flush();

    // The simulated advertisement overlay (overlay.cpp).
    void drawOverlay(const SimulatedAds& ads, const Screen& screen);
    /// The simulated provider's banner along the bottom edge of the screen.
    void drawBanner(const Screen& screen);
    int overlayCount = -1;         ///< the countdown number shown
    std::string overlayCountText;  ///< ...and its text, formatted when it changes
};

namespace render {

/// The overlay's close button in world units (the renderer draws it there, input hits it).
Rect overlayCloseButton(const Screen& screen);

/// SDL colour from a runtime colour with an extra alpha factor.
inline SDL_Color toSdl(Color c, float alpha = 1) {
    auto ch = [](float v) {
        v = v < 0 ? 0 : (v > 1 ? 1 : v);
        return static_cast<Uint8>(v * 255.0f + 0.5f);
    };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a * alpha)};
}

inline Color mix(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

}  // namespace render
}  // namespace platform
