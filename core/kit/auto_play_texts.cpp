/*
 * Finds a text by its enum value's position, so `AutoText` and `kAutoPlayTexts` must keep the same
 * order.
 */
#include "core/kit/auto_play_texts.h"

#include "i18n/language.h"

namespace casino::kit {

std::string_view autoText(AutoText t, i18n::Language language) {
    return i18n::sectionTexts(language, i18n::kAllTranslated, kAutoPlaySection,
                              kAutoPlayTexts)[static_cast<unsigned>(t)];
}

std::string_view autoText(AutoText t) { return autoText(t, i18n::deviceLanguage()); }

}  // namespace casino::kit
