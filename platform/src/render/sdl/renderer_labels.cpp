// Labels: the font for each string, the cache of rendered text and the drawing of a run.

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "render/sdl/renderer_impl.h"

namespace platform {

using render::Xform;

namespace {

// Labels are rasterised at most this large (output pixels); larger ones are drawn scaled up.
constexpr int kMaxFontPx = 480;

}  // namespace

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

float Renderer::Impl::fittedPx(const void* key, const render::TextRun& run, const render::TextFit& fit) {
    if (run.text.empty() || run.fontPx <= fit.floorPx) return run.fontPx;
    render::TextSlot& slot = texts[key];
    if (slot.measured != run.text || slot.measuredStyle != run.style || slot.emHeight <= 0) {
        // Measured once per text, at a size large enough that hinting hardly moves the ratio.
        loadFonts();
        TTF_Font* font = fontFor(run.text, run.style);
        if (!font) return run.fontPx;
        constexpr int kProbePx = 100;
        TTF_SetFontSize(font, kProbePx);
        int widest = 0, lines = 0;
        std::string line;
        for (size_t from = 0; from <= run.text.size();) {
            const size_t to = std::min(run.text.find('\n', from), run.text.size());
            line.assign(run.text.substr(from, to - from));
            int w = 0, h = 0;
            if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
            ++lines;
            from = to + 1;
        }
        slot.measured.assign(run.text.data(), run.text.size());
        slot.measuredStyle = run.style;
        slot.emWidth = static_cast<float>(widest) / kProbePx;
        slot.emHeight = static_cast<float>(TTF_FontLineSkip(font)) / kProbePx;
        slot.lines = std::max(1, lines);
    }
    // The largest size that fits, searched downwards in steps of 2% (a wrapped label's line
    // count changes with its size, so there is no closed form).
    auto fits = [&](float px) {
        if (run.wrapPx > 0) {
            if (fit.height <= 0) return true;
            // Word breaks leave a ragged edge: a line holds about nine tenths of the width.
            const float perLine = std::max(1.0f, run.wrapPx * 0.9f);
            const float rows = std::max(static_cast<float>(slot.lines), std::ceil(slot.emWidth * px / perLine));
            return rows * slot.emHeight * px <= fit.height;
        }
        const bool wide = fit.width > 0 && slot.emWidth * px > fit.width;
        const bool tall =
            fit.height > 0 && slot.lines > 1 && slot.emHeight * px * static_cast<float>(slot.lines) > fit.height;
        return !wide && !tall;
    };
    float px = run.fontPx;
    while (px > fit.floorPx && !fits(px)) px *= 0.98f;
    // Whole pixels: a label is drawn 1:1 at its rounded size, so a fraction would round up
    // past the box.
    return std::max(std::floor(px), fit.floorPx);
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

}  // namespace platform
