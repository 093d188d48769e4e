// The simulated provider's banner: drawn along the bottom edge while it is shown, over the
// scene, and gone when it is hidden.

#include <gtest/gtest.h>

#include "render/render_fixture.h"

namespace {

using namespace render_test;

TEST(SimulatedBanner, CoversTheBottomStripOnlyWhileShown) {
    auto ads = std::make_unique<platform::SimulatedAds>();
    platform::SimulatedAds* provider = ads.get();
    Stage stage([](platform::Scene& s) { square(s, "Floor", {0, 0}, 13, kGreen); }, 720, 1280, std::move(ads));
    const platform::Vec2 bottom{2.5f, -6.3f}, above{0, -5.0f};

    stage.draw();
    EXPECT_TRUE(near(stage.at(bottom), kGreen)) << str(stage.at(bottom));

    provider->showBanner(false);
    stage.draw();
    EXPECT_FALSE(near(stage.at(bottom), kGreen, 0.2f)) << str(stage.at(bottom));
    EXPECT_TRUE(near(stage.at(above), kGreen)) << "the banner is one strip, not a cover";

    provider->hideBanner();
    stage.draw();
    EXPECT_TRUE(near(stage.at(bottom), kGreen)) << str(stage.at(bottom));
}

}  // namespace
