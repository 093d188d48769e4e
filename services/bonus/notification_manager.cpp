/*
 * Prepares the notification channel at start and supplies the reminder wording that the daily
 * bonus schedules on that channel.
 */
#include "services/bonus/notification_manager.h"

#include <string>

#include "platform/engine.h"

namespace casino {

void NotificationManager::start() {
    auto& n = platform::engine().notifications();
    // The answer is not awaited; the channel is registered whether or not the permission has been
    // granted.
    if (!n.permissionGranted(kPermission)) n.requestPermission(kPermission);
    n.registerChannel(
        {std::string(kChannelId), "Default Channel", platform::Importance::High, "Generic notifications"});
}

// Codes must match exactly, so "de-AT" gets the English text. The returned views point at string
// literals and stay valid for the whole run.
Reminder reminderFor(std::string_view language) {
    if (language == "de")
        return {"Täglicher Bonus verfügbar", "Vergessen Sie nicht, Ihren täglichen Bonus einzufordern!"};
    if (language == "pl") return {"Dostępny bonus dzienny", "Nie zapomnij odebrać swojego dziennego bonusu!"};
    if (language == "pt") return {"Bónus diário disponível", "Não se esqueça de reclamar o seu bónus diário!"};
    if (language == "ru") return {"Ежедневный бонус доступен", "Не забудь забрать свой ежедневный бонус!"};
    if (language == "es") return {"Bono diario disponible", "¡No olvides reclamar tu bono diario!"};
    return {"Daily bonus available", "Don't forget to claim your daily bonus!"};
}

}  // namespace casino
