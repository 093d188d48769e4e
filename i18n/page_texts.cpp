/*
 * Looks up a caption by using its enum value as an index into its section's texts, so each enum
 * must keep the order of its entry table.
 */
#include "i18n/page_texts.h"

namespace casino::i18n {

std::string_view text(LobbyText t, Language language) {
    return sectionTexts(language, kAllTranslated, kLobbySection, kLobbyTexts)[static_cast<unsigned>(t)];
}

std::string_view text(SettingsText t, Language language) {
    return sectionTexts(language, kAllTranslated, kSettingsSection, kSettingsTexts)[static_cast<unsigned>(t)];
}

std::string_view text(RealityText t) {
    return sectionTexts(deviceLanguage(), kAllTranslated, kRealitySection, kRealityTexts)[static_cast<unsigned>(t)];
}

std::string_view text(LobbyText t) { return text(t, deviceLanguage()); }
std::string_view text(SettingsText t) { return text(t, deviceLanguage()); }

std::string fill(std::string_view text, std::string_view value) {
    std::string out(text);
    // Fills the first "{}" only, so `RealityText::Played` takes two calls, minutes first: "{} min,
    // {}" with "5" gives "5 min, {}".
    const size_t at = out.find("{}");
    if (at == std::string::npos) {
        out += ' ';
        out += value;
    } else {
        out.replace(at, 2, value);
    }
    return out;
}

}  // namespace casino::i18n
