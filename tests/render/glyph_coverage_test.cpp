// Every scene drawn in every translated language, at the normal and the large text size: each
// character of each label must come out of some font (the Japanese labels need the fallback
// font), never as an empty box.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "i18n/language.h"
#include "platform/ui.h"
#include "render/render_fixture.h"
#include "support/casino_harness.h"

namespace {

using casino::testing::gameOptions;
using platform::testing::Harness;

/// Every label's text of the scene, in tree order.
std::string textsOf(const platform::Scene& s) {
    std::string all;
    s.forEach([&all](platform::GameObject& o) {
        if (auto* t = o.get<platform::Text>()) all += t->text() + '\x1f';
    });
    return all;
}

TEST(GlyphCoverage, EverySceneInEveryLanguageDrawsAllItsCharacters) {
    // Small pictures: coverage does not depend on the size, and the run stays short.
    platform::OffscreenTarget target(360, 640);
    ASSERT_TRUE(target.ok());
    std::vector<std::string> langs{"en"};
    for (const auto& l : casino::i18n::kTranslated) langs.emplace_back(l.code);
    std::map<std::string, std::string> english;  // scene -> its texts in English
    Harness h(gameOptions());
    h.engine().log.echo = false;
    platform::Renderer renderer(target.renderer(), &h.engine().log);
    for (const std::string& lang : langs) {
        SCOPED_TRACE(lang);
        h.engine().locale().setDeviceCulture(lang);
        // At both text sizes: a large label is measured for its box, and a font that cannot
        // draw it must not be hidden behind the measuring.
        auto draw = [&](const std::string& what) {
            for (const float scale : {1.0f, 1.25f}) {
                h.engine().screen.textScale = scale;
                const uint64_t before = renderer.stats().missingGlyphs;
                renderer.draw(h.engine());
                EXPECT_EQ(renderer.stats().missingGlyphs, before) << what << " at text scale " << scale;
            }
            h.engine().screen.textScale = 1;
        };
        for (const std::string& scene : h.engine().registry().names()) {
            h.load(scene);
            h.frames(2);
            // A scene that reads the same as in English was drawn with the English run.
            const std::string texts = textsOf(*h.engine().scene());
            if (lang == "en") english[scene] = texts;
            else if (english[scene] == texts) continue;
            draw(scene);
            if (scene == "Main") {
                // The lists that hold translated labels are drawn only on their tabs.
                for (const char* tab : {"Profile", "Favorites"}) {
                    h.tap(tab);
                    h.frames(2);
                    draw(scene + " " + tab);
                }
            }
        }
    }
}

}  // namespace
