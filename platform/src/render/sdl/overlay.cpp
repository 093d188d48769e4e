// The simulated advertising provider's overlays: a house advertisement for the interstitial
// (its close button appears after a few seconds) and a rewarded "video" with a countdown.
// Laid out in logical pixels around the screen's centre, y up.

#include <algorithm>
#include <cmath>

#include "platform/ads.h"
#include "platform/services.h"
#include "render/sdl/renderer_impl.h"

namespace platform {

namespace {

// Owners of the overlay's labels in the text cache (any stable, distinct addresses).
const char kOverlayKeys[12] = {};
// The text cache tells labels apart by address, so labels shown together need different indices,
// and an index must stay below the array's 12.
const void* key(int i) { return &kOverlayKeys[i]; }

// With the diameter below, the rim lies 70 - 42 = 28 px from the top and right edges.
constexpr float kCloseInset = 70;     // logical px from the top-right corner to the button's centre
constexpr float kCloseDiameter = 84;  // logical px

constexpr Color kGold{1.0f, 0.84f, 0.35f, 1};
constexpr Color kGoldDeep{0.86f, 0.56f, 0.12f, 1};

}  // namespace

namespace render {

// Converts to scene units, 100 logical px each, with the origin at the centre. A 720 by 1280
// screen gives a centre of (2.9, 5.7) and a size of 0.84. drawOverlay places the button from this
// same rectangle, so the two cannot drift apart.
Rect overlayCloseButton(const Screen& screen) {
    const float w = static_cast<float>(screen.logicalWidth()), h = static_cast<float>(screen.logicalHeight());
    return {{(w * 0.5f - kCloseInset) / 100.0f, (h * 0.5f - kCloseInset) / 100.0f},
            {kCloseDiameter / 100.0f, kCloseDiameter / 100.0f}};
}

}  // namespace render

// Paints back to front: a nearly opaque backdrop, then the advertisement or the video, then the
// close button over either. Motion is computed from the overlay's age alone, so a frame does not
// depend on the frames before it; the only thing kept between calls is the countdown text.
void Renderer::Impl::drawOverlay(const SimulatedAds& ads, const Screen& screen) {
    using render::TextRun;
    using render::Xform;
    const float W = static_cast<float>(screen.logicalWidth()), H = static_cast<float>(screen.logicalHeight());
    const Xform full = render::screenXform(lb, {0, 0}, 0.01f);
    const float px = lb.scale;  // output pixels per logical pixel
    auto at = [&](float x, float y) { return render::screenXform(lb, {x / 100.0f, y / 100.0f}, 0.01f); };
    auto label = [&](int k, std::string_view text, float x, float y, float size, FontStyle style, Color c,
                     float wrap = 0) {
        TextRun s;
        s.text = text;
        // Font size and wrap width are given in output pixels, so text is rasterised at the size
        // it appears; the box passed to drawString stays in logical pixels.
        s.fontPx = size * px;
        s.style = style;
        s.color = c;
        s.wrapPx = wrap * px;
        drawString(key(k), s, at(x, y), {wrap, 0}, 1.0f);
    };
    const double age = ads.overlayAge();
    const bool video = ads.overlay() == SimulatedAds::Overlay::Video;

    fillRoundRect(full, {W, H}, 0, Color{0.02f, 0.01f, 0.05f, 0.95f}, Color{0.09f, 0.02f, 0.13f, 0.97f});

    // The card shrinks on small screens: 720 by 1280 gives 620 by 860, while a width of 600 gives
    // 520.
    const float cardW = std::min(620.0f, W - 80), cardH = std::min(860.0f, H - 120);
    if (!video) {
        // A house advertisement for a slot game of our own.
        fillRoundRect(at(0, 0), {cardW, cardH}, 40, Color{0.27f, 0.1f, 0.4f, 1}, Color{0.07f, 0.03f, 0.14f, 1});
        strokeRoundRect(at(0, 0), {cardW, cardH}, 40, 5, kGold);
        const float top = cardH * 0.5f;
        // A slow glow behind the art, pulsing with time.
        const float pulse = 0.5f + 0.5f * static_cast<float>(std::sin(age * 3.0));
        fillEllipse(at(0, top - 210), {300 + 30 * pulse, 300 + 30 * pulse}, Color{1, 0.8f, 0.3f, 0.18f},
                    Color{1, 0.5f, 0.2f, 0.05f});
        blitSprite("emoji:🎰", at(0, top - 210), {220, 220}, Color{}, true, false, 1, true);
        blitSprite("emoji:💎", at(-cardW * 0.5f + 90, top - 120), {90, 90}, Color{}, true, false, 1, true);
        blitSprite("emoji:🍒", at(cardW * 0.5f - 90, top - 300), {90, 90}, Color{}, true, false, 1, true);
        // The title shrinks with the card: 620 px allows the full 68, 520 px gives about 58.
        label(0, "LUCKY REELS", 0, top - 400, std::min(68.0f, cardW / 9), FontStyle::Bold, kGold);
        label(1, "The new slot is here.\nSpin today and collect 10,000 bonus coins!", 0, top - 500, 30,
              FontStyle::Regular, Color{0.92f, 0.88f, 0.98f, 1}, cardW - 80);
        const float by = -cardH * 0.5f + 110;
        fillRoundRect(at(0, by), {380, 100}, 50, kGold, kGoldDeep);
        label(2, "PLAY NOW", 0, by, 42, FontStyle::Bold, Color{0.18f, 0.07f, 0.02f, 1});
        label(3, "Advertisement", -W * 0.5f + 120, H * 0.5f - 70, 24, FontStyle::Regular, Color{0.7f, 0.66f, 0.78f, 1});
    } else {
        const double len = SimulatedAds::kVideoLength;
        label(4, "Rewarded video", 0, H * 0.5f - 150, 34, FontStyle::Bold, Color{0.85f, 0.82f, 0.92f, 1});
        const float vw = std::min(640.0f, W - 80), vh = vw * 9 / 16;
        // Keeps the frame's top edge at least 200 px below the screen's top, clear of the heading.
        // At 720 by 1280 the frame is 640 by 360 and the limit is 260, so 160 wins; a shorter
        // screen pushes it down.
        const float vy = std::min(160.0f, H * 0.5f - 200 - vh * 0.5f);
        fillRoundRect(at(0, vy), {vw, vh}, 24, Color{0.08f, 0.3f, 0.5f, 1}, Color{0.04f, 0.08f, 0.22f, 1});
        // The "video": a coin bouncing across a starry sky.
        for (int i = 0; i < 7; ++i) {
            const float sx = -vw * 0.42f + static_cast<float>(i) * vw * 0.14f;
            // The remainder scatters the heights without random numbers, so stars stay put between
            // frames: i from 0 to 6 gives 0, 2, 4, 1, 3, 0, 2 steps down.
            const float sy = vy + vh * 0.3f - static_cast<float>((i * 37) % 5) * vh * 0.08f;
            // Adding i shifts the phase, so the stars do not twinkle in unison.
            const float tw = 0.5f + 0.5f * static_cast<float>(std::sin(age * 4 + i));
            fillEllipse(at(sx, sy), {8 + 6 * tw, 8 + 6 * tw}, Color{1, 1, 0.9f, 0.5f + 0.5f * tw},
                        Color{1, 1, 0.9f, 0.5f});
        }
        const float cx = static_cast<float>(std::sin(age * 1.7)) * vw * 0.32f;
        // The bounce runs at twice the sideways rate, so the coin touches its lowest point at the
        // centre and at both ends of its sweep.
        const float cy = vy - vh * 0.22f + static_cast<float>(std::fabs(std::sin(age * 3.4))) * vh * 0.35f;
        blitSprite("emoji:🪙", at(cx, cy), {110, 110}, Color{}, true, false, 1, true);

        // Rounded up, so 2.3 s remaining shows 3 and 0 appears only once the full length has
        // passed.
        const int left = std::max(0, static_cast<int>(std::ceil(len - age)));
        // The string is rebuilt only when the number changes, not on every frame. It depends on
        // nothing else, so a count left from an earlier overlay is still right.
        if (left != overlayCount) {
            overlayCount = left;
            overlayCountText = "Your reward arrives in " + std::to_string(left) + " s";
        }
        const float ty = vy - vh * 0.5f - 90;
        label(5, overlayCountText, 0, ty, 36, FontStyle::Bold, Color{1, 1, 1, 1});
        const float barW = std::min(560.0f, W - 120);
        fillRoundRect(at(0, ty - 80), {barW, 18}, 9, Color{0.2f, 0.17f, 0.28f, 1}, Color{0.2f, 0.17f, 0.28f, 1});
        const float t = static_cast<float>(std::clamp(age / len, 0.0, 1.0));
        // Moving the centre keeps the left end fixed as the bar grows: for a 560 px track at t =
        // 0.25 the fill is 140 wide, centred at -210, so it starts at -280 like the track. Zero
        // width is skipped.
        if (t > 0) fillRoundRect(at(-barW * 0.5f * (1 - t), ty - 80), {barW * t, 18}, 9, kGold, kGoldDeep);
        label(6, "Close now and the reward is lost", 0, ty - 140, 24, FontStyle::Regular,
              Color{0.65f, 0.62f, 0.72f, 1});
    }

    // The close button: a countdown until the provider lets the player close.
    const Rect close = render::overlayCloseButton(screen);
    const Xform cx = render::screenXform(lb, close.center, 0.01f);
    fillEllipse(cx, {kCloseDiameter, kCloseDiameter}, Color{0.85f, 0.83f, 0.9f, 1}, Color{0.85f, 0.83f, 0.9f, 1});
    // A smaller dark disc over the light one leaves a 3 px rim.
    fillEllipse(cx, {kCloseDiameter - 6, kCloseDiameter - 6}, Color{0.1f, 0.08f, 0.14f, 1},
                Color{0.04f, 0.03f, 0.06f, 1});
    if (ads.canClose()) {
        // The centre is in scene units, and label expects logical pixels, hence the factor of 100.
        label(7, "✕", close.center.x * 100, close.center.y * 100, 40, FontStyle::Bold, Color{1, 1, 1, 1});
    } else {
        // canClose decides when the cross appears, not this number, so the count is held at 1 or
        // more until then.
        const int wait = std::max(1, static_cast<int>(std::ceil(SimulatedAds::kInterstitialCloseAfter - age)));
        static const char* const kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
        // Capping at 9 keeps the index inside the table; a longer wait shows 9 until it falls
        // below that.
        label(8, kDigits[std::min(wait, 9)], close.center.x * 100, close.center.y * 100, 36, FontStyle::Bold,
              Color{1, 1, 1, 0.85f});
    }
}

}  // namespace platform
