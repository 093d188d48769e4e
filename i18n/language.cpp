/*
 * Maps locale tags to languages and back through the one table `kTranslated`, with English and two
 * extra Norwegian codes handled beside it.
 */
#include "i18n/language.h"

#include <string>

#include "platform/engine.h"

namespace casino::i18n {

Language languageFromCode(std::string_view tag) {
    // The language subtag: up to the first separator of a BCP 47 or POSIX locale name.
    const size_t cut = tag.find_first_of("-_.@");
    // Without a separator `cut` is npos and the whole tag is kept; "pt-BR" gives 2, hence "pt".
    std::string code(tag.substr(0, cut));
    for (char& c : code)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // English has no row in `kTranslated`: without this, "en" would become `Other`.
    if (code == "en") return Language::English;
    if (code == "nb" || code == "nn") return Language::Norwegian;
    for (const LanguageCode& l : kTranslated)
        if (l.code == code) return l.language;
    return Language::Other;
}

std::string_view codeOf(Language language) {
    if (language == Language::English) return "en";
    for (const LanguageCode& l : kTranslated)
        if (l.language == language) return l.code;
    return {};
}

Language deviceLanguage() { return languageFromCode(platform::engine().locale().language()); }

}  // namespace casino::i18n
