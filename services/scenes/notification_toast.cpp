/*
 * Puts a notification on screen as a banner that removes itself from view. The function sizes a
 * panel to the current view, adds icon, title and text as its children, and attaches a timer
 * holding the moment to hide. Each frame the timer compares that moment with real time; a tap
 * hides the banner sooner. Hiding deactivates the panel and does not destroy it.
 */
#include "services/scenes/notification_toast.h"

#include "core/kit/kit.h"
#include "platform/engine.h"

namespace casino::services {

using namespace kit;

namespace {

class ToastTimer final : public platform::Component {
public:
    // Must be set as soon as the timer is added: at 0 the first update would hide the banner.
    double until = 0;  ///< real time since start-up at which the banner goes
    void update() override {
        if (platform::engine().time.realtimeSinceStartup >= until) gameObject().setActive(false);
    }
    void onTap() override { gameObject().setActive(false); }
};

}  // namespace

void showNotificationToast(platform::Scene& s, const platform::Notification& n, double seconds) {
    const View v = view(platform::engine().screen.landscape());
    // Leaves a margin of 0.2 on either side.
    auto& toast = panel(s, "NotificationToast", nullptr, {0, v.halfHeight - 1.0f}, {2 * v.halfWidth - 0.4f, 1.5f},
                        kPanelRaised, 0.3f);
    toast.sortingOrder = 1000;
    toast.touchable = true;
    toast.get<platform::Shape>()->outline = kGold;
    toast.get<platform::Shape>()->outlineWidth = 0.03f;
    sprite(s, "NotificationToastIcon", &toast, {-v.halfWidth + 0.75f, 0}, {0.8f, 0.8f}, "emoji:🎁");
    label(s, {.name = "NotificationToastTitle",
              .parent = &toast,
              .pos = {0.4f, 0.28f},
              .text = n.title,
              .px = 30,
              .color = kGold,
              .size = {2 * v.halfWidth - 1.8f, 0.5f},
              .style = platform::FontStyle::Bold,
              .align = platform::TextAlign::Left});
    label(s, {.name = "NotificationToastText",
              .parent = &toast,
              .pos = {0.4f, -0.25f},
              .text = n.text,
              .px = 24,
              .color = kText,
              .size = {2 * v.halfWidth - 1.8f, 0.5f},
              .style = platform::FontStyle::Regular,
              .align = platform::TextAlign::Left});
    // At 100 s since start-up, a request for 5 seconds gives 105.
    toast.add<ToastTimer>().until = platform::engine().time.realtimeSinceStartup + seconds;
}

}  // namespace casino::services
