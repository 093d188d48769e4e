// The simulated provider's banner: a house advertisement strip along the bottom edge, over
// the scene, as a phone's banner sits over the app. Laid out in logical pixels, y up.

#include "platform/services.h"
#include "render/sdl/renderer_impl.h"

namespace platform {

namespace {

// Owners of the banner's labels in the text cache.
const char kBannerKeys[2] = {};

/// A phone banner is 50 dp tall on a 360 dp wide screen: an eighth of a unit per 20 dp.
constexpr float kBannerHeight = 100;  // logical px

}  // namespace

void Renderer::Impl::drawBanner(const Screen& screen) {
    const float W = static_cast<float>(screen.logicalWidth()), H = static_cast<float>(screen.logicalHeight());
    const float y = -H * 0.5f + kBannerHeight * 0.5f;
    const render::Xform at = render::screenXform(lb, {0, y / 100.0f}, 0.01f);
    const float px = lb.scale;
    fillRoundRect(at, {W, kBannerHeight}, 0, Color{0.27f, 0.1f, 0.4f, 1}, Color{0.1f, 0.04f, 0.18f, 1});
    blitSprite("emoji:🎰", render::screenXform(lb, {(-W * 0.5f + 60) / 100.0f, y / 100.0f}, 0.01f), {70, 70}, Color{},
               true, false, 1, true);
    auto label = [&](int k, std::string_view text, float x, float ly, float size, FontStyle style, Color c) {
        render::TextRun r;
        r.text = text;
        r.fontPx = size * px;
        r.style = style;
        r.color = c;
        drawString(&kBannerKeys[k], r, render::screenXform(lb, {x / 100.0f, ly / 100.0f}, 0.01f), {0, 0}, 1.0f);
    };
    label(0, "LUCKY REELS · 10,000 free coins today", 35, y + 12, 26, FontStyle::Bold, Color{1.0f, 0.84f, 0.35f, 1});
    label(1, "Advertisement", 35, y - 24, 18, FontStyle::Regular, Color{0.75f, 0.7f, 0.82f, 1});
}

}  // namespace platform
