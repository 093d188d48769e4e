// Reading and keeping the language files. Files are small and read at a scene's start-up,
// never per frame; each is parsed once per process, and its failure is reported once.

#include "i18n/catalog.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/ui.h"

#ifndef CASINO_I18N_DIR
// Used when the setting "i18n_dir" gives no folder; a build may define its own. The default is
// relative, so it depends on the working directory.
#define CASINO_I18N_DIR "assets/i18n"
#endif

namespace casino::i18n {

namespace {

struct File {
    // Stays false after a failed read, which the cached entry thereby remembers.
    bool ok = false;
    nlohmann::json doc;
    std::set<std::string, std::less<>> reported;  ///< sections whose lack was logged
};

// Map nodes do not move when others are added, so a File reference or a pointer into its doc holds
// until forgetTexts.
std::map<std::string, File, std::less<>>& files() {
    static std::map<std::string, File, std::less<>> cache;
    return cache;
}

/// Sections resolved for code-written texts, by folder, language and section name.
std::map<std::string, std::vector<std::string>, std::less<>>& resolved() {
    static std::map<std::string, std::vector<std::string>, std::less<>> cache;
    return cache;
}

void warn(const std::string& line) {
    if (platform::Engine::exists()) platform::engine().log.warning(line);
}

// The entry is inserted before the file is read, so a failure is cached too: later calls for the
// path return it with ok false, without another read or warning.
File& load(const std::string& path, std::string_view code) {
    auto [it, fresh] = files().try_emplace(path);
    File& f = it->second;
    if (!fresh) return f;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        warn(fmt::format("Texts: no {} language file at {}; the scene keeps its English texts", code, path));
        return f;
    }
    std::ostringstream body;
    body << in.rdbuf();
    f.doc = nlohmann::json::parse(body.str(), nullptr, /*allow_exceptions=*/false);
    if (f.doc.is_discarded() || !f.doc.is_object()) {
        warn(fmt::format("Texts: the {} language file {} is not a JSON object; the scene keeps its English texts", code,
                         path));
        // Drops the discarded or non-object value, so a failed entry keeps no content.
        f.doc = nullptr;
        return f;
    }
    f.ok = true;
    return f;
}

// The two overloads let section() check label lists and entry lists with the same code.
std::string_view keyOf(const LabelSlot& l) { return l.first; }
std::string_view keyOf(const TextEntry& e) { return e.key; }

/// The section's object when the file is good and the section holds a string under every
/// key; logs the first lack once per section.
template <class Keys>
const nlohmann::json* section(Language language, std::string_view name, const Keys& labels) {
    const std::string_view code = codeOf(language);
    if (code.empty() || language == Language::English) return nullptr;
    const std::string path = (std::filesystem::path(textsFolder()) / (std::string(code) + ".json")).string();
    File& f = load(path, code);
    if (!f.ok) return nullptr;
    const auto it = f.doc.find(name);
    std::string missing;
    // A lacking section is reported by its name alone, a lacking text as
    // "ButtonsTranslator.SupportText"; the search ends at the first lack.
    if (it == f.doc.end() || !it->is_object()) {
        missing = std::string(name);
    } else {
        for (const auto& l : labels) {
            const std::string_view key = keyOf(l);
            const auto t = it->find(key);
            if (t == it->end() || !t->is_string()) {
                missing = fmt::format("{}.{}", name, key);
                break;
            }
        }
    }
    if (missing.empty()) return &*it;
    // Keyed by section and not by text, so a different key missing later from the same section is
    // not logged again.
    if (f.reported.insert(std::string(name)).second)
        warn(fmt::format("Texts: {} has no text {}; the scene keeps its English texts", path, missing));
    return nullptr;
}

}  // namespace

std::string textsFolder() {
    if (platform::Engine::exists()) {
        // Asked on each call, so a changed setting counts from the next lookup; files read from
        // the former folder stay cached under their own paths.
        std::string dir = platform::engine().setting("i18n_dir");
        if (!dir.empty()) return dir;
    }
    return CASINO_I18N_DIR;
}

std::string lookup(Language language, std::string_view sectionName, std::string_view key) {
    // The null label is never written to; the slot only carries the key for section() to check.
    const std::initializer_list<LabelSlot> one{{key, nullptr}};
    const nlohmann::json* s = section(language, sectionName, one);
    return s ? (*s)[std::string(key)].get<std::string>() : std::string();
}

bool translate(Language language, const LanguageSet& supported, std::string_view sectionName,
               std::initializer_list<LabelSlot> labels) {
    return translate(language, supported, sectionName, std::span<const LabelSlot>(labels.begin(), labels.size()));
}

bool translate(Language language, const LanguageSet& supported, std::string_view sectionName,
               std::span<const LabelSlot> labels) {
    if (!supported.contains(language)) return false;
    const nlohmann::json* s = section(language, sectionName, labels);
    if (!s) return false;
    // section() has found a string under every key before the first write. The const operator[]
    // and get_ref rely on that check, and so does the promise to write all labels or none.
    for (const LabelSlot& l : labels)
        if (l.second) l.second->setText((*s)[std::string(l.first)].get_ref<const std::string&>());
    return true;
}

const std::vector<std::string>& sectionTexts(Language language, const LanguageSet& supported,
                                             std::string_view sectionName, std::span<const TextEntry> entries) {
    // Unsupported languages share the English entry of the cache instead of each keeping a copy.
    if (!supported.contains(language)) language = Language::English;
    // By folder too, as the file cache goes by path: a test's own folder is another set of texts.
    const std::string id = fmt::format("{}|{}|{}", textsFolder(), codeOf(language), sectionName);
    auto found = resolved().find(id);
    // The id does not include the keys, so a section should be asked for with one fixed list. Only
    // another length is noticed: with three texts kept and four entries asked for, the section is
    // resolved anew.
    if (found != resolved().end() && found->second.size() == entries.size()) return found->second;
    std::vector<std::string> texts;
    texts.reserve(entries.size());
    // With no usable section s is null and all entries take their English text. That result is
    // cached as well, so later calls do not try the file again.
    const nlohmann::json* s = language == Language::English ? nullptr : section(language, sectionName, entries);
    for (const TextEntry& e : entries)
        texts.push_back(s ? (*s)[std::string(e.key)].get<std::string>() : std::string(e.english));
    auto& slot = resolved()[id];
    // Fills the kept vector in place: the returned reference stays valid, but a new resolve
    // replaces the strings that earlier callers see through it.
    slot = std::move(texts);
    return slot;
}

// Both caches go together, as resolved() holds copies that would hide a rewritten file. References
// from sectionTexts dangle afterwards, and warnings already given can appear again.
void forgetTexts() {
    files().clear();
    resolved().clear();
}

}  // namespace casino::i18n
