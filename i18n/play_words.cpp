/*
 * Picks a play word by its enum value, which must match its position in `kPlayWords`.
 */
#include "i18n/play_words.h"

namespace casino::i18n {

std::string_view word(Word w, Language language) {
    const auto& texts = sectionTexts(language, kAllTranslated, kPlayWordsSection, kPlayWords);
    return texts[static_cast<unsigned>(w)];
}

std::string_view word(Word w) { return word(w, deviceLanguage()); }

}  // namespace casino::i18n
