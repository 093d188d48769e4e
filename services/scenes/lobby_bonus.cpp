// The daily bonus in the lobby's bank tab: the seven-day ladder, the "Collect" button whose
// caption is the countdown, and the clock check and notification set-up beside it.

#include <string>

#include "core/kit/kit.h"
#include "platform/engine.h"
#include "services/bonus/daily_bonus.h"
#include "services/bonus/notification_manager.h"
#include "services/clock/time_checker.h"
#include "services/scenes/button_look.h"
#include "services/scenes/names.h"
#include "services/scenes/scenes.h"

namespace casino::services {

using namespace kit;
using platform::GameObject;

void addDailyBonus(platform::Scene& s) {
    GameObject* slot = s.find(kDailyBonusSlot);
    if (!slot) return;
    node(s, kTimeChecker, nullptr, {0, 0}).add<TimeChecker>();
    node(s, kNotificationManager, nullptr, {0, 0}).add<NotificationManager>();

    auto& bg = panel(s, "DailyBonusPanel", slot, {0, 0}, slot->size, kPanel, 0.3f);
    bg.get<platform::Shape>()->gradientBottom = hex(0x161624);
    bg.get<platform::Shape>()->outline = hex(0xf5c542, 0.45f);
    bg.get<platform::Shape>()->outlineWidth = 0.03f;
    const float top = slot->size.y * 0.5f;
    label(s, "DailyBonusTitle", &bg, {-0.4f, top - 0.4f}, "DAILY BONUS", 32, kGold, {5.6f, 0.5f},
          platform::FontStyle::Bold, platform::TextAlign::Left);
    label(s, "DailyBonusHint", &bg, {-0.4f, top - 0.82f}, "A new step every 24 hours", 22, kMuted, {5.6f, 0.4f},
          platform::FontStyle::Regular, platform::TextAlign::Left);

    auto& daily = node(s, kDailyBonus, &bg, {0, 0}).add<DailyBonus>();
    constexpr float kPitch = 0.93f;
    for (int i = 0; i < 7; ++i) {
        const float x = kPitch * (static_cast<float>(i) - 3.0f);
        const std::string name = "bonus" + std::to_string(i + 1);
        auto& icon = sprite(s, name, &bg, {x, -0.05f}, {0.85f, 1.06f}, daily.UnSelected);
        daily.bonus[i] = &icon;
        label(s, name + "Day", &bg, {x, 0.66f}, "Day " + std::to_string(i + 1), 16, kMuted, {0.85f, 0.3f},
              platform::FontStyle::Bold);
        label(s, name + "Amount", &bg, {x, -0.36f}, std::to_string(static_cast<int>(DailyBonus::kLadder[i])), 20, kText,
              {0.85f, 0.3f}, platform::FontStyle::Bold);
    }

    GameObject& collect = card(s, kCollectButton, &bg, {0, -top + 0.65f}, {4.6f, 0.9f}, {}, goldButton());
    auto& text = label(s, kCountdownText, &collect, {0, 0}, "Collect", 38, kInk, {4.4f, 0.6f},
                       platform::FontStyle::Bold);
    auto& button = collect.add<platform::Button>();
    auto& look = collect.add<ButtonLook>();
    look.button = &button;
    look.Spr = collect.get<platform::SpriteRenderer>();
    auto& audio = collect.add<platform::AudioSource>();
    daily.countdownText = &text;
    daily.CollectButton = &button;
    daily.Asource = &audio;
    button.onClick.push_back([&daily] { daily.OnButtonClick(); });
}

}  // namespace casino::services
