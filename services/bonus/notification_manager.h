#pragma once
// The notification set-up (the permission and the channel) and the daily-bonus reminder's
// texts in the device language.

#include <string_view>

#include "platform/scene.h"

namespace casino {

class NotificationManager final : public platform::Component {
public:
    static constexpr std::string_view kChannelId = "channel_id";
    static constexpr std::string_view kPermission = "android.permission.POST_NOTIFICATIONS";

    /// Asks for the permission when it is not granted, then registers the channel.
    void start() override;
};

struct Reminder {
    std::string_view title;
    std::string_view text;
};

/// The reminder in a two-letter language ("de", "pl", "pt", "ru", "es"); English otherwise.
Reminder reminderFor(std::string_view language);

}  // namespace casino
