// The colour wheel as drawn: after spins at different drawn speeds, the picture under the
// pointer's tip has the colour the pointer read from its contacts, so the bet is paid on
// the sector the player sees.

#include <gtest/gtest.h>

#include <cmath>

#include "core/wallet/balance_memory.h"
#include "games/wheel/odds.h"
#include "games/wheel/wheel.h"
#include "render/render_fixture.h"
#include "support/casino_harness.h"

namespace {

using namespace render_test;
using casino::testing::gameOptions;
using platform::Color;
using platform::testing::Harness;

TEST(WheelShot, TheSectorDrawnUnderThePointerIsTheColourItRead) {
    Harness h(gameOptions());
    h.ads().interstitialLoaded = false;
    casino::BalanceMemory::shared.balance = 1000;
    h.load("Wheel");
    platform::OffscreenTarget target(720, 1280);
    platform::Renderer r(target.renderer(), &h.engine().log);
    const Color drawn[] = {{},
                           {0x36 / 255.0f, 0x3a / 255.0f, 0x4a / 255.0f, 1},
                           {0xf1 / 255.0f, 0x36 / 255.0f, 0x45 / 255.0f, 1},
                           {0x21 / 255.0f, 0xeb / 255.0f, 0x28 / 255.0f, 1}};
    struct Case {
        int speed;
        float time;
    };
    const Case cases[] = {{1000, 0.5f}, {5320, 4.0f}, {2500, 1.7f}, {4000, 0.9f}, {1777, 2.6f}, {3100, 3.3f}};
    int checked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.speed << " deg/s for " << c.time << " s");
        h.rng({static_cast<double>(c.speed), static_cast<double>(c.time)});
        h.tap("buttonPlay");
        h.wait(static_cast<double>(c.time) + 3.5);
        ASSERT_FALSE(casino::wheel::WheelRotate::shared.wheelplay);
        // Near a sector's edge the divider line is drawn; judge only clear stops.
        const float a = h.object("Wheel").localRotation;
        const double local =
            std::fmod(casino::wheel::kPointerDegrees - casino::wheel::kFirstEdgeDegrees - a + 720.0, 24.0);
        if (local < 2 || local > 22) continue;
        r.draw(h.engine());
        const platform::GameObject& tri = h.object("Triangle");
        // Just inside the wheel from the tip, on the same radius.
        const platform::Vec2 at = tri.worldPosition() + platform::Vec2{0, -tri.size.y * 0.5f - 0.12f};
        const platform::Vec2 p = r.letterbox().worldToOutput(at);
        const Color seen = target.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_TRUE(near(seen, drawn[casino::wheel::Triangle::shared.color], 0.06f))
            << "drawn " << str(seen) << ", pointer read " << casino::wheel::Triangle::shared.color;
        ++checked;
    }
    EXPECT_GE(checked, 3);
}

}  // namespace
