#pragma once
// A delivered reminder on the desktop: the window has no notification centre, so a reminder
// that fell due while the game was closed shows as a banner at the top of the screen when
// the game starts again.

#include "platform/notify.h"
#include "platform/scene.h"

namespace casino::services {

/// Adds the banner "NotificationToast" to a live scene; it hides itself after `seconds` of
/// real time, or when tapped.
void showNotificationToast(platform::Scene& s, const platform::Notification& n, double seconds);

}  // namespace casino::services
