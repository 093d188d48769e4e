// The daily bonus in the lobby's bank tab: the seven-day ladder, the "Collect" button whose
// caption is the countdown, and the clock check and notification set-up beside it.

#include <string>

#include "core/kit/button_look.h"
#include "core/kit/kit.h"
#include "core/limits/limits.h"
#include "platform/engine.h"
#include "services/bonus/daily_bonus.h"
#include "services/bonus/notification_manager.h"
#include "services/clock/time_checker.h"
#include "services/scenes/names.h"
#include "services/scenes/scenes.h"

namespace casino::services {

using namespace kit;
using platform::GameObject;

// Builds from the outside in: clock and notifications first, then the panel, the seven steps and
// the button. DailyBonus is created before the steps because the loop reads its sprite name and
// fills its icon array.
void addDailyBonus(platform::Scene& s) {
    GameObject* slot = s.find(kDailyBonusSlot);
    // Leaves before the clock tests are installed, so a lobby without the slot keeps whatever
    // tests `limits` had.
    if (!slot) return;
    node(s, kTimeChecker, nullptr, {0, 0}).add<TimeChecker>();
    // A cool-off ends only on a clock the bonuses would trust. Before any checker has started
    // there is nothing to compare the running time with.
    limits::setClockMovedTest([] {
        return TimeChecker::shared.isTimeModified ||
               (TimeChecker::shared.initialDeviceTime != 0 && TimeChecker::runningClockMoved());
    });
    // Neither of these lambdas captures anything from the scene, so `limits` can go on calling
    // them after this lobby is gone.
    limits::setCheckedClock([] { return TimeChecker::checkedNow(); });
    node(s, kNotificationManager, nullptr, {0, 0}).add<NotificationManager>();

    auto& bg = panel(s, "DailyBonusPanel", slot, {0, 0}, slot->size, kPanel, 0.3f);
    bg.get<platform::Shape>()->gradientBottom = hex(0x161624);
    bg.get<platform::Shape>()->outline = hex(0xf5c542, 0.45f);
    bg.get<platform::Shape>()->outlineWidth = 0.03f;
    // The panel's origin is its centre, so its upper edge is at half the height; the title and
    // hint hang from that edge and the button is measured from the lower one.
    const float top = slot->size.y * 0.5f;
    label(s, {.name = "DailyBonusTitle",
              .parent = &bg,
              .pos = {-0.4f, top - 0.4f},
              .text = "DAILY BONUS",
              .px = 32,
              .color = kGold,
              .size = {5.6f, 0.5f},
              .style = platform::FontStyle::Bold,
              .align = platform::TextAlign::Left});
    label(s, {.name = "DailyBonusHint",
              .parent = &bg,
              .pos = {-0.4f, top - 0.82f},
              .text = "A new step every 24 hours",
              .px = 22,
              .color = kMuted,
              .size = {5.6f, 0.4f},
              .style = platform::FontStyle::Regular,
              .align = platform::TextAlign::Left});

    auto& daily = node(s, kDailyBonus, &bg, {0, 0}).add<DailyBonus>();
    constexpr float kPitch = 0.93f;
    for (int i = 0; i < 7; ++i) {
        // Centres the row on step four: i = 0 gives -2.79, i = 3 gives 0 and i = 6 gives 2.79.
        // Icons 0.85 wide at a pitch of 0.93 leave 0.08 between them.
        const float x = kPitch * (static_cast<float>(i) - 3.0f);
        const std::string name = "bonus" + std::to_string(i + 1);
        auto& icon = sprite(s, name, &bg, {x, -0.05f}, {0.85f, 1.06f}, daily.UnSelected);
        // Index i holds day i + 1, the same order as kLadder, so icon, day and amount stay in
        // step.
        daily.bonus[i] = &icon;
        label(s, {.name = name + "Day",
                  .parent = &bg,
                  .pos = {x, 0.66f},
                  .text = "Day " + std::to_string(i + 1),
                  .px = 16,
                  .color = kMuted,
                  .size = {0.85f, 0.3f},
                  .style = platform::FontStyle::Bold});
        // The cast drops any fraction, so the label shows whole coins.
        label(s, {.name = name + "Amount",
                  .parent = &bg,
                  .pos = {x, -0.36f},
                  .text = std::to_string(static_cast<int>(DailyBonus::kLadder[i])),
                  .px = 20,
                  .color = kText,
                  .size = {0.85f, 0.3f},
                  .style = platform::FontStyle::Bold});
    }

    // Half of the 0.9 height is 0.45, which leaves 0.2 between the button and the panel's lower
    // edge.
    GameObject& collect = card(s, kCollectButton, &bg, {0, -top + 0.65f}, {4.6f, 0.9f}, {}, goldButton());
    auto& text = label(s, {.name = kCountdownText,
                           .parent = &collect,
                           .pos = {0, 0},
                           .text = "Collect",
                           .px = 38,
                           .color = kInk,
                           .size = {4.4f, 0.6f},
                           .style = platform::FontStyle::Bold});
    auto& button = collect.add<platform::Button>();
    auto& look = collect.add<kit::ButtonLook>();
    look.button = &button;
    look.face = collect.get<platform::SpriteRenderer>();
    look.dimmed = {1, 1, 1, 0.45f};
    auto& audio = collect.add<platform::AudioSource>();
    daily.countdownText = &text;
    daily.CollectButton = &button;
    daily.Asource = &audio;
    // The captured component belongs to a node under the same panel as the button, so both go
    // together.
    button.onClick.push_back([&daily] { daily.OnButtonClick(); });
}

}  // namespace casino::services
