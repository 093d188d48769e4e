#pragma once
// The per-language texts: one JSON file per language under the texts folder
// (`assets/i18n/<code>.json`, or the folder of the setting "i18n_dir"), read once per process
// and kept. A file holds one object per translator, each mapping a label's name to its text:
//   { "ButtonsTranslator": { "SupportText": "…", … }, "PaBTranslator": { … }, … }
// A missing, unreadable or malformed file, or a section that lacks a text, leaves the
// scene's English in place and writes one warning line per file (and section) and process.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "i18n/language.h"

namespace platform {
class Text;
}

namespace casino::i18n {

/// The folder the language files are read from now.
std::string textsFolder();

/// The text of `key` in `section` for `language`, or "" when there is none (see above).
/// `Other` and English have no file: always "".
std::string lookup(Language language, std::string_view section, std::string_view key);

/// A label a translator writes, by the name of its text in the section.
using LabelSlot = std::pair<std::string_view, platform::Text*>;

/// Writes the texts of `section` into `labels` when `supported` holds `language` and its file
/// has every one of them; otherwise changes nothing, so a scene never mixes two languages.
/// Null labels are skipped. Returns whether the labels were written.
bool translate(Language language, const LanguageSet& supported, std::string_view section,
               std::initializer_list<LabelSlot> labels);
/// The same for a longer list built by the caller.
bool translate(Language language, const LanguageSet& supported, std::string_view section,
               std::span<const LabelSlot> labels);

/// A text the code writes itself (not a scene label): its key in the section and its English.
struct TextEntry {
    std::string_view key;
    std::string_view english;
};

/// The texts of `entries` in `section` for `language`, in their order and whole: from the
/// language's file when `supported` holds it and the section has every key, otherwise every
/// English text, so a line never mixes two languages. Read once per language and section and
/// kept (until `forgetTexts`), so callers at play time do no file or JSON work.
const std::vector<std::string>& sectionTexts(Language language, const LanguageSet& supported, std::string_view section,
                                             std::span<const TextEntry> entries);

/// Forgets every file read so far (tests that rewrite a file under the same path).
void forgetTexts();

}  // namespace casino::i18n
