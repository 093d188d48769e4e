// A reminder delivered while the game was closed shows as a banner over the first scene,
// and goes when its time is up or when the player taps it.

#include <gtest/gtest.h>

#include "services/scenes/notification_toast.h"
#include "support/casino_harness.h"

namespace casino {
namespace {

class Toast : public testing::CasinoTest {
protected:
    void show(double seconds) {
        h().load("Start");
        services::showNotificationToast(*engine().scene(),
                                        {"channel_id", "Daily bonus available", "Don't forget", "icon_0", 0}, seconds);
        h().frames(1);
    }
};

TEST_F(Toast, BannerShowsTheReminderAndGoesWhenItsTimeIsUp) {
    show(2.0);
    ASSERT_TRUE(h().active("NotificationToast"));
    EXPECT_EQ(h().textOf("NotificationToastTitle"), "Daily bonus available");
    h().wait(1.9);
    EXPECT_TRUE(h().active("NotificationToast"));
    h().wait(0.2);
    EXPECT_FALSE(h().active("NotificationToast"));
}

TEST_F(Toast, TapOnTheBannerDismissesIt) {
    show(6.0);
    h().tap("NotificationToast");
    EXPECT_FALSE(h().active("NotificationToast"));
}

}  // namespace
}  // namespace casino
