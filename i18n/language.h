#pragma once
// The languages the translated labels know, told from the device language.

#include <array>
#include <initializer_list>
#include <string_view>

namespace casino::i18n {

enum class Language {
    English,
    Czech,
    Danish,
    Estonian,
    Finnish,
    French,
    German,
    Greek,
    Hungarian,
    Italian,
    Japanese,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    Spanish,
    Swedish,
    Turkish,
    Ukrainian,
    Other,  ///< any language without texts of its own: the scenes keep their English
};

/// A language and the ISO 639-1 code that names its data file (`assets/i18n/<code>.json`).
struct LanguageCode {
    Language language;
    std::string_view code;
};

/// The 21 languages that have texts besides the English of the scenes.
inline constexpr std::array<LanguageCode, 21> kTranslated{{
    {Language::Czech, "cs"},     {Language::Danish, "da"},   {Language::Estonian, "et"},   {Language::Finnish, "fi"},
    {Language::French, "fr"},    {Language::German, "de"},   {Language::Greek, "el"},      {Language::Hungarian, "hu"},
    {Language::Italian, "it"},   {Language::Japanese, "ja"}, {Language::Latvian, "lv"},    {Language::Lithuanian, "lt"},
    {Language::Norwegian, "no"}, {Language::Polish, "pl"},   {Language::Portuguese, "pt"}, {Language::Romanian, "ro"},
    {Language::Russian, "ru"},   {Language::Spanish, "es"},  {Language::Swedish, "sv"},    {Language::Turkish, "tr"},
    {Language::Ukrainian, "uk"},
}};

/// The language of an ISO 639 code or a locale tag ("de", "pt-BR", "nb_NO.UTF-8", "RU").
/// Norwegian Bokmål and Nynorsk ("nb", "nn") count as Norwegian; "en" is English; anything
/// else is `Other`.
Language languageFromCode(std::string_view tag);
/// The data file code of a translated language; "en" for English, "" for `Other`.
std::string_view codeOf(Language language);

/// The device language as the platform reports it now (the engine's device culture).
Language deviceLanguage();

/// A set of languages: which ones a translator has texts for.
class LanguageSet {
public:
    constexpr LanguageSet(std::initializer_list<Language> languages) {
        for (Language l : languages) bits_ |= bit(l);
    }
    constexpr bool contains(Language l) const { return (bits_ & bit(l)) != 0; }

private:
    static constexpr unsigned bit(Language l) { return 1u << static_cast<unsigned>(l); }
    unsigned bits_ = 0;
};

/// Every translated language.
inline constexpr LanguageSet kAllTranslated{
    Language::Czech,     Language::Danish,     Language::Estonian,  Language::Finnish, Language::French,
    Language::German,    Language::Greek,      Language::Hungarian, Language::Italian, Language::Japanese,
    Language::Latvian,   Language::Lithuanian, Language::Norwegian, Language::Polish,  Language::Portuguese,
    Language::Romanian,  Language::Russian,    Language::Spanish,   Language::Swedish, Language::Turkish,
    Language::Ukrainian,
};

/// The languages of the gambling-addiction notice and of the daily-bonus reminder.
inline constexpr LanguageSet kNoticeLanguages{Language::German, Language::Polish, Language::Portuguese,
                                              Language::Russian, Language::Spanish};

}  // namespace casino::i18n
