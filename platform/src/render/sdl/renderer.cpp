// Drawing a scene with SDL2: the walk in draw order, the element kinds of ui.h, and the
// texture caches that keep a steady frame free of texture creation and text rendering.
//
// Sections: letterbox and transforms, construction, the frame, elements, labels, sprites,
// geometry.

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "render/sdl/renderer_impl.h"

#ifndef CASINO_ASSETS_DIR
#define CASINO_ASSETS_DIR "assets"
#endif

namespace platform {

namespace {

constexpr const char* kFontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kFontEmoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
// DejaVu has no kana or kanji; labels in Japanese are drawn in VL Gothic (fonts-vlgothic).
constexpr const char* kFontFallback = "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf";
// The emoji font is a bitmap font with one strike; other sizes do not open.
constexpr int kEmojiStrike = 109;
constexpr const char* kEmojiPrefix = "emoji:";

constexpr Color kBackground{0.035f, 0.03f, 0.06f, 1};

// How long unused textures stay cached, in frames.
constexpr uint64_t kTextKeepFrames = 120;
constexpr uint64_t kSpriteKeepFrames = 1800;
constexpr uint64_t kSweepEvery = 300;

// A canvas root is scaled by 0.01 so that its children lay out in logical pixels; labels
// under it give their font size in those pixels, labels elsewhere in hundredths of a unit.
bool isCanvasScale(Vec2 s) { return std::fabs(s.x - 0.01f) < 1e-5f && std::fabs(s.y - 0.01f) < 1e-5f; }

bool underCanvas(const GameObject& o) {
    for (const GameObject* g = &o; g; g = g->parent())
        if (isCanvasScale(g->localScale)) return true;
    return false;
}

// The one place the canvas rule turns a label's font size into output pixels (`xf` is the
// map of the label's object); the caret of a field sizes itself by it too.
float labelPx(const Text& t, const render::Xform& xf, bool canvas) {
    return t.fontSize() * xf.scaleY() * (canvas ? 1.0f : 0.01f);
}

// Labels are rasterised at most this large (output pixels); larger ones are drawn scaled up.
constexpr int kMaxFontPx = 480;

// A vertical gradient from `top` at output row `yTop` to `bottom` at `yBottom`, cut into flat
// bands over rows [y0, y1): one band per step of the 8-bit colour, as smooth as the output can
// show. Rectangles and corners beside each other share the bands, so a gradient runs on
// without a step.
template <typename DrawBand>
void gradientBands(int y0, int y1, float yTop, float yBottom, Color top, Color bottom, DrawBand band) {
    auto colourAt = [&](float y) {
        const float t = yBottom > yTop ? std::clamp((y - yTop) / (yBottom - yTop), 0.0f, 1.0f) : 0.0f;
        return render::toSdl(render::mix(top, bottom, t));
    };
    const SDL_Color a = colourAt(static_cast<float>(y0)), b = colourAt(static_cast<float>(y1));
    const int steps = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
    const int bands = std::clamp(steps, 1, y1 - y0);
    for (int i = 0; i < bands; ++i) {
        const int ya = y0 + (y1 - y0) * i / bands, yb = y0 + (y1 - y0) * (i + 1) / bands;
        if (yb > ya) band(ya, yb, colourAt((static_cast<float>(ya) + static_cast<float>(yb)) * 0.5f));
    }
}

enum Kind { kShape, kSprite, kSlider, kToggle, kPolyline, kText, kField };

// SVG art is rasterised at one of these sizes (longest side), the smallest that covers the
// size drawn, so that a scale animation re-rasterises only a few times.
int svgBucket(float px) {
    static constexpr int kBuckets[] = {32, 48, 64, 96, 128, 192, 256, 384, 512, 768, 1024, 1536, 2048};
    for (int b : kBuckets)
        if (px <= static_cast<float>(b)) return b;
    return 2048;
}

}  // namespace

// ---------------------------------------------------------------- letterbox and transforms

Letterbox Letterbox::fit(int logicalW, int logicalH, int outputW, int outputH) {
    Letterbox lb;
    lb.logicalWidth = logicalW > 0 ? logicalW : 1;
    lb.logicalHeight = logicalH > 0 ? logicalH : 1;
    lb.outputWidth = outputW;
    lb.outputHeight = outputH;
    const float sx = static_cast<float>(outputW) / static_cast<float>(lb.logicalWidth);
    const float sy = static_cast<float>(outputH) / static_cast<float>(lb.logicalHeight);
    lb.scale = std::max(1e-4f, std::min(sx, sy));
    lb.offsetX = (static_cast<float>(outputW) - static_cast<float>(lb.logicalWidth) * lb.scale) * 0.5f;
    lb.offsetY = (static_cast<float>(outputH) - static_cast<float>(lb.logicalHeight) * lb.scale) * 0.5f;
    return lb;
}

Vec2 Letterbox::outputToWorld(float x, float y) const {
    const float lx = (x - offsetX) / scale;
    const float ly = (y - offsetY) / scale;
    return {(lx - static_cast<float>(logicalWidth) * 0.5f) / 100.0f,
            (static_cast<float>(logicalHeight) * 0.5f - ly) / 100.0f};
}

Vec2 Letterbox::worldToOutput(Vec2 w) const {
    const float lx = w.x * 100.0f + static_cast<float>(logicalWidth) * 0.5f;
    const float ly = static_cast<float>(logicalHeight) * 0.5f - w.y * 100.0f;
    return {offsetX + lx * scale, offsetY + ly * scale};
}

bool Letterbox::onScreen(float x, float y) const {
    return x >= offsetX && y >= offsetY && x < offsetX + static_cast<float>(logicalWidth) * scale &&
           y < offsetY + static_cast<float>(logicalHeight) * scale;
}

namespace render {

void Xform::orientation(double& angleDegrees, bool& flip) const {
    constexpr double kDeg = 180.0 / 3.14159265358979323846;
    flip = mirrored();
    // A mirrored map is a proper one after a horizontal flip: its x axis turned around.
    angleDegrees = flip ? std::atan2(-c, -a) * kDeg : std::atan2(c, a) * kDeg;
    if (std::fabs(angleDegrees) < 1e-3) angleDegrees = 0;
}

Xform screenXform(const Letterbox& lb, Vec2 world, float localUnitsInWorld) {
    const Vec2 o = lb.worldToOutput(world);
    const float k = localUnitsInWorld * 100.0f * lb.scale;
    return {o.x, o.y, k, 0, 0, -k};
}

Xform objectXform(const Letterbox& lb, const GameObject& obj) {
    const Vec2 o = obj.worldPosition();
    const Vec2 ex = obj.toWorld({1, 0}) - o;
    const Vec2 ey = obj.toWorld({0, 1}) - o;
    const Vec2 out = lb.worldToOutput(o);
    const float k = 100.0f * lb.scale;
    return {out.x, out.y, ex.x * k, ey.x * k, -ex.y * k, -ey.y * k};
}

}  // namespace render

using render::Xform;

// ---------------------------------------------------------------- construction

Renderer::Impl::Impl(SDL_Renderer* r, Log* l) : sdl(r), log(l) {
    if (const char* env = std::getenv("CASINO_ASSETS_DIR"); env && *env) assetsDir = env;
    else assetsDir = CASINO_ASSETS_DIR;
    // Deep enough for any scene here; deeper trees grow the buffers once.
    roots.reserve(64);
    order.resize(24);
    pieces.resize(24);
    for (auto& v : order) v.reserve(32);
    for (auto& v : pieces) v.reserve(8);
    verts.reserve(4096);
    indices.reserve(8192);
    outer.reserve(256);
    inner.reserve(256);
    outPts.reserve(256);
    inPts.reserve(256);
    nOut.reserve(256);
    nIn.reserve(256);
    clips.reserve(8);
    carets.reserve(4);
}

Renderer::Impl::~Impl() {
    clearAll();
    for (TTF_Font*& f : fonts)
        if (f) {
            TTF_CloseFont(f);
            f = nullptr;
        }
    if (emojiFont) TTF_CloseFont(emojiFont);
    if (fallbackFont) TTF_CloseFont(fallbackFont);
}

void Renderer::Impl::freeSprite(render::SpriteEntry& e) {
    if (e.tex) SDL_DestroyTexture(e.tex);
    if (e.master) SDL_FreeSurface(e.master);
    for (auto& s : e.sized)
        if (s.tex) SDL_DestroyTexture(s.tex);
    e.tex = nullptr;
    e.master = nullptr;
    e.sized.clear();
}

void Renderer::Impl::clearAll() {
    for (auto& [name, e] : sprites) freeSprite(e);
    sprites.clear();
    for (auto& [key, t] : texts)
        if (t.tex) SDL_DestroyTexture(t.tex);
    texts.clear();
    for (auto& [r, q] : corners)
        for (SDL_Texture* t : q)
            if (t) SDL_DestroyTexture(t);
    corners.clear();
}

void Renderer::Impl::warnOnce(const std::string& key, const std::string& line) {
    if (!warned.insert(key).second) return;
    if (log) log->warning(line);
    else SDL_Log("%s", line.c_str());
}

void Renderer::Impl::loadFonts() {
    if (fontsTried) return;
    fontsTried = true;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        warnOnce("ttf", std::string("Fonts: cannot start the font engine: ") + TTF_GetError());
        return;
    }
    fonts[0] = TTF_OpenFont(kFontRegular, 32);
    fonts[1] = TTF_OpenFont(kFontBold, 32);
    if (!fonts[0]) warnOnce("font0", std::string("Fonts: cannot open ") + kFontRegular + ": " + TTF_GetError());
    if (!fonts[1]) fonts[1] = fonts[0] ? TTF_OpenFont(kFontRegular, 32) : nullptr;
    emojiFont = TTF_OpenFont(kFontEmoji, kEmojiStrike);
    fallbackFont = TTF_OpenFont(kFontFallback, 32);
    if (!fallbackFont) warnOnce("fallback", std::string("Fonts: cannot open ") + kFontFallback + ": " + TTF_GetError());
    else TTF_SetFontHinting(fallbackFont, TTF_HINTING_LIGHT);
    if (!emojiFont) warnOnce("emoji", std::string("Fonts: cannot open ") + kFontEmoji + ": " + TTF_GetError());
    for (TTF_Font* f : fonts)
        if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
}

