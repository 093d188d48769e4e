#pragma once
// The phone's system bars (status bar on top, navigation bar at the bottom) as a scene asks
// for them. Orientation and full-screen mode live in `Screen`, which the window follows;
// the desktop has no bars of its own, so these values are what a phone build would apply.

#include <cstdint>

namespace platform {

struct SystemBars {
    uint32_t navigationBarColor = 0xFF000000;  ///< ARGB
    uint32_t statusBarColor = 0xFF000000;      ///< ARGB
    bool navigationBarVisible = true;
    bool statusBarVisible = true;
};

}  // namespace platform
