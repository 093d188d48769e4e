// The game's own scenes drawn offscreen: every built scene gives a full picture, a pressed
// play button turns grey, and a resting scene re-renders nothing.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "app/key_map.h"
#include "core/wallet/balance_memory.h"
#include "platform/input.h"
#include "render/render_fixture.h"
#include "support/casino_harness.h"

namespace {

using namespace render_test;
using casino::testing::gameOptions;
using platform::Color;
using platform::testing::Harness;

TEST(SceneShot, EveryBuiltSceneFillsTheLogicalScreenWithAPicture) {
    Harness h(gameOptions());
    const auto dir = std::filesystem::path(h.dataDir()) / "shots";
    std::filesystem::create_directories(dir);
    const std::vector<std::string> scenes = h.engine().registry().names();
    ASSERT_GE(scenes.size(), 3u);
    for (const std::string& name : scenes) {
        SCOPED_TRACE(name);
        h.load(name);
        h.frames(10);
        const std::string png = (dir / (std::to_string(&name - scenes.data()) + ".png")).string();
        std::string error;
        ASSERT_TRUE(platform::saveShot(h.engine(), png, &error)) << error;
        SDL_Surface* s = IMG_Load(png.c_str());
        ASSERT_NE(s, nullptr) << IMG_GetError();
        EXPECT_EQ(s->w, h.engine().screen.logicalWidth());
        EXPECT_EQ(s->h, h.engine().screen.logicalHeight());
        if (name == "Slot") {
            EXPECT_GT(s->w, s->h) << "the slot scene is landscape";
        }
        // A real picture has many colours; a blank or single-fill one has few.
        std::set<uint32_t> colours;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        for (int y = 0; y < argb->h; y += 7)
            for (int x = 0; x < argb->w; x += 7)
                colours.insert(static_cast<const uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x]);
        EXPECT_GT(colours.size(), 40u);
        SDL_FreeSurface(argb);
        SDL_FreeSurface(s);
    }
}

TEST(SceneShot, PressedPlayButtonIsDrawnGreyAndWhiteAgainOnRelease) {
    Harness h(gameOptions());
    h.load("Chests");
    h.frames(30);
    platform::OffscreenTarget target(720, 1280);
    platform::Renderer r(target.renderer(), &h.engine().log);
    // A point on the button away from its caption.
    const platform::Vec2 at = h.object("PlayBig").worldPosition() + platform::Vec2{-2.6f, 0};
    auto colour = [&] {
        r.draw(h.engine());
        const platform::Vec2 p = r.letterbox().worldToOutput(at);
        return target.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    const Color white = colour();
    ASSERT_GT(white.r, 0.6f) << str(white);
    h.press("PlayBig");
    const Color grey = colour();
    // Darker on every channel, by no more than the press tint of 0.66.
    for (auto [g, w] : {std::pair{grey.r, white.r}, {grey.g, white.g}, {grey.b, white.b}}) {
        EXPECT_LT(g, w * 0.9f) << str(grey) << " from " << str(white);
        EXPECT_GT(g, w * 0.6f) << str(grey) << " from " << str(white);
    }
    h.release("PlayBig");
    EXPECT_TRUE(near(colour(), white, 0.02f));
}

TEST(SceneShot, RestingScenesCreateNoTexturesAndRenderNoText) {
    for (const char* scene : {"Main", "Chests"}) {
        SCOPED_TRACE(scene);
        Harness h(gameOptions());
        h.load(scene);
        h.frames(60);
        platform::OffscreenTarget target(720, 1280);
        platform::Renderer r(target.renderer(), &h.engine().log);
        r.draw(h.engine());
        const platform::RenderStats first = r.stats();
        for (int i = 0; i < 10; ++i) {
            h.frames(1);
            r.draw(h.engine());
        }
        EXPECT_EQ(r.stats().texturesCreated, first.texturesCreated);
        EXPECT_EQ(r.stats().textsRendered, first.textsRendered);
    }
}

TEST(SceneShot, AWinShowsInTheMultiplierLabels) {
    Harness h(gameOptions());
    h.load("Main");  // the first-run grant pays the stake
    h.load("Chests");
    h.wait(1.5);
    platform::OffscreenTarget target(720, 1280);
    platform::Renderer r(target.renderer(), &h.engine().log);
    auto area = [&](std::string_view obj) {
        r.draw(h.engine());
        const platform::Rect rect = h.object(obj).worldRect();
        std::string sig;
        for (float x = -0.5f; x <= 0.5f; x += 0.02f)
            for (float y = -0.4f; y <= 0.4f; y += 0.05f) {
                const platform::Vec2 p =
                    r.letterbox().worldToOutput(rect.center + platform::Vec2{x * rect.size.x, y * rect.size.y});
                const Color c = target.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
                sig += std::max({c.r, c.g, c.b}) > 0.5f ? '#' : '.';
            }
        return sig;
    };
    const std::string before = area("moneytext");
    ASSERT_NE(before.find('#'), std::string::npos) << "the label shows nothing";
    h.tap("PlayBig");
    h.wait(0.5);
    h.rng({2});
    h.tap("HeadsB");
    h.wait(1.3);
    ASSERT_EQ(h.textOf("moneytext"), "19.40");
    EXPECT_NE(area("moneytext"), before);
}

}  // namespace

namespace {

// Large text draws every label 1.25 times as large, and a label that fits its box at its own
// size still fits it: in every scene, on the lobby's tabs and on the settings page, and in
// every game while a round plays and after it, large text makes no label overflow that did
// not already.
TEST(SceneShot, LargeTextMakesNoLabelOverflowItsBox) {
    Harness h(gameOptions());
    h.engine().log.echo = false;
    platform::OffscreenTarget target(720, 1280);
    ASSERT_TRUE(target.ok());
    platform::Renderer r(target.renderer(), &h.engine().log);
    auto overflowing = [&](float scale) {
        h.engine().screen.textScale = scale;
        r.draw(h.engine());
        return r.stats().overflowingLabels;
    };
    auto check = [&](const std::string& what) {
        SCOPED_TRACE(what);
        const uint64_t own = overflowing(1);
        EXPECT_EQ(overflowing(1.25f), own);
    };
    for (const std::string& name : h.engine().registry().names()) {
        h.load(name);
        h.frames(10);
        check(name);
        if (name != "Main") continue;
        for (const char* tab : {"BankIcon", "SlotsIcon", "Favorites", "Profile"}) {
            h.tap(tab);
            h.frames(10);
            check(std::string("Main ") + tab);
        }
        h.tap("SettingsBtn");
        h.frames(5);
        check("Main settings");
    }
    // After a round: the result lines, the notices and the floating amounts.
    casino::BalanceMemory::shared.balance = 1000;
    h.ads().interstitialLoaded = false;
    for (const casino::app::SceneKeys& row : casino::app::sceneKeys()) {
        h.load(row.scene);
        for (const float after : {0.5f, 3.0f}) {
            h.key(platform::Key::Play);
            h.wait(after);
            check(std::string(row.scene) + " after a round");
        }
    }
}

}  // namespace