SDL_Texture* Renderer::Impl::makeTexture(SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(sdl, s);
    SDL_FreeSurface(s);
    if (!t) {
        warnOnce("texture", std::string("Renderer: cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    ++stats.texturesCreated;
    return t;
}

Renderer::Renderer(SDL_Renderer* sdl, Log* log) : impl_(std::make_unique<Impl>(sdl, log)) {}
Renderer::~Renderer() = default;

const Letterbox& Renderer::letterbox() const { return impl_->lb; }
const RenderStats& Renderer::stats() const { return impl_->stats; }
void Renderer::clearCaches() { impl_->clearAll(); }

const Letterbox& Renderer::fit(const Engine& engine) {
    impl_->fitTo(engine);
    return impl_->lb;
}

// ---------------------------------------------------------------- the frame

void Renderer::Impl::fitTo(const Engine& engine) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl, &w, &h) != 0 || w <= 0 || h <= 0) {
        w = engine.screen.logicalWidth();
        h = engine.screen.logicalHeight();
    }
    lb = Letterbox::fit(engine.screen.logicalWidth(), engine.screen.logicalHeight(), w, h);
}

void Renderer::draw(Engine& engine) {
    Impl& m = *impl_;
    m.clockSeconds = engine.time.realtimeSinceStartup;
    m.fitTo(engine);
    ++m.frame;
    ++m.stats.frames;
    m.stats.drawnObjects = 0;

    SDL_RenderSetClipRect(m.sdl, nullptr);
    SDL_SetRenderDrawBlendMode(m.sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m.sdl, 0, 0, 0, 255);
    SDL_RenderClear(m.sdl);

    const SDL_Rect screen{static_cast<int>(std::floor(m.lb.offsetX)), static_cast<int>(std::floor(m.lb.offsetY)),
                          static_cast<int>(std::ceil(static_cast<float>(m.lb.logicalWidth) * m.lb.scale)),
                          static_cast<int>(std::ceil(static_cast<float>(m.lb.logicalHeight) * m.lb.scale))};
    const SDL_Color bg = render::toSdl(kBackground);
    SDL_SetRenderDrawColor(m.sdl, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(m.sdl, &screen);
    SDL_SetRenderDrawBlendMode(m.sdl, SDL_BLENDMODE_BLEND);
    m.clips.clear();
    m.clips.push_back(screen);
    SDL_RenderSetClipRect(m.sdl, &screen);

    if (Scene* s = engine.scene()) {
        if (s->serial() != m.sceneSerial) {
            // Labels belong to their scene's components; a new scene has new owners.
            for (auto& [key, t] : m.texts)
                if (t.tex) SDL_DestroyTexture(t.tex);
            m.texts.clear();
            m.sceneSerial = s->serial();
        }
        m.drawScene(*s);
    }
    if (auto* ads = dynamic_cast<SimulatedAds*>(&engine.ads()); ads && ads->bannerShown()) m.drawBanner(engine.screen);
    if (auto* ads = dynamic_cast<SimulatedAds*>(&engine.ads()); ads && ads->overlay() != SimulatedAds::Overlay::None)
        m.drawOverlay(*ads, engine.screen);

    SDL_RenderSetClipRect(m.sdl, nullptr);
    if (m.frame % kSweepEvery == 0) m.sweep();
}

void Renderer::Impl::sweep() {
    for (auto it = texts.begin(); it != texts.end();) {
        if (it->second.lastUsed + kTextKeepFrames < frame) {
            if (it->second.tex) SDL_DestroyTexture(it->second.tex);
            it = texts.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = sprites.begin(); it != sprites.end();) {
        render::SpriteEntry& e = it->second;
        if (!e.missing && e.lastUsed + kSpriteKeepFrames < frame) {
            freeSprite(e);
            it = sprites.erase(it);
            continue;
        }
        // Sizes no longer drawn (a scene left, a layout changed).
        std::erase_if(e.sized, [&](const render::SizedTexture& t) {
            if (t.lastUsed + kTextKeepFrames >= frame) return false;
            SDL_DestroyTexture(t.tex);
            return true;
        });
        ++it;
    }
}

namespace {

// Stable insertion sorts: the lists are short, and std::stable_sort would allocate.
template <typename T, typename Less>
void insertionSort(std::vector<T>& v, Less less) {
    for (size_t i = 1; i < v.size(); ++i) {
        T x = v[i];
        size_t j = i;
        while (j > 0 && less(x, v[j - 1])) {
            v[j] = v[j - 1];
            --j;
        }
        v[j] = x;
    }
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r;
    if (!SDL_IntersectRect(&a, &b, &r)) r = {a.x, a.y, 0, 0};
    return r;
}

}  // namespace

void Renderer::Impl::drawScene(Scene& scene) {
    carets.clear();
    // The roots are siblings too.
    roots.assign(scene.roots().begin(), scene.roots().end());
    insertionSort(roots, [](GameObject* a, GameObject* b) { return a->sortingOrder < b->sortingOrder; });
    for (size_t i = 0; i < roots.size(); ++i) drawObject(*roots[i], 1.0f, false, 0);
    drawCarets();
}

void Renderer::Impl::drawObject(GameObject& o, float alpha, bool canvas, int depth) {
    if (!o.activeInHierarchy() || o.destroyed()) return;
    const auto d = static_cast<size_t>(depth);
    if (d >= pieces.size()) {
        pieces.resize(d + 1);
        order.resize(d + 1);
    }
    auto& ps = pieces[d];
    ps.clear();
    const ScrollView* scroll = nullptr;
    const InputField* focused = nullptr;
    for (const auto& up : o.components()) {
        const Component* c = up.get();
        if (!c->enabled()) continue;
        if (auto* f = dynamic_cast<const FadingPanel*>(c)) alpha *= std::clamp(f->alpha, 0.0f, 1.0f);
        else if (auto* s = dynamic_cast<const Shape*>(c)) ps.push_back({c, kShape, s->sortingOrder});
        else if (auto* sp = dynamic_cast<const SpriteRenderer*>(c)) ps.push_back({c, kSprite, sp->sortingOrder});
        else if (auto* t = dynamic_cast<const Text*>(c)) ps.push_back({c, kText, t->sortingOrder});
        else if (auto* pl = dynamic_cast<const Polyline*>(c)) ps.push_back({c, kPolyline, pl->sortingOrder});
        else if (dynamic_cast<const Slider*>(c)) ps.push_back({c, kSlider, 0});
        else if (dynamic_cast<const Toggle*>(c)) ps.push_back({c, kToggle, 0});
        else if (auto* f2 = dynamic_cast<const InputField*>(c)) {
            if (!f2->textComponent) ps.push_back({c, kField, 0});
            if (f2->focused && f2->interactable) focused = f2;
        } else if (auto* sv = dynamic_cast<const ScrollView*>(c)) scroll = sv;
    }
    // A fully faded panel hides its subtree; nothing below it can show through.
    if (alpha <= 0.002f) return;
    canvas = canvas || isCanvasScale(o.localScale);
    if (focused) carets.push_back({focused, alpha, clips.back()});

    Xform xf;
    if (!ps.empty() || scroll) xf = render::objectXform(lb, o);
    if (!ps.empty())
        insertionSort(ps, [](const Piece& a, const Piece& b) {
            return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.kind < b.kind;
        });

    const auto& kids = o.children();
    size_t behind = 0;
    if (!kids.empty()) {
        auto& ord = order[d];
        ord.assign(kids.begin(), kids.end());
        insertionSort(ord, [](GameObject* a, GameObject* b) { return a->sortingOrder < b->sortingOrder; });
        // Children of a negative order draw behind their parent's own pieces (a plate under
        // a symbol that the plate's object hangs from).
        while (behind < ord.size() && ord[behind]->sortingOrder < 0) ++behind;
    }
    auto drawKids = [&](size_t from, size_t to) {
        if (from >= to) return;
        bool clipped = false;
        if (scroll) {
            // The viewport is the scroll view's own area; its content shows only inside it.
            const Vec2 h = o.size * 0.5f;
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (Vec2 c : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}}) {
                const SDL_FPoint p = xf.apply(c);
                x0 = std::min(x0, p.x);
                y0 = std::min(y0, p.y);
                x1 = std::max(x1, p.x);
                y1 = std::max(y1, p.y);
            }
            const SDL_Rect view{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                                static_cast<int>(std::ceil(x1 - x0)), static_cast<int>(std::ceil(y1 - y0))};
            clips.push_back(intersect(clips.back(), view));
            SDL_RenderSetClipRect(sdl, &clips.back());
            clipped = true;
        }
        // Index the list afresh each time: a deeper level may grow `order` and move it.
        for (size_t i = from; i < to; ++i) drawObject(*order[d][i], alpha, canvas, depth + 1);
        if (clipped) {
            clips.pop_back();
            SDL_RenderSetClipRect(sdl, &clips.back());
        }
    };
    drawKids(0, behind);
    // Indexed afresh too: the children behind may have grown `pieces`.
    if (!pieces[d].empty()) {
        ++stats.drawnObjects;
        for (const Piece& p : pieces[d]) drawPiece(o, p, xf, alpha, canvas);
    }
    if (!kids.empty()) drawKids(behind, order[d].size());
}

