// Sprites: emoji, bitmap and SVG art, each kept as a texture at the size it is drawn.

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "render/sdl/renderer_impl.h"

namespace platform {

using render::Xform;

namespace {

// Finds a sprite by name, loads it on first use and draws it with the transform, tint, flip and
// fill it is given. blitSprite works out the size in output pixels, asks sprite() for the cache
// entry and sizedTexture() for a texture of exactly that size, and falls back on the entry's base
// texture when there is none yet. The cache entries are shared by these steps, and the frame
// counter stamped on them decides when a new size is made and which old one goes.
constexpr const char* kEmojiPrefix = "emoji:";

// SVG art is rasterised at one of these sizes (longest side), the smallest that covers the
// size drawn, so that a scale animation re-rasterises only a few times.
int svgBucket(float px) {
    static constexpr int kBuckets[] = {32, 48, 64, 96, 128, 192, 256, 384, 512, 768, 1024, 1536, 2048};
    // Works only while the list ascends, since the first match wins: 100 gives 128, 128 stays 128,
    // and anything above 2048 gets 2048.
    for (int b : kBuckets)
        if (px <= static_cast<float>(b)) return b;
    return 2048;
}

}  // namespace

// ---------------------------------------------------------------- sprites

render::SpriteEntry* Renderer::Impl::sprite(std::string_view name, int wantPx) {
    // Failures are cached too: an entry marked missing stays in the map, so later calls return
    // null without probing the files or warning again.
    auto it = sprites.find(name);
    if (it == sprites.end()) {
        it = sprites.emplace(std::string(name), render::SpriteEntry{}).first;
        render::SpriteEntry& e = it->second;
        // sizedTexture compares this with the current frame to tell a sprite's first frame from
        // later ones.
        e.firstFrame = frame;
        if (name.starts_with(kEmojiPrefix)) {
            loadFonts();
            const std::string glyph(name.substr(std::char_traits<char>::length(kEmojiPrefix)));
            // White leaves the glyph's colours unchanged when the tint is multiplied in at draw
            // time. A bare "emoji:" has an empty glyph and counts as missing.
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
            // The pixels are kept in memory so that sizedTexture can scale them to other sizes
            // later.
            e.master = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            e.tex = makeTexture(s);
            ++stats.spritesLoaded;
        } else {
            const std::string base = assetsDir + "/sprites/" + std::string(name);
            // The order matters: when both files exist, the SVG wins. Opening the file is only the
            // test that it exists.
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
            // Set only at load, so the native size stays the art's own even after an SVG is
            // rasterised larger.
            e.nativeSize = {static_cast<float>(s->w), static_cast<float>(s->h)};
            e.aspect = static_cast<float>(s->w) / static_cast<float>(std::max(1, s->h));
            e.texW = s->w;
            e.texH = s->h;
            // An SVG keeps no master, because its other sizes are rasterised from the file again.
            if (!e.svg) e.master = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            e.tex = makeTexture(s);
            ++stats.spritesLoaded;
        }
    }
    render::SpriteEntry& e = it->second;
    if (e.missing) return nullptr;
    e.lastUsed = frame;
    // The base texture only grows. A wantPx of 0, used to look up the art's size, never gets in
    // here.
    if (e.svg && static_cast<float>(wantPx) > static_cast<float>(std::max(e.texW, e.texH)) + 0.5f) {
        // Vector art is drawn sharp: rasterised again at the next size up.
        const int px = svgBucket(static_cast<float>(wantPx));
        // Beyond the largest bucket nothing is gained: at 3000 px wanted with a 2048 texture, the
        // bucket is 2048 again and the texture stays.
        if (px > std::max(e.texW, e.texH)) {
            SDL_RWops* rw = SDL_RWFromFile(e.path.c_str(), "rb");
            // Only the longer side is given; the 0 lets SDL_image derive the other from the art's
            // proportions. The loader leaves the stream open, hence the close below.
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

// The picture is centred on the transform's origin. A size of zero on an axis means "derive it",
// and fill below 1 shows only the left part of the art.
void Renderer::Impl::blitSprite(std::string_view name, const Xform& xf, Vec2 size, Color tint, bool preserveAspect,
                                bool flipX, float fill, bool canvas) {
    if (name.empty() || fill <= 0) return;
    // The floor keeps the division by sx further down finite when an object is scaled to nothing.
    const float sx = std::max(1e-4f, xf.scaleX()), sy = std::max(1e-4f, xf.scaleY());
    Vec2 box{std::fabs(size.x), std::fabs(size.y)};
    // Peek at the cache for the art's own size when the object gives none.
    if (box.x <= 0 || box.y <= 0) {
        render::SpriteEntry* e = sprite(name, 0);
        if (!e) return;
        // Off the canvas, 100 art pixels make one world unit, so a 100 px tall glyph is 1 unit
        // tall.
        const Vec2 n = canvas ? e->nativeSize : e->nativeSize * 0.01f;
        // One given side fixes the other through the aspect: a size of (0, 50) with aspect 2
        // becomes 100 x 50.
        box = {box.x > 0 ? box.x : (box.y > 0 ? box.y * e->aspect : n.x),
               box.y > 0 ? box.y : (box.x > 0 ? box.x / e->aspect : n.y)};
    }
    const float bw = box.x * sx, bh = box.y * sy;
    render::SpriteEntry* e = sprite(name, static_cast<int>(std::ceil(std::max(bw, bh))));
    if (!e) return;
    float w = bw, h = bh;
    // Shrinks the side that is too long: a square picture in a 200 x 100 box is drawn 100 x 100.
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
    // Moves the centre left by half the hidden width so the left edge stays put: w = 100 and fill
    // = 0.25 give -37.5 px. Dividing by sx turns pixels back into local units, which apply()
    // scales again.
    const SDL_FPoint c = xf.apply({-(w - w * fill) * 0.5f / sx, 0});
    SDL_FRect dst{c.x - drawnW * 0.5f, c.y - drawnH * 0.5f, drawnW, drawnH};
    // Whole-pixel positions keep the 1:1 copy from being blurred by filtering; a rotated picture
    // is resampled anyway.
    if (tex != e->tex && angle == 0) {
        dst.x = std::round(dst.x);
        dst.y = std::round(dst.y);
    }
    const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(texW) * fill))), texH};
    const SDL_Color sc = render::toSdl(tint);
    // The modulation stays on the texture, which every draw of this sprite at this size shares, so
    // it is set before each copy.
    SDL_SetTextureColorMod(tex, sc.r, sc.g, sc.b);
    SDL_SetTextureAlphaMod(tex, sc.a);
    SDL_RenderCopyExF(sdl, tex, &src, &dst, angle, nullptr, flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

// Returns null when the size is too large, not yet due or cannot be made; the caller then
// stretches the base texture.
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
            // Looks for this size and, in the same pass, for the stalest slot, which a new size
            // overwrites.
            if (p.w == w && p.h == h) slot = &p;
            if (p.frame < oldest->frame) oldest = &p;
        }
        if (!slot) {
            *oldest = {w, h, frame};
            return nullptr;
        }
        // A size first asked for in frame 10 is built in frame 11. After a gap, or on a second
        // request in the same frame, the wait starts over from the current frame.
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
            // SDL_SoftStretchLinear needs both surfaces in the same 32-bit format.
            src = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(raw);
        }
        ++stats.spritesLoaded;
    } else if (e.master) {
        // A copy, because src may be freed below while the master must last.
        src = SDL_DuplicateSurface(e.master);
    }
    if (!src) return nullptr;
    // Needed when the box does not have the art's proportions: art of aspect 2 wanted at 200 x 80
    // is rasterised at 200 x 100, then squeezed.
    if (src->w != w || src->h != h) {
        SDL_Surface* fit = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (fit) SDL_SoftStretchLinear(src, nullptr, fit, nullptr);
        SDL_FreeSurface(src);
        src = fit;
        if (!src) return nullptr;
    }
    SDL_Texture* t = makeTexture(src);
    if (!t) return nullptr;
    // Done only once the new texture exists, so a failed attempt costs no cached size.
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

}  // namespace platform
