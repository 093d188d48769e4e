// The captions the code writes in the device language fit where the English fits: on the
// settings page, the profile tab and the auto-play panel, in two long languages and one
// written in Cyrillic, at normal and at large text.

#include <gtest/gtest.h>

#include <string>

#include "core/wallet/balance_memory.h"
#include "i18n/catalog.h"
#include "render/render_fixture.h"
#include "support/casino_harness.h"

namespace {

using casino::testing::gameOptions;
using platform::testing::Harness;

TEST(TranslatedFit, NoTranslatedPanelOverflowsALabelTheEnglishDoesNot) {
    Harness h(gameOptions());
    h.engine().log.echo = false;
    platform::OffscreenTarget target(720, 1280);
    ASSERT_TRUE(target.ok());
    platform::Renderer r(target.renderer(), &h.engine().log);
    // The labels overflowing on each view, at both text sizes, in the language set.
    auto overflowing = [&](const std::string& lang) {
        h.engine().locale().setDeviceCulture(lang);
        std::vector<uint64_t> counts;
        auto count = [&] {
            for (const float scale : {1.0f, 1.25f}) {
                h.engine().screen.textScale = scale;
                r.draw(h.engine());
                counts.push_back(r.stats().overflowingLabels);
            }
        };
        h.load("Main");
        h.frames(10);
        h.tap("Profile");
        h.frames(5);
        count();
        h.tap("SettingsBtn");
        h.frames(5);
        count();
        h.load("Nvuti");
        h.wait(1.2);
        h.tap("AutoButton");
        h.text("AutoRounds", "0");
        h.frames(2);
        count();
        h.load("Crash");
        h.frames(10);
        count();
        return counts;
    };
    casino::BalanceMemory::shared.balance = 1000;
    h.ads().interstitialLoaded = false;
    const std::vector<uint64_t> english = overflowing("en");
    for (const char* lang : {"de", "fi", "ru"}) {
        SCOPED_TRACE(lang);
        const std::vector<uint64_t> got = overflowing(lang);
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_LE(got[i], english[i]) << "view " << i / 2 << " at scale " << i % 2;
    }
}

}  // namespace