void Renderer::Impl::drawPiece(GameObject& o, const Piece& p, const Xform& xf, float alpha, bool canvas) {
    switch (p.kind) {
        case kShape:
            drawShape(*static_cast<const Shape*>(p.c), xf, o.size, alpha);
            break;
        case kSprite: {
            const auto* s = static_cast<const SpriteRenderer*>(p.c);
            const auto* img = dynamic_cast<const Image*>(s);
            drawSprite(*s, xf, o.size, alpha, canvas, img ? img->fillAmount : 1.0f);
            break;
        }
        case kSlider:
            drawSlider(*static_cast<const Slider*>(p.c), xf, o.size, alpha);
            break;
        case kToggle:
            drawToggle(*static_cast<const Toggle*>(p.c), xf, o.size, alpha);
            break;
        case kPolyline:
            drawPolyline(*static_cast<const Polyline*>(p.c), xf, alpha);
            break;
        case kText: {
            const auto* t = static_cast<const Text*>(p.c);
            render::TextRun run;
            run.text = t->text();
            run.fontPx = labelPx(*t, xf, canvas);
            run.style = t->style;
            run.align = t->align;
            run.wrapPx = t->wrap ? std::fabs(o.size.x) * xf.scaleX() : 0.0f;
            run.color = t->color();
            drawString(t, run, xf, o.size, alpha);
            break;
        }
        case kField: {
            // A field without a label of its own shows its text in its area.
            const auto* f = static_cast<const InputField*>(p.c);
            render::TextRun run;
            run.text = f->text();
            run.fontPx = std::fabs(o.size.y) * xf.scaleY() * 0.55f;
            run.color = Color{1, 1, 1, 1};
            drawString(f, run, xf, o.size, alpha);
            break;
        }
        default:
            break;
    }
}

