#pragma once
// The daily-bonus reminder's title and text in the device language: German, Polish,
// Portuguese, Russian or Spanish, English for every other language.

#include <string>

#include "i18n/language.h"

namespace casino::i18n {

struct ReminderText {
    std::string title;
    std::string text;
};

ReminderText dailyBonusReminder(Language language);
/// In the device language.
ReminderText dailyBonusReminder();

}  // namespace casino::i18n
