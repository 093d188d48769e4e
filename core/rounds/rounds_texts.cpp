#include "core/rounds/rounds_texts.h"

#include "i18n/language.h"

namespace casino::rounds {

std::string_view roundsText(RoundsText t) {
    return i18n::sectionTexts(i18n::deviceLanguage(), i18n::kAllTranslated, kRoundsSection,
                              kRoundsTexts)[static_cast<unsigned>(t)];
}

std::string fillEach(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(text.size() + 32);
    auto next = values.begin();
    for (size_t at = 0; at < text.size();) {
        const size_t slot = text.find("{}", at);
        if (slot == std::string_view::npos || next == values.end()) {
            out.append(text.substr(at));
            break;
        }
        out.append(text.substr(at, slot - at));
        out.append(*next++);
        at = slot + 2;
    }
    for (; next != values.end(); ++next) {
        out += ' ';
        out.append(*next);
    }
    return out;
}

}  // namespace casino::rounds
