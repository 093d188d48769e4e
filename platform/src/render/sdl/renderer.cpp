// Drawing a scene with SDL2: the walk in draw order and the texture caches that keep a steady
// frame free of texture creation and text rendering. The element kinds of ui.h, the labels,
// the sprites and the geometry are drawn in renderer_elements.cpp, renderer_labels.cpp,
// renderer_sprites.cpp and renderer_geometry.cpp.
//
// Sections: letterbox and transforms, construction, the frame.

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "render/sdl/font_files.h"
#include "render/sdl/renderer_impl.h"

#ifndef CASINO_ASSETS_DIR
#define CASINO_ASSETS_DIR "assets"
#endif

namespace platform {

namespace {

// The emoji font is a bitmap font with one strike; other sizes do not open.
constexpr int kEmojiStrike = 109;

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

/// The box a label of `basePx` (its own size, output pixels) must stay inside when drawn
/// larger: its object's area less a third of an em across, so that two labels whose boxes
/// meet (the columns of a table) keep a gap between them.
render::TextFit boxFit(Vec2 size, const render::Xform& xf, float basePx) {
    return {std::max(0.0f, std::fabs(size.x) * xf.scaleX() - basePx / 3), std::fabs(size.y) * xf.scaleY(), basePx};
}

enum Kind { kShape, kSprite, kSlider, kToggle, kPolyline, kText, kField };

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
    m.textScale = engine.screen.textScale > 0 ? engine.screen.textScale : 1.0f;
    m.fitTo(engine);
    ++m.frame;
    ++m.stats.frames;
    m.stats.drawnObjects = 0;
    m.stats.overflowingLabels = 0;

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
    alpha *= std::clamp(o.fade, 0.0f, 1.0f);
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
            if (textScale != 1.0f) {
                const render::TextFit fit = boxFit(o.size, xf, run.fontPx);
                run.fontPx *= textScale;
                run.fontPx = fittedPx(t, run, fit);
            }
            const SDL_FRect drawn = drawString(t, run, xf, o.size, alpha);
            // A pixel of slack: the measured widths and the rasterised ones round apart.
            const float boxW = std::fabs(o.size.x) * xf.scaleX(), boxH = std::fabs(o.size.y) * xf.scaleY();
            if (drawn.w > 0 && ((boxW > 0 && drawn.w > boxW + 1) || (t->wrap && boxH > 0 && drawn.h > boxH + 1)))
                ++stats.overflowingLabels;
            break;
        }
        case kField: {
            // A field without a label of its own shows its text in its area.
            const auto* f = static_cast<const InputField*>(p.c);
            render::TextRun run;
            run.text = f->text();
            run.fontPx = std::fabs(o.size.y) * xf.scaleY() * 0.55f;
            run.color = Color{1, 1, 1, 1};
            if (textScale != 1.0f) {
                const render::TextFit fit = boxFit(o.size, xf, run.fontPx);
                run.fontPx *= textScale;
                run.fontPx = fittedPx(f, run, fit);
            }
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
        px *= textScale;  // as tall as the large text it follows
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

}  // namespace platform