void Renderer::Impl::drawCarets() {
    // Blinks with real time: on for 0.6 s of every second.
    if (carets.empty() || std::fmod(clockSeconds, 1.0) >= 0.6) return;
    for (const Caret& caret : carets) {
        const InputField* f = caret.field;
        const void* key = f->textComponent ? static_cast<const void*>(f->textComponent) : static_cast<const void*>(f);
        const GameObject& owner = f->textComponent ? f->textComponent->gameObject() : f->gameObject();
        if (!owner.activeInHierarchy()) continue;
        const Xform xf = render::objectXform(lb, owner);
        float px = std::fabs(f->gameObject().size.y) * render::objectXform(lb, f->gameObject()).scaleY() * 0.55f;
        Color color{1, 1, 1, 1};
        TextAlign align = TextAlign::Center;
        if (const Text* t = f->textComponent) {
            px = labelPx(*t, xf, underCanvas(owner));
            color = t->color();
            align = t->align;
        }
        float x = 0, y = 0;
        auto it = texts.find(key);
        if (!f->text().empty() && it != texts.end() && it->second.lastUsed == frame) {
            const SDL_FRect& r = it->second.lastRect;
            x = r.x + r.w + std::max(2.0f, px * 0.06f);
            y = r.y + r.h * 0.5f;
        } else {
            const float hw = std::fabs(owner.size.x) * 0.5f;
            const SDL_FPoint c =
                xf.apply({align == TextAlign::Left ? -hw : (align == TextAlign::Right ? hw : 0.0f), 0});
            x = c.x;
            y = c.y;
        }
        const SDL_Color c = render::toSdl(color, caret.alpha);
        SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
        SDL_RenderSetClipRect(sdl, &caret.clip);
        const SDL_FRect bar{x, y - px * 0.5f, std::max(2.0f, px * 0.07f), px};
        SDL_RenderFillRectF(sdl, &bar);
    }
    SDL_RenderSetClipRect(sdl, &clips.back());
}

