// The colour wheel scene: the wheel with its sector shapes, the pointer above it, the three
// colour buttons, the bet row and the spin button.
//
// The wheel's picture (assets/sprites/wheel.svg) and its shapes come from the same sector
// table (games/wheel/odds.h): a wedge per sector from the centre to the rim. The red wedges
// are shapes of the wheel object itself, the dark and green ones shapes of child objects
// named "DarkSec" and "GreenSec". The pointer's contact shape is the point of its tip, which
// lies in exactly one sector wherever the wheel stops, so the colour it read last is the one
// drawn under it.

#include "games/wheel/scene.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/kit/auto_play.h"
#include "core/kit/kit.h"
#include "games/wheel/names.h"
#include "games/wheel/rules.h"
#include "games/wheel/wheel.h"
#include "platform/physics.h"

namespace casino::wheel {

using platform::AnimClip;
using platform::AnimProperty;
using platform::GameObject;
using platform::Vec2;

namespace {

constexpr float kWheelY = 1.55f;
constexpr float kRadius = 2.75f;
constexpr float kTipRadius = kRadius * 0.86f;  ///< how far out the pointer's tip reaches
constexpr float kPointerH = 0.72f;

/// Sector i's wedge in the wheel's local space: the centre and five points along the rim.
std::vector<Vec2> wedge(int i) {
    std::vector<Vec2> pts{{0, 0}};
    const float a0 = kFirstEdgeDegrees + kSectorDegrees * static_cast<float>(i);
    constexpr int kArcPoints = 5;
    for (int k = 0; k < kArcPoints; ++k) {
        const float a = (a0 + kSectorDegrees * static_cast<float>(k) / (kArcPoints - 1)) * 3.14159265358979f / 180.0f;
        pts.push_back({kRadius * std::cos(a), kRadius * std::sin(a)});
    }
    return pts;
}

std::string_view markOf(int colour) {
    return colour == kColourRed ? kRedMark : colour == kColourDark ? kDarkMark : kGreenMark;
}

/// Each sector's mark, on the wheel so that it turns with it: towards the rim, upright when
/// its sector stands under the pointer.
void addSectorMarks(platform::Scene& s, GameObject& wheelObj) {
    for (int i = 0; i < kSectors; ++i) {
        const float deg = kFirstEdgeDegrees + kSectorDegrees * (static_cast<float>(i) + 0.5f);
        const float a = deg * 3.14159265358979f / 180.0f;
        const float r = kRadius * 0.74f;
        platform::Text& t = kit::label(s, {.name = std::string(kSectorMark) + std::to_string(i),
                                           .parent = &wheelObj,
                                           .pos = {r * std::cos(a), r * std::sin(a)},
                                           .text = markOf(sectorColour(i)),
                                           .px = 34,
                                           .color = kit::hex(0xffffff, 0.92f),
                                           .size = {0.5f, 0.5f},
                                           .style = platform::FontStyle::Bold});
        t.gameObject().localRotation = deg - kPointerDegrees;
    }
}

AnimClip clip(std::string_view name, float length, std::vector<platform::AnimTrack> tracks) {
    AnimClip c;
    c.name = std::string(name);
    c.length = length;
    c.tracks = std::move(tracks);
    return c;
}

}  // namespace

void buildScene(platform::Scene& s) {
    kit::buildGameChrome(s, "Wheel");

    // ---- the wheel and the pointer
    GameObject& glow = kit::node(s, "WheelGlow", nullptr, {0, kWheelY}, {2 * kRadius + 0.5f, 2 * kRadius + 0.5f});
    glow.add<platform::Shape>(platform::ShapeKind::Circle, kit::hex(0xf5c542, 0.12f), kRadius + 0.25f);

    GameObject& wheelObj =
        kit::node(s, kWheel, nullptr, {0, kWheelY}, {2 * kRadius * 512 / 480, 2 * kRadius * 512 / 480});
    wheelObj.add<platform::SpriteRenderer>("wheel");
    auto& rotate = wheelObj.add<WheelRotate>();
    rotate.audioSource = &wheelObj.add<platform::AudioSource>();
    for (int i = 0; i < kSectors; ++i) {
        const int colour = sectorColour(i);
        if (colour == kColourRed) {
            wheelObj.add<platform::PolygonCollider>(wedge(i));
            continue;
        }
        GameObject& sec = kit::node(s, colour == kColourDark ? kDarkSec : kGreenSec, &wheelObj, {0, 0});
        sec.add<platform::PolygonCollider>(wedge(i)).body = &wheelObj;
    }
    addSectorMarks(s, wheelObj);

    GameObject& pointer =
        kit::node(s, kTriangle, nullptr, {0, kWheelY + kTipRadius + kPointerH * 0.5f}, {0.62f, kPointerH});
    auto& pointerSprite = pointer.add<platform::SpriteRenderer>("wheel_pointer");
    pointer.add<platform::CircleCollider>(0.0f).offset = {0, -kPointerH * 0.5f};
    pointer.add<Triangle>().spr = &pointerSprite;

    // ---- the colour buttons
    struct Choice {
        std::string_view name, caption, mark;
        float x;
        platform::Color fill;
    };
    const Choice choices[] = {{kRed, "x2.1", kRedMark, -2.3f, kit::hex(0xf13645)},
                              {kDark, "x2.1", kDarkMark, 0, kit::hex(0x363a4a)},
                              {kGreen, "x14.7", kGreenMark, 2.3f, kit::hex(0x21c228)}};
    GameObject& row = kit::node(s, "ColorButtons", nullptr, {0, -2.0f});
    platform::SpriteRenderer* sprites[3] = {};
    ColorCheck* checks[3] = {};
    for (int i = 0; i < 3; ++i) {
        const Choice& c = choices[i];
        kit::CardStyle st;
        st.fill = c.fill;
        st.outline = kit::hex(0xffffff, 0.15f);
        st.radius = 0.25f;
        st.captionPx = 38;
        st.captionOffset = {0.28f, 0};  // room for the mark on the left
        GameObject& b = kit::card(s, c.name, &row, {c.x, 0}, {2.15f, 1.05f}, c.caption, st);
        if (GameObject* caption = s.find(std::string(c.name) + "Caption")) caption->size.x = 1.35f;
        kit::label(s, {.name = std::string(c.name) + "Mark",
                       .parent = &b,
                       .pos = {-0.68f, 0},
                       .text = c.mark,
                       .px = 34,
                       .size = {0.5f, 0.6f},
                       .style = platform::FontStyle::Bold});
        auto* spr = b.get<platform::SpriteRenderer>();
        spr->preserveAspect = false;
        sprites[i] = spr;
        auto& check = b.add<ColorCheck>();
        check.Checked = std::string(kChecked);
        check.Unchecked = std::string(kUnchecked);
        check.aud = &b.add<platform::AudioSource>();
        checks[i] = &check;
    }
    for (ColorCheck* c : checks) {
        c->RedSPR = sprites[0];
        c->DarkSPR = sprites[1];
        c->GreenSPR = sprites[2];
    }

    kit::buildBetPanel(s, nullptr, {0, -3.45f});

    GameObject& play = kit::card(s, kButtonPlay, nullptr, {0, -5.0f}, {6.8f, 1.2f}, "SPIN", kit::goldButton());
    auto& button = play.add<platform::Button>();
    auto& spin = play.add<ButtonWheel>();
    spin.buttonPlay = &button;
    spin.audioSource = &play.add<platform::AudioSource>();
    button.onClick.push_back([&spin] { spin.SpinWheel(); });

    // ---- the result animation: a flash of the rim once the wheel stands, then the payout
    GameObject& animObj = kit::node(s, kAnim, nullptr, {0, kWheelY}, {2 * kRadius + 0.3f, 2 * kRadius + 0.3f});
    auto& flash = animObj.add<platform::Shape>(platform::ShapeKind::Ring, kit::hex(0xffffff, 0), kRadius + 0.15f);
    flash.outline = kit::hex(0xffffff, 0.9f);
    flash.outlineWidth = 0.12f;
    auto& holder = animObj.add<Anim>();
    auto& animator = animObj.add<platform::Animator>();
    animator.addState(clip("Idle", 0.1f, {{"", AnimProperty::Alpha, {{0, 0}}}}));
    animator.addState(clip("Spinning", 0.1f, {{"", AnimProperty::Alpha, {{0, 0}}}}));
    AnimClip result = clip("Result", 0.6f, {{"", AnimProperty::Alpha, {{0, 0}, {0.15f, 1}, {0.6f, 0}}}});
    result.tracks.front().flash = true;
    result.events.push_back({0.3f, "Getmoney", [&holder] { holder.Getmoney(); }});
    animator.addState(std::move(result));
    animator.setDefaultState("Idle");
    animator.addTransition({"Idle", "Spinning", std::string(kIsStart), true});
    animator.addTransition({"Spinning", "Result", std::string(kIsStart), false});
    animator.addTransition({"Result", "Idle", "", true, false, true});
    holder.anim = &animator;
    holder.PlayButton = &button;
    holder.audioSource = &animObj.add<platform::AudioSource>();

    const kit::FloatingTexts floating = kit::buildFloatingTexts(s, nullptr, {0, kWheelY});
    spin.TextEffectLoose = floating.TextEffectLoose;
    spin.TextEffectWin = floating.TextEffectWin;
    holder.TextEffectWin = floating.TextEffectWin;

    // Auto-play spins on the colour chosen; the button stays off from the spin to the payout.
    kit::buildAutoPlay(s, nullptr, kit::autoCorner()).game = {
        .busy = [b = &button] { return !b->interactable; },
        .play = [p = &play] { kit::tapAsPlayer(p); },
        .step = {},
    };
}

}  // namespace casino::wheel
