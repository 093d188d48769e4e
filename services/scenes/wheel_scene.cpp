// "Vuda Varuv": the bonus wheel with its pointer, the spin button that doubles as the
// countdown, and eight clips that each land on one segment and pay its prize.
//
// Sections: the wheel's segments, clips, the builder.

#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "core/kit/button_look.h"
#include "core/kit/kit.h"
#include "platform/anim.h"
#include "platform/engine.h"
#include "services/bonus/fw_button.h"
#include "services/clock/time_checker.h"
#include "services/scenes/names.h"
#include "services/scenes/scenes.h"

namespace casino::services {

using namespace kit;
using platform::AnimClip;
using platform::GameObject;
using platform::Scene;
using platform::Vec2;

namespace {

// ---------------------------------------------------------------- the wheel's segments

constexpr float kWheelY = 1.0f;
constexpr float kWheelSize = 5.8f;
constexpr float kSpinLength = 4.0f;  ///< seconds from the tap to the prize
constexpr int kTurns = 6;            ///< whole turns before the wheel settles

/// Segment i of the art sits at 90 - 45 i degrees (the first under the pointer at the top),
/// and clip i + 1 lands on it.
struct Segment {
    int prize;
    void (FWBonus::*pay)();
};
constexpr std::array<Segment, 8> kSegments{{
    {10, &FWBonus::get10},
    {25, &FWBonus::get25},
    {50, &FWBonus::get50},
    {10, &FWBonus::get10},
    {100, &FWBonus::get100},
    {25, &FWBonus::get25},
    {250, &FWBonus::get250},
    {50, &FWBonus::get50},
}};

// ---------------------------------------------------------------- clips

/// Turns the wheel clockwise so that segment `i` stops under the pointer, slowing down as a
/// wheel does, then pays that segment.
AnimClip landingClip(std::string name, int i, FWBonus& bonus) {
    AnimClip clip;
    clip.name = std::move(name);
    clip.length = kSpinLength;
    const float end = 45.0f * static_cast<float>(i) - 360.0f * kTurns;
    platform::AnimTrack turn{"", platform::AnimProperty::Rotation, {}};
    constexpr int kKeys = 24;
    for (int k = 0; k <= kKeys; ++k) {
        const float t = static_cast<float>(k) / kKeys;
        const float eased = 1.0f - std::pow(1.0f - t, 3.0f);  // out-cubic
        turn.keys.push_back({t * kSpinLength, end * eased});
    }
    clip.tracks.push_back(std::move(turn));
    auto pay = kSegments[i].pay;
    clip.events.push_back({kSpinLength, "get" + std::to_string(kSegments[i].prize), [&bonus, pay] { (bonus.*pay)(); }});
    return clip;
}

}  // namespace

// ---------------------------------------------------------------- the builder

void buildWheelScene(Scene& s) {
    buildGameChrome(s, "Vuda Varuv");
    node(s, kTimeChecker, nullptr, {0, 0}).add<TimeChecker>();

    label(s, {.name = "Headline",
              .pos = {0, 5.05f},
              .text = "SPIN EVERY 10 MINUTES",
              .px = 34,
              .color = kGold,
              .size = {6.8f, 0.6f},
              .style = platform::FontStyle::Bold});

    auto& halo = node(s, "WheelHalo", nullptr, {0, kWheelY}, {kWheelSize + 0.5f, kWheelSize + 0.5f})
                     .add<platform::Shape>(platform::ShapeKind::Circle, hex(0x1d1d30), (kWheelSize + 0.5f) * 0.5f);
    halo.outline = hex(0xf5c542, 0.35f);
    halo.outlineWidth = 0.05f;

    GameObject& wheel = node(s, kWheel, nullptr, {0, kWheelY}, {kWheelSize, kWheelSize});
    wheel.add<platform::SpriteRenderer>("bonus_wheel");
    for (int i = 0; i < 8; ++i) {
        const float deg = 90.0f - 45.0f * static_cast<float>(i);
        const float rad = deg * 3.14159265f / 180.0f;
        const float r = kWheelSize * 0.34f;
        auto& t = label(s, {.name = "Prize" + std::to_string(i),
                            .parent = &wheel,
                            .pos = {r * std::cos(rad), r * std::sin(rad)},
                            .text = std::to_string(kSegments[i].prize),
                            .px = 44,
                            .color = platform::Color::white(),
                            .size = {1.3f, 0.6f},
                            .style = platform::FontStyle::Bold});
        t.gameObject().localRotation = deg - 90.0f;
    }
    sprite(s, "WheelPointer", nullptr, {0, kWheelY + kWheelSize * 0.5f + 0.05f}, {0.9f, 0.9f}, "bonus_wheel_pointer");

    GameObject& bonusObj = node(s, kFWBonus, nullptr, {0, 0});
    auto& bonusAudio = bonusObj.add<platform::AudioSource>();
    auto& bonus = bonusObj.add<FWBonus>();
    bonus.Asource = &bonusAudio;

    auto& anim = wheel.add<platform::Animator>();
    AnimClip idle;
    idle.name = "Idle";
    idle.length = 0.1f;
    idle.tracks.push_back({"", platform::AnimProperty::Rotation, {{0, 0}}});
    anim.addState(std::move(idle));
    anim.setDefaultState("Idle");
    for (int i = 0; i < 8; ++i) {
        std::string name(FWButton::kClip);
        if (i > 0) name += std::to_string(i + 1);
        anim.addState(landingClip(std::move(name), i, bonus));
    }

    // The spin button; its caption is the countdown.
    CardStyle gold = goldButton();
    GameObject& spin = card(s, kCollectButton, nullptr, {0, -3.35f}, {5.2f, 1.3f}, {}, gold);
    auto& text = label(s, {.name = kCountdownText,
                           .parent = &spin,
                           .pos = {0, 0},
                           .text = "Spin",
                           .px = 48,
                           .color = kInk,
                           .size = {5.0f, 0.8f},
                           .style = platform::FontStyle::Bold});
    auto& button = spin.add<platform::Button>();
    auto& look = spin.add<kit::ButtonLook>();
    look.button = &button;
    look.face = spin.get<platform::SpriteRenderer>();
    look.dimmed = {1, 1, 1, 0.45f};
    auto& audio = spin.add<platform::AudioSource>();
    auto& fw = spin.add<FWButton>();
    fw.countdownText = &text;
    fw.CollectButton = &button;
    fw.FWheelAnim = &anim;
    fw.Asource = &audio;
    button.onClick.push_back([&fw] { fw.OnButtonClick(); });

    label(s, {.name = "Prizes",
              .pos = {0, -4.55f},
              .text = "Win 10, 25, 50, 100 or 250 coins",
              .px = 28,
              .color = kMuted,
              .size = {6.8f, 0.5f}});
}

}  // namespace casino::services
