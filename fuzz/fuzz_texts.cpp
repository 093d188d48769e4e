// A language file as it may lie on disk (hand-edited, cut short, from another version): every
// lookup either finds a string or falls back to the scene's English, and never crashes or
// throws. The texts folder is a temporary one that the setting "i18n_dir" points at.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "i18n/catalog.h"
#include "i18n/language.h"
#include "platform/engine.h"

namespace fs = std::filesystem;
using casino::i18n::Language;

namespace {

struct World {
    fs::path dir;
    std::unique_ptr<platform::Engine> engine;
    World() {
        std::string tmpl = (fs::temp_directory_path() / "fuzz-texts-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        dir = tmpl;
        engine = std::make_unique<platform::Engine>();
        engine->log.echo = false;
        engine->settings["i18n_dir"] = dir.string();
    }
};

World& world() {
    static World w;
    return w;
}

// Section and key names the translators of the scenes ask for.
constexpr const char* kSections[] = {"ButtonsTranslator", "LTranslator", "PaBTranslator", "SupportTranslator",
                                     "language"};
constexpr const char* kKeys[] = {"SupportText", "WheelText", "abouttext2", "abouttext3", "Section1", ""};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& w = world();
    std::ofstream(w.dir / "de.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    casino::i18n::forgetTexts();
    w.engine->log.clear();
    constexpr casino::i18n::LanguageSet german{Language::German};
    for (const char* section : kSections) {
        for (const char* key : kKeys) (void)casino::i18n::lookup(Language::German, section, key);
        (void)casino::i18n::translate(Language::German, german, section,
                                      {{"SupportText", nullptr}, {"WheelText", nullptr}});
    }
    // A second read of the same file comes from memory and must not report again.
    const size_t lines = w.engine->log.lines().size();
    (void)casino::i18n::lookup(Language::German, "ButtonsTranslator", "SupportText");
    if (w.engine->log.lines().size() != lines) std::abort();
    return 0;
}