// ---------------------------------------------------------------- elements

void Renderer::Impl::drawShape(const Shape& s, const Xform& xf, Vec2 size, float alpha) {
    Color top = s.color;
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
    const float ow = std::min(s.outlineWidth, 0.5f * std::min(box.x, box.y));
    switch (s.kind) {
        case ShapeKind::RoundedRect:
            if (outlined && opaque) {
                fillRoundRect(xf, box, s.cornerRadius, line, line);
                fillRoundRect(xf, {box.x - 2 * ow, box.y - 2 * ow}, std::max(0.0f, s.cornerRadius - ow), top, bottom);
                break;
            }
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
    float t = std::clamp(s.normalized(), 0.0f, 1.0f);
    const bool reversed = s.direction == SliderDirection::RightToLeft || s.direction == SliderDirection::TopToBottom;
    const Color trackColor{0.16f, 0.13f, 0.22f, alpha};
    const Color fillTop{1.0f, 0.84f, 0.35f, alpha};
    const Color fillBottom{0.85f, 0.58f, 0.12f, alpha};
    const Color dim = s.interactable ? Color{1, 1, 1, alpha} : Color{0.6f, 0.6f, 0.6f, alpha};

    auto along = [&](float from, float to) {  // a part of the track, in [0, 1] of its length
        const float a = -len * 0.5f + len * from, b = -len * 0.5f + len * to;
        Xform x = xf;
        const Vec2 mid = vertical ? Vec2{0, (a + b) * 0.5f} : Vec2{(a + b) * 0.5f, 0};
        const SDL_FPoint c = xf.apply(mid);
        x.ox = c.x;
        x.oy = c.y;
        return std::pair{x, vertical ? Vec2{track, b - a} : Vec2{b - a, track}};
    };
    auto [tx, tbox] = along(0, 1);
    fillRoundRect(tx, tbox, track * 0.5f, trackColor, trackColor);
    auto [fx, fbox] = reversed ? along(1 - t, 1) : along(0, t);
    if (t > 0) fillRoundRect(fx, fbox, track * 0.5f, fillTop, fillBottom);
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
    const float h = std::min(box.y, box.x * 0.55f);
    const float w = std::min(box.x, h * 1.8f);
    const Color onTop{1.0f, 0.84f, 0.35f, alpha}, onBottom{0.85f, 0.58f, 0.12f, alpha};
    const Color off{0.25f, 0.22f, 0.32f, alpha};
    if (t.isOn()) fillRoundRect(xf, {w, h}, h * 0.5f, onTop, onBottom);
    else fillRoundRect(xf, {w, h}, h * 0.5f, off, off);
    Xform kx = xf;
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

// ---------------------------------------------------------------- labels

namespace {

/// Decodes UTF-8, calling `f` with every code point; a broken sequence yields U+FFFD.
template <typename F>
void forEachCodePoint(std::string_view s, F&& f) {
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + static_cast<size_t>(n) > s.size()) {
            f(0xFFFDu);
            ++i;
            continue;
        }
        uint32_t cp = n == 1 ? b : b & (0x7Fu >> n);
        for (int k = 1; k < n; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3Fu);
        f(cp);
        i += static_cast<size_t>(n);
    }
}

}  // namespace

