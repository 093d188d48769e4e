// The page's side of the browser build; the JavaScript halves live in platform/web/pre.js.

#ifdef __EMSCRIPTEN__

#include "render/sdl/web_page.h"

#include <SDL.h>
#include <emscripten.h>

// clang-format off
EM_JS(int, casino_page_width, (), { return Module.casinoPage ? Module.casinoPage.width() : window.innerWidth; });
// Without Module.casinoPage the browser window's own size is used; the calls below that need
// casinoPage or casinoStore do nothing when it is absent.
EM_JS(int, casino_page_height, (), { return Module.casinoPage ? Module.casinoPage.height() : window.innerHeight; });
EM_JS(void, casino_page_persist, (), { if (Module.casinoStore) Module.casinoStore.persist(); });
EM_JS(void, casino_page_orientation, (int landscape), { if (Module.casinoPage) Module.casinoPage.orientation(!!landscape); });
EM_JS(void, casino_page_fullscreen, (int on), { if (Module.casinoPage) Module.casinoPage.fullScreen(!!on); });
// Copies the text into the caller's buffer, cut to fit size bytes with the terminator, and returns
// 1 only if there is a reason.
EM_JS(int, casino_page_refusal, (char* out, int size), {
    var why = Module.casinoStore ? Module.casinoStore.refusal : '';
    stringToUTF8(why || '', out, size);
    return why ? 1 : 0;
});
EM_JS(void, casino_page_started, (), { Module.casinoStarted = true; });
EM_JS(void, casino_page_theme, (int rgb), { if (Module.casinoPage) Module.casinoPage.theme(rgb); });
// clang-format on

namespace platform::web {

void pageSize(int& w, int& h) {
    w = casino_page_width();
    h = casino_page_height();
    // A page reporting 0 x 600 yields 180 x 600, so the window never gets an empty side.
    if (w < 180) w = 180;
    if (h < 180) h = 180;
}
void persistStorage() { casino_page_persist(); }
void lockOrientation(bool landscape) { casino_page_orientation(landscape ? 1 : 0); }
void setFullScreen(bool on) { casino_page_fullscreen(on ? 1 : 0); }
const char* storageRefusal() {
    // One buffer serves all calls: the next call overwrites the text, so a caller that keeps it
    // must copy it.
    static char why[256];
    if (casino_page_refusal(why, sizeof why) == 0) why[0] = '\0';
    return why;
}
void pageStarted() { casino_page_started(); }
// The mask drops the top byte: 0xFF112233 is passed as 0x112233.
void setThemeColour(uint32_t rgb) { casino_page_theme(static_cast<int>(rgb & 0xffffff)); }

}  // namespace platform::web

extern "C" {

/// The browser's back gesture arrives as the back key: Escape, down and up, as a desktop
/// keyboard sends it.
EMSCRIPTEN_KEEPALIVE void casino_web_back() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    // SDL copies the event into its queue, so the same variable can be reused for the key-up.
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
}
}

#endif
