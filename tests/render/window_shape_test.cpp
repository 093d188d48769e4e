// How the desktop window follows the screen that scenes ask for: full screen first, then
// the windowed size of the orientation, so that the lobby gets its portrait window back
// after the full-screen landscape slot.

#include <gtest/gtest.h>

#include <vector>

#include "platform/render.h"

namespace platform {
namespace {

struct Ask {
    bool fullScreen;
    bool landscape;
    bool expectFullScreenStep;
    bool expectResize;
    bool sizedLandscapeAfter;
};

void play(WindowShape shape, const std::vector<Ask>& asks) {
    for (size_t i = 0; i < asks.size(); ++i) {
        SCOPED_TRACE(i);
        const Ask& a = asks[i];
        const WindowShape::Steps st = shape.follow(a.fullScreen, a.landscape);
        EXPECT_EQ(st.setFullScreen, a.expectFullScreenStep);
        EXPECT_EQ(st.resize, a.expectResize);
        EXPECT_EQ(shape.fullScreen, a.fullScreen);
        EXPECT_EQ(shape.sizedLandscape, a.sizedLandscapeAfter);
    }
}

TEST(WindowShape, LobbyAfterTheFullScreenSlotIsPortraitAtItsPortraitSize) {
    // The slot asks for landscape and full screen in one frame; the lobby for neither.
    play(WindowShape{}, {{true, true, true, false, false},
                         {true, true, false, false, false},
                         {false, false, true, false, false}});
}

TEST(WindowShape, LandscapeSizeTakenWhileWindowedIsUndoneOnceFullScreenIsLeft) {
    // A window sized for landscape (F11 pressed in the slot), full screen again, then the
    // lobby: leaving full screen restores the landscape size, so the portrait size follows.
    play(WindowShape{}, {{true, true, true, false, false},
                         {false, true, true, true, true},
                         {true, true, true, false, true},
                         {false, false, true, true, false}});
}

TEST(WindowShape, FullScreenToggledInTheLobbyKeepsThePlayersWindowSize) {
    play(WindowShape{}, {{true, false, true, false, false}, {false, false, true, false, false}});
}

}  // namespace
}  // namespace platform
