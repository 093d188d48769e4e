#include "i18n/reminder.h"

#include "i18n/catalog.h"
#include "i18n/english.h"
#include "platform/ui.h"

namespace casino::i18n {

ReminderText dailyBonusReminder(Language language) {
    // Written through two scratch labels so that the reminder follows the same all-or-nothing
    // rule as the scenes: a file without both texts leaves both in English.
    platform::Text title(english::kReminderTitle), text(english::kReminderText);
    translate(language, kNoticeLanguages, "DailyBonusReminder", {{"title", &title}, {"text", &text}});
    return {title.text(), text.text()};
}

ReminderText dailyBonusReminder() { return dailyBonusReminder(deviceLanguage()); }

}  // namespace casino::i18n
