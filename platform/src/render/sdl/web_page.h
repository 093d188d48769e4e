#pragma once
// The page around the canvas in the browser build: its size, the storage's sync, orientation,
// full screen and the theme colour. Only the browser build has these (web_page.cpp).

#ifdef __EMSCRIPTEN__

#include <cstdint>

namespace platform::web {

/// The page's size in CSS pixels (inside the safe-area insets).
void pageSize(int& w, int& h);
/// Starts writing the data folder to the browser's persistent storage unless a write runs.
void persistStorage();
/// Asks for the orientation the scene wants; only honoured in full screen on phones.
void lockOrientation(bool landscape);
/// Enters or leaves full screen through the Fullscreen API (the browser may refuse).
void setFullScreen(bool on);
/// Why the browser's storage refused to keep the game so far, or "" (read once, at start).
const char* storageRefusal();
/// Tells the page that the game runs: from now on it reports a refusal as it happens.
void pageStarted();
/// The page's theme colour (the phone's system bar), as 0xRRGGBB.
void setThemeColour(uint32_t rgb);

}  // namespace platform::web

#endif