TTF_Font* Renderer::Impl::fontFor(std::string_view str, FontStyle style) {
    TTF_Font* own = fonts[style == FontStyle::Bold ? 1 : 0];
    if (!own) return nullptr;
    int missOwn = 0, missFallback = 0;
    forEachCodePoint(str, [&](uint32_t cp) {
        if (cp < 0x20) return;  // line breaks and other controls draw nothing
        if (!TTF_GlyphIsProvided32(own, cp)) ++missOwn;
        if (fallbackFont && !TTF_GlyphIsProvided32(fallbackFont, cp)) ++missFallback;
    });
    TTF_Font* font = own;
    int missing = missOwn;
    if (missOwn > 0 && fallbackFont && missFallback < missOwn) {
        font = fallbackFont;
        missing = missFallback;
        // The fallback has one weight; bold labels get the engine's emboldening.
        TTF_SetFontStyle(font, style == FontStyle::Bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    }
    if (missing > 0) {
        stats.missingGlyphs += static_cast<uint64_t>(missing);
        warnOnce("glyphs:" + std::string(str), "Text: no font has every character of '" + std::string(str) + "'");
    }
    return font;
}

render::TextSlot* Renderer::Impl::text(const void* key, const render::TextRun& run) {
    if (run.fontPx < 1.0f || run.text.empty()) return nullptr;
    // Beyond the cap the largest rendering is drawn scaled up, so it counts as the size.
    const float need = std::min(run.fontPx, static_cast<float>(kMaxFontPx));
    auto [it, fresh] = texts.try_emplace(key);
    render::TextSlot& slot = it->second;
    slot.lastUsed = frame;
    const float wrapEm = run.wrapPx > 0 ? run.wrapPx / run.fontPx : 0.0f;
    const bool same = slot.tex && slot.text == run.text && slot.style == run.style && slot.align == run.align &&
                      std::fabs(slot.wrapEm - wrapEm) < 0.02f;
    int target = std::clamp(static_cast<int>(std::lround(need)), 1, kMaxFontPx);
    if (same) {
        const float ratio = static_cast<float>(slot.renderPx) / need;
        if (ratio >= 0.995f && ratio <= 1.2f) {
            // Close enough to draw scaled. While a size is animating the texture is reused;
            // once it has stayed at another size for half a second it is rendered sharp.
            if (slot.renderPx == target) {
                slot.unsettled = 0;
                return &slot;
            }
            if (++slot.unsettled <= 30) return &slot;
        } else if (need > static_cast<float>(slot.renderPx)) {
            // Growing: leave head room so that the next frames of the growth reuse it.
            target = std::clamp(static_cast<int>(std::ceil(need * 1.15f)), 1, kMaxFontPx);
        }
    }
    loadFonts();
    TTF_Font* font = fontFor(run.text, run.style);
    if (!font) return nullptr;
    slot.text.assign(run.text.data(), run.text.size());
    slot.style = run.style;
    slot.align = run.align;
    slot.wrapEm = wrapEm;
    slot.unsettled = 0;
    TTF_SetFontSize(font, target);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surf = nullptr;
    const bool multi = wrapEm > 0 || slot.text.find('\n') != std::string::npos;
    if (multi) {
        TTF_SetFontWrappedAlign(font, run.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                      : run.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                      : TTF_WRAPPED_ALIGN_CENTER);
        const auto wrapPx = static_cast<Uint32>(std::max(0.0f, wrapEm * static_cast<float>(target)));
        surf = TTF_RenderUTF8_Blended_Wrapped(font, slot.text.c_str(), white, wrapPx);
    } else {
        surf = TTF_RenderUTF8_Blended(font, slot.text.c_str(), white);
    }
    ++stats.textsRendered;
    if (slot.tex) {
        SDL_DestroyTexture(slot.tex);
        slot.tex = nullptr;
    }
    if (!surf) {
        warnOnce("text:" + slot.text, "Text: cannot render '" + slot.text + "': " + TTF_GetError());
        return nullptr;
    }
    slot.texW = surf->w;
    slot.texH = surf->h;
    slot.tex = makeTexture(surf);
    slot.renderPx = target;
    return slot.tex ? &slot : nullptr;
}

SDL_FRect Renderer::Impl::drawString(const void* key, const render::TextRun& run, const Xform& xf, Vec2 size,
                                     float alpha) {
    Color col = run.color;
    col.a *= alpha;
    if (col.a <= 0.002f) return {0, 0, 0, 0};
    render::TextSlot* slot = text(key, run);
    if (!slot) return {0, 0, 0, 0};
    const float k = run.fontPx / static_cast<float>(slot->renderPx);
    const float w = static_cast<float>(slot->texW) * k;
    const float h = static_cast<float>(slot->texH) * k;
    const float sx = std::max(1e-4f, xf.scaleX());
    const float halfLocal = w * 0.5f / sx;
    float x = 0;
    if (run.align == TextAlign::Left) x = -std::fabs(size.x) * 0.5f + halfLocal;
    else if (run.align == TextAlign::Right) x = std::fabs(size.x) * 0.5f - halfLocal;
    const SDL_FPoint c = xf.apply({x, 0});
    SDL_FRect dst{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    double angle = 0;
    bool flip = false;
    xf.orientation(angle, flip);
    // Drawn 1:1, a label on whole pixels stays sharp under filtering.
    if (slot->renderPx == static_cast<int>(std::lround(run.fontPx)) && angle == 0) {
        dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(slot->texW), static_cast<float>(slot->texH)};
    }
    const SDL_Color sc = render::toSdl(col);
    SDL_SetTextureColorMod(slot->tex, sc.r, sc.g, sc.b);
    SDL_SetTextureAlphaMod(slot->tex, sc.a);
    SDL_RenderCopyExF(sdl, slot->tex, nullptr, &dst, angle, nullptr, flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    slot->lastRect = dst;
    return dst;
}

// ---------------------------------------------------------------- sprites

render::SpriteEntry* Renderer::Impl::sprite(std::string_view name, int wantPx) {
    auto it = sprites.find(name);
    if (it == sprites.end()) {
        it = sprites.emplace(std::string(name), render::SpriteEntry{}).first;
        render::SpriteEntry& e = it->second;
        e.firstFrame = frame;
        if (name.starts_with(kEmojiPrefix)) {
            loadFonts();
            const std::string glyph(name.substr(std::char_traits<char>::length(kEmojiPrefix)));
            SDL_Surface* s = emojiFont && !glyph.empty()
                                 ? TTF_RenderUTF8_Blended(emojiFont, glyph.c_str(), SDL_Color{255, 255, 255, 255})
                                 : nullptr;
            if (!s) {
                e.missing = true;
                warnOnce("sprite:" + it->first, "Sprite '" + it->first + "': the emoji glyph cannot be drawn");
                return nullptr;
            }
            e.texW = s->w;
            e.texH = s->h;
            e.aspect = static_cast<float>(s->w) / static_cast<float>(std::max(1, s->h));
            // A glyph is about as tall as its em; 100 logical px is a reasonable default size.
            e.nativeSize = {100 * e.aspect, 100};
            e.master = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            e.tex = makeTexture(s);
            ++stats.spritesLoaded;
        } else {
            const std::string base = assetsDir + "/sprites/" + std::string(name);
            for (const char* ext : {".svg", ".png"}) {
                SDL_RWops* rw = SDL_RWFromFile((base + ext).c_str(), "rb");
                if (!rw) continue;
                SDL_RWclose(rw);
                e.path = base + ext;
                e.svg = std::string_view(ext) == ".svg";
                break;
            }
            if (e.path.empty()) {
                e.missing = true;
                warnOnce("sprite:" + it->first,
                         "Sprite '" + it->first + "' not found (looked for " + base + ".svg and .png)");
                return nullptr;
            }
            SDL_Surface* s = IMG_Load(e.path.c_str());
            if (!s) {
                e.missing = true;
                warnOnce("sprite:" + it->first, "Sprite '" + it->first + "' cannot be read: " + IMG_GetError());
                return nullptr;
            }
            e.nativeSize = {static_cast<float>(s->w), static_cast<float>(s->h)};
            e.aspect = static_cast<float>(s->w) / static_cast<float>(std::max(1, s->h));
            e.texW = s->w;
            e.texH = s->h;
            if (!e.svg) e.master = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            e.tex = makeTexture(s);
            ++stats.spritesLoaded;
        }
    }
    render::SpriteEntry& e = it->second;
    if (e.missing) return nullptr;
    e.lastUsed = frame;
    if (e.svg && static_cast<float>(wantPx) > static_cast<float>(std::max(e.texW, e.texH)) + 0.5f) {
        // Vector art is drawn sharp: rasterised again at the next size up.
        const int px = svgBucket(static_cast<float>(wantPx));
        if (px > std::max(e.texW, e.texH)) {
            SDL_RWops* rw = SDL_RWFromFile(e.path.c_str(), "rb");
            SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, e.aspect >= 1 ? px : 0, e.aspect >= 1 ? 0 : px) : nullptr;
            if (rw) SDL_RWclose(rw);
            if (s) {
                if (e.tex) SDL_DestroyTexture(e.tex);
                e.texW = s->w;
                e.texH = s->h;
                e.tex = makeTexture(s);
                ++stats.spritesLoaded;
            } else {
                // Keep the smaller picture; trying again every frame would stall.
                e.svg = false;
            }
        }
    }
    return e.tex ? &e : nullptr;
}

void Renderer::Impl::blitSprite(std::string_view name, const Xform& xf, Vec2 size, Color tint, bool preserveAspect,
                                bool flipX, float fill, bool canvas) {
    if (name.empty() || fill <= 0) return;
    const float sx = std::max(1e-4f, xf.scaleX()), sy = std::max(1e-4f, xf.scaleY());
    Vec2 box{std::fabs(size.x), std::fabs(size.y)};
    // Peek at the cache for the art's own size when the object gives none.
    if (box.x <= 0 || box.y <= 0) {
        render::SpriteEntry* e = sprite(name, 0);
        if (!e) return;
        const Vec2 n = canvas ? e->nativeSize : e->nativeSize * 0.01f;
        box = {box.x > 0 ? box.x : (box.y > 0 ? box.y * e->aspect : n.x),
               box.y > 0 ? box.y : (box.x > 0 ? box.x / e->aspect : n.y)};
    }
    const float bw = box.x * sx, bh = box.y * sy;
    render::SpriteEntry* e = sprite(name, static_cast<int>(std::ceil(std::max(bw, bh))));
    if (!e) return;
    float w = bw, h = bh;
    if (preserveAspect && bh > 0) {
        if (bw / bh > e->aspect) w = bh * e->aspect;
        else h = bw / e->aspect;
    }
    double angle = 0;
    bool flip = false;
    xf.orientation(angle, flip);
    if (flipX) flip = !flip;
    // At a settled size the picture is drawn 1:1 from a texture of exactly that size.
    const int iw = static_cast<int>(std::lround(w)), ih = static_cast<int>(std::lround(h));
    SDL_Texture* tex = iw > 0 && ih > 0 ? sizedTexture(*e, iw, ih) : nullptr;
    const int texW = tex ? iw : e->texW, texH = tex ? ih : e->texH;
    if (!tex) tex = e->tex;
    const float drawnW = (tex == e->tex ? w : static_cast<float>(iw)) * fill;
    const float drawnH = tex == e->tex ? h : static_cast<float>(ih);
    const SDL_FPoint c = xf.apply({-(w - w * fill) * 0.5f / sx, 0});
    SDL_FRect dst{c.x - drawnW * 0.5f, c.y - drawnH * 0.5f, drawnW, drawnH};
    if (tex != e->tex && angle == 0) {
        dst.x = std::round(dst.x);
        dst.y = std::round(dst.y);
    }
    const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(texW) * fill))), texH};
    const SDL_Color sc = render::toSdl(tint);
    SDL_SetTextureColorMod(tex, sc.r, sc.g, sc.b);
    SDL_SetTextureAlphaMod(tex, sc.a);
    SDL_RenderCopyExF(sdl, tex, &src, &dst, angle, nullptr, flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

SDL_Texture* Renderer::Impl::sizedTexture(render::SpriteEntry& e, int w, int h) {
    for (auto& t : e.sized)
        if (t.w == w && t.h == h) {
            t.lastUsed = frame;
            return t.tex;
        }
    if (w > 2048 || h > 2048) return nullptr;
    // The sizes of a sprite's first frame are made at once (a single shot is sharp too);
    // later sizes wait until they are asked for on two frames in a row.
    if (e.firstFrame != frame) {
        render::PendingSize* slot = nullptr;
        render::PendingSize* oldest = &e.pending[0];
        for (auto& p : e.pending) {
            if (p.w == w && p.h == h) slot = &p;
            if (p.frame < oldest->frame) oldest = &p;
        }
        if (!slot) {
            *oldest = {w, h, frame};
            return nullptr;
        }
        if (slot->frame + 1 != frame) {
            slot->frame = frame;
            return nullptr;
        }
        *slot = {};
    }
    SDL_Surface* src = nullptr;
    if (e.svg) {
        SDL_RWops* rw = SDL_RWFromFile(e.path.c_str(), "rb");
        SDL_Surface* raw = rw ? IMG_LoadSizedSVG_RW(rw, e.aspect >= 1 ? w : 0, e.aspect >= 1 ? 0 : h) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (raw) {
            src = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(raw);
        }
        ++stats.spritesLoaded;
    } else if (e.master) {
        src = SDL_DuplicateSurface(e.master);
    }
    if (!src) return nullptr;
    if (src->w != w || src->h != h) {
        SDL_Surface* fit = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (fit) SDL_SoftStretchLinear(src, nullptr, fit, nullptr);
        SDL_FreeSurface(src);
        src = fit;
        if (!src) return nullptr;
    }
    SDL_Texture* t = makeTexture(src);
    if (!t) return nullptr;
    if (e.sized.size() >= 6) {
        // Keep a handful of sizes per sprite; the least recently drawn goes.
        auto lru = std::min_element(e.sized.begin(), e.sized.end(),
                                    [](const auto& a, const auto& b) { return a.lastUsed < b.lastUsed; });
        SDL_DestroyTexture(lru->tex);
        e.sized.erase(lru);
    }
    e.sized.push_back({t, w, h, frame});
    return t;
}

// ---------------------------------------------------------------- geometry

int Renderer::Impl::cornerSegments(float radiusOutPx) const {
    return std::clamp(static_cast<int>(radiusOutPx / 3.0f) + 2, 2, 14);
}

int Renderer::Impl::circleSegments(float perimeterOutPx) const {
    return std::clamp(static_cast<int>(perimeterOutPx / 5.0f), 16, 120);
}

void Renderer::Impl::roundRectPoints(Vec2 half, float radius, int perCorner, std::vector<Vec2>& out) const {
    out.clear();
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    const Vec2 centres[4] = {
        {half.x - r, half.y - r}, {-half.x + r, half.y - r}, {-half.x + r, -half.y + r}, {half.x - r, -half.y + r}};
    for (int q = 0; q < 4; ++q) {
        if (perCorner <= 0) {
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
        float tx = next.x - prev.x, ty = next.y - prev.y;
        const float len = std::sqrt(tx * tx + ty * ty);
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

void Renderer::Impl::fan(const Xform& xf, const std::vector<Vec2>& pts, float halfH, Color top, Color bottom) {
    if (pts.size() < 3) return;
    auto colourAt = [&](float y) {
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
    for (size_t i = 0; i < count; ++i) verts.push_back({outPts[i], c, {0, 0}});
    for (size_t i = 0; i < count; ++i) verts.push_back({inPts[i], c, {0, 0}});
    for (size_t i = 0; i < count; ++i)
        verts.push_back({{outPts[i].x + nOut[i].x, outPts[i].y + nOut[i].y}, clear, {0, 0}});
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
    const int n = r > 0 ? cornerSegments(r * std::min(xf.scaleX(), xf.scaleY())) : 0;
    roundRectPoints(half, r, n, outer);
    fan(xf, outer, half.y, top, bottom);
}

void Renderer::Impl::fillBands(int x0, int y0, int x1, int y1, float yTop, float yBottom, Color top, Color bottom) {
    if (x1 <= x0 || y1 <= y0) return;
    gradientBands(y0, y1, yTop, yBottom, top, bottom, [&](int ya, int yb, SDL_Color c) {
        if (c.a == 0) return;
        SDL_SetRenderDrawBlendMode(sdl, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
        const SDL_Rect r{x0, ya, x1 - x0, yb - ya};
        SDL_RenderFillRect(sdl, &r);
    });
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
}

void Renderer::Impl::fillRoundRectAligned(const Xform& xf, Vec2 size, float radius, Color top, Color bottom) {
    const Vec2 half = size * 0.5f;
    const SDL_FPoint p0 = xf.apply({-half.x, half.y}), p1 = xf.apply({half.x, -half.y});
    const float fx0 = std::min(p0.x, p1.x), fx1 = std::max(p0.x, p1.x);
    const float fy0 = std::min(p0.y, p1.y), fy1 = std::max(p0.y, p1.y);
    // Edges on whole pixels, so that the rectangles and the corner fans meet without seams.
    const int L = static_cast<int>(std::lround(fx0)), R = static_cast<int>(std::lround(fx1));
    const int T = static_cast<int>(std::lround(fy0)), B = static_cast<int>(std::lround(fy1));
    if (R <= L || B <= T) return;
    // The local top is the output top unless the map turns the shape upside down.
    if (xf.d > 0) std::swap(top, bottom);
    const float rOut = std::clamp(radius, 0.0f, std::min(half.x, half.y)) * std::min(std::fabs(xf.a), std::fabs(xf.d));
    const int r = std::min({static_cast<int>(std::lround(rOut)), (R - L) / 2, (B - T) / 2});
    fillBands(L, T + r, R, B - r, fy0, fy1, top, bottom);
    if (r <= 0) return;
    fillBands(L + r, T, R - r, T + r, fy0, fy1, top, bottom);
    fillBands(L + r, B - r, R - r, B, fy0, fy1, top, bottom);

    blitCorner(0, L, T, r, fy0, fy1, top, bottom);
    blitCorner(1, R - r, T, r, fy0, fy1, top, bottom);
    blitCorner(2, R - r, B - r, r, fy0, fy1, top, bottom);
    blitCorner(3, L, B - r, r, fy0, fy1, top, bottom);
}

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
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
                for (int x = 0; x < r; ++x) {
                    const float dx = static_cast<float>(x) + 0.5f - ox, dy = static_cast<float>(y) + 0.5f - oy;
                    const float cover =
                        std::clamp(static_cast<float>(r) - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
                    row[x] = (static_cast<Uint32>(cover * 255.0f + 0.5f) << 24) | 0x00ffffffu;
                }
            }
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
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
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
        fillRoundRectAligned(xf, size, std::min(half.x, half.y), top, bottom);
        return;
    }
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
    ellipsePoints({half.x - w, half.y - w}, n, inner);
    band(xf, outer, inner, c);
}

void Renderer::Impl::flush() {
    if (verts.empty() || indices.empty()) return;
    SDL_RenderGeometry(sdl, nullptr, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
    verts.clear();
    indices.clear();
}

}  // namespace platform
