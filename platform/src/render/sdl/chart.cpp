// Bar charts drawn with the software renderer into an offscreen picture: axes, bars, the
// value over each bar and the labels, in the DejaVu font the window uses.

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render.h"
#include "render/sdl/font_files.h"

namespace platform {

namespace {

// Draws a bar chart into an in-memory picture and saves it as a PNG. saveBarChart starts the font
// engine if needed, opens three fonts, paints the title, grid, bars and legend in that order, then
// has the offscreen target write the file. Colours pass through sdl, which clamps each channel to
// 0..1 and rounds, so 0.5 becomes 128. Text goes through one helper that rasterises a string and
// copies it at once, and values become labels through percent. The picture and the fonts must be
// gone before the font engine stops.
SDL_Color sdl(const Color& c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

/// Text with its left edge at x (or centred on x), top at y.
void text(SDL_Renderer* r, TTF_Font* f, const std::string& s, int x, int y, SDL_Color c, bool centred = false) {
    // A missing font or an empty string draws nothing, so callers can pass an optional title or
    // label unchecked.
    if (!f || s.empty()) return;
    SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), c);
    if (!surf) return;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, surf);
    SDL_Rect dst{centred ? x - surf->w / 2 : x, y, surf->w, surf->h};
    if (t) SDL_RenderCopy(r, t, nullptr, &dst);
    if (t) SDL_DestroyTexture(t);
    SDL_FreeSurface(surf);
}

// Takes a fraction and gives small values more decimals so that they stay readable: 0.25 becomes
// 25.0%, 0.0123 becomes 1.23% and 0.0004 becomes 0.0400%. Exact zero is a bare 0.
std::string percent(double v) {
    char buf[32];
    if (v == 0) return "0";
    if (v >= 0.1) std::snprintf(buf, sizeof buf, "%.1f%%", 100 * v);
    else if (v >= 0.001) std::snprintf(buf, sizeof buf, "%.2f%%", 100 * v);
    else std::snprintf(buf, sizeof buf, "%.4f%%", 100 * v);
    return buf;
}

}  // namespace

bool saveBarChart(const BarChart& chart, int width, int height, const std::string& path, std::string* error) {
    // Remembered so that the engine is stopped at the end only if it was started here; a caller
    // already using SDL_ttf keeps its fonts.
    const bool startedTtf = !TTF_WasInit();
    if (startedTtf && TTF_Init() != 0) {
        if (error) *error = std::string("cannot start the font engine: ") + TTF_GetError();
        return false;
    }
    bool ok = false;
    {
        OffscreenTarget target(width, height);
        TTF_Font* small = TTF_OpenFont(kFontRegular, 15);
        TTF_Font* label = TTF_OpenFont(kFontRegular, 18);
        TTF_Font* title = TTF_OpenFont(kFontBold, 26);
        if (!target.ok() || !small || !label || !title) {
            if (error)
                *error = !target.ok() ? std::string("cannot make an offscreen picture: ") + SDL_GetError()
                                      : std::string("cannot open ") + kFontRegular + ": " + TTF_GetError();
        } else {
            SDL_Renderer* r = target.renderer();
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, 250, 250, 247, 255);
            SDL_RenderClear(r);
            const SDL_Color ink{40, 40, 48, 255}, faint{120, 120, 130, 255};
            text(r, title, chart.title, 40, 24, ink);
            text(r, label, chart.subtitle, 40, 62, faint);

            // The plot area, with the legend in its top right corner.
            const int left = 70, right = width - 30, top = 120, bottom = height - 80;
            // Starting from 0 covers a chart with no values: the axis then ends at 1 and the bar
            // heights never divide by zero. A peak of 0.42 gives an axis of 0.5, while 0.3 stays
            // at 0.3 because the tiny subtraction absorbs rounding error.
            double peak = 0;
            for (const auto& s : chart.values)
                for (double v : s) peak = std::max(peak, v);
            // The axis ends at the next tenth above the highest bar.
            const double axis = peak > 0 ? std::ceil(peak * 10 - 1e-9) / 10 : 1;
            SDL_SetRenderDrawColor(r, 220, 220, 225, 255);
            for (int i = 0; i <= 5; ++i) {
                // Screen y grows downwards, so values are subtracted from the bottom. With a
                // height of 600 the plot runs from 520 up to 120, and the six lines lie 80 px
                // apart.
                const int y = bottom - static_cast<int>((bottom - top) * i / 5.0);
                SDL_RenderDrawLine(r, left, y, right, y);
                text(r, small, percent(axis * i / 5.0), 8, y - 9, faint);
            }
            SDL_SetRenderDrawColor(r, 40, 40, 48, 255);
            SDL_RenderDrawLine(r, left, bottom, right, bottom);
            SDL_RenderDrawLine(r, left, top, left, bottom);

            const size_t groups = chart.groups.size(), series = chart.values.size();
            // Each group gets an equal slot, with its bars in the middle 80%. At a width of 1000
            // three groups get 300 px each: a 30 px margin, 240 px of bars, 30 px again. Two
            // series then get 120 px apiece, drawn 118 wide to leave a gap.
            const double slot = groups ? static_cast<double>(right - left) / static_cast<double>(groups) : 0;
            const double barWidth = series ? slot * 0.8 / static_cast<double>(series) : 0;
            for (size_t gi = 0; gi < groups; ++gi) {
                const double x0 = left + slot * static_cast<double>(gi) + slot * 0.1;
                for (size_t si = 0; si < series; ++si) {
                    // A series shorter than the group list counts as zero for the groups it lacks.
                    const double v = gi < chart.values[si].size() ? chart.values[si][gi] : 0;
                    const int h = static_cast<int>(std::lround((bottom - top) * v / axis));
                    const SDL_Color c = si < chart.colors.size() ? sdl(chart.colors[si]) : ink;
                    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
                    // A positive value keeps at least one pixel of height: 0.0004 on an axis of
                    // 0.5 over 400 px rounds to 0 and is raised to 1. A true zero stays flat.
                    const SDL_Rect bar{static_cast<int>(x0 + barWidth * static_cast<double>(si)),
                                       bottom - std::max(h, v > 0 ? 1 : 0), std::max(1, static_cast<int>(barWidth) - 2),
                                       std::max(h, v > 0 ? 1 : 0)};
                    SDL_RenderFillRect(r, &bar);
                    text(r, small, percent(v), bar.x + bar.w / 2, bar.y - 20, c, true);
                }
                text(r, label, chart.groups[gi], static_cast<int>(x0 + slot * 0.4), bottom + 10, ink, true);
            }
            for (size_t si = 0; si < chart.series.size(); ++si) {
                const SDL_Color c = si < chart.colors.size() ? sdl(chart.colors[si]) : ink;
                const int y = top + 10 + static_cast<int>(si) * 28;
                SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
                const SDL_Rect swatch{right - 330, y, 18, 18};
                SDL_RenderFillRect(r, &swatch);
                text(r, label, chart.series[si], right - 302, y - 2, ink);
            }
            text(r, small, "win per paid spin, as a multiple of the total bet", (left + right) / 2, bottom + 40, faint,
                 true);
            ok = target.savePng(path, error);
        }
        // Runs on success and failure alike, since some fonts may have opened when another did
        // not. They must be closed before TTF_Quit.
        for (TTF_Font* f : {small, label, title})
            if (f) TTF_CloseFont(f);
    }
    if (startedTtf) TTF_Quit();
    return ok;
}

}  // namespace platform
