// How the desktop window follows the screen that scenes ask for: the windowed size of the
// orientation before entering full screen and again after leaving it, so that the lobby
// gets its portrait window back after the full-screen landscape slot.

#include <gtest/gtest.h>

#include <vector>

#include "platform/render.h"

namespace platform {
namespace {

struct Ask {
    bool fullScreen, landscape;  ///< what the scene asks for
    bool resizeFirst, setFullScreen, resizeAfter;
    bool sizedLandscapeAfter;
};

void play(const std::vector<Ask>& asks) {
    WindowShape shape;  // a portrait window, not full screen
    for (size_t i = 0; i < asks.size(); ++i) {
        SCOPED_TRACE(i);
        const Ask& a = asks[i];
        const WindowShape::Steps st = shape.follow(a.fullScreen, a.landscape);
        EXPECT_EQ(st.resizeFirst, a.resizeFirst);
        EXPECT_EQ(st.setFullScreen, a.setFullScreen);
        EXPECT_EQ(st.resizeAfter, a.resizeAfter);
        EXPECT_EQ(shape.fullScreen, a.fullScreen);
        EXPECT_EQ(shape.sizedLandscape, a.sizedLandscapeAfter);
    }
}

TEST(WindowShape, LobbyAfterTheFullScreenSlotGetsItsPortraitSizeOnceFullScreenIsLeft) {
    // The slot asks for landscape and full screen in one frame; the lobby for neither.
    play({{true, true, true, true, false, true},
          {true, true, false, false, false, true},
          {false, false, false, true, true, false}});
}

TEST(WindowShape, OrientationTurnedInFullScreenWaitsForTheWindowedSize) {
    play({{true, true, true, true, false, true},
          {true, false, false, false, false, true},
          {false, false, false, true, true, false}});
}

TEST(WindowShape, WindowedScenesResizeOnlyWhenTheOrientationTurns) {
    play({{false, false, false, false, false, false},
          {false, true, false, false, true, true},
          {false, true, false, false, false, true},
          {false, false, false, false, true, false}});
}

}  // namespace
}  // namespace platform
