// The desktop window and its loop.

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <nlohmann/json.hpp>
#endif

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/log.h"
#include "platform/render.h"
#include "render/sdl/quiet_stderr.h"
#include "render/sdl/web_page.h"

namespace platform {

namespace {

/// A window of the logical screen's shape that fits the desktop with a margin; in the browser,
/// the whole page (the logical screen is letterboxed into it).
void windowSizeFor(bool landscape, int& w, int& h) {
#ifdef __EMSCRIPTEN__
    (void)landscape;
    web::pageSize(w, h);
    return;
#endif
    SDL_Rect usable{0, 0, 1280, 800};
    SDL_GetDisplayUsableBounds(0, &usable);
    const float aspect = landscape ? 16.0f / 9.0f : 9.0f / 16.0f;
    float hh = std::min(static_cast<float>(usable.h) * 0.9f, landscape ? 720.0f : 1280.0f);
    float ww = hh * aspect;
    if (ww > static_cast<float>(usable.w) * 0.9f) {
        ww = static_cast<float>(usable.w) * 0.9f;
        hh = ww / aspect;
    }
    w = std::max(180, static_cast<int>(ww));
    h = std::max(180, static_cast<int>(hh));
}

/// The refresh rate of the window's display (60 when the display does not say).
int displayRefresh(SDL_Window* window) {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) return std::min(mode.refresh_rate, 240);
    return 60;
}

}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    WindowShape shape;
    std::string error;
    Log* log = nullptr;
};

Window::Window(const std::string& title, bool landscape, bool fullScreen, Log* log) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.log = log;
    m.shape.sizedLandscape = landscape;
    m.shape.fullScreen = fullScreen;
    int w = 0, h = 0;
    windowSizeFor(landscape, w, h);
    m.window = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!m.window) {
        m.error = std::string("cannot open a window: ") + SDL_GetError();
        return;
    }
    SDL_SetWindowMinimumSize(m.window, 180, 180);
    m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!m.renderer) m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
    if (!m.renderer) {
        m.error = std::string("cannot draw in the window: ") + SDL_GetError();
        return;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m.renderer, &info) == 0 && log)
        log->infof("Window: {} renderer{}", info.name,
                   (info.flags & SDL_RENDERER_PRESENTVSYNC) ? " with vertical sync" : "");
}

Window::~Window() {
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
}

bool Window::ok() const { return impl_->renderer != nullptr; }
const std::string& Window::error() const { return impl_->error; }

bool Window::displayAvailable() {
    if (const char* driver = std::getenv("SDL_VIDEODRIVER");
        driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy"))
        return false;
    bool started = false;
    {
        render::QuietStderr quiet;
        started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    if (!started) return false;
    // With no display SDL falls back on a driver that draws nowhere; that is no window either.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool headless = !driver || std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy";
    const bool ok = !headless && SDL_GetNumVideoDisplays() > 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

#ifndef __EMSCRIPTEN__
void Window::run(Engine& engine) {
    Impl& m = *impl_;
    if (!ok()) return;
    Renderer renderer(m.renderer, &engine.log);
    WindowInput input;
    auto* simulated = dynamic_cast<SimulatedAds*>(&engine.ads());
    SDL_StartTextInput();

    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    // The picture on screen, by its fingerprint; a window event (exposed, resized) asks for
    // a new one whatever the scene did.
    uint64_t shown = 0;
    bool redraw = true;
    for (;;) {
        int winW = 0, winH = 0;
        SDL_GetWindowSize(m.window, &winW, &winH);
        const Letterbox box = renderer.fit(engine);
        bool quit = false;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) quit = true;
            else if (e.type == SDL_WINDOWEVENT) redraw = true;
            else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
                engine.screen.fullScreen = !engine.screen.fullScreen;
            else input.handle(e, engine, box, winW, winH);
        }
        if (quit) break;

        const Uint64 now = SDL_GetPerformanceCounter();
        // A stall (a dragged window, a debugger) must not fast-forward the game.
        const double dt = std::min(0.1, static_cast<double>(now - last) / freq);
        last = now;
        if (simulated) simulated->tick(dt);
        engine.frame(dt);
        input.endFrame(engine);

        // Follow what the scene asked of the screen.
        const WindowShape::Steps steps = m.shape.follow(engine.screen.fullScreen, engine.screen.landscape());
        auto resize = [&] {
            int w = 0, h = 0;
            windowSizeFor(m.shape.sizedLandscape, w, h);
            SDL_SetWindowSize(m.window, w, h);
            SDL_SetWindowPosition(m.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        };
        if (steps.resizeFirst) resize();
        if (steps.setFullScreen)
            SDL_SetWindowFullscreen(m.window, m.shape.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        if (steps.resizeAfter) resize();

        // Nothing new to show leaves the last picture up: an idle lobby costs a phone's
        // battery (or a software renderer's core) nothing but the frame's own work.
        if (steps.resizeFirst || steps.setFullScreen || steps.resizeAfter) redraw = true;
        const uint64_t now_shown = renderer.signature(engine);
        if (redraw || now_shown != shown) {
            renderer.draw(engine);
            SDL_RenderPresent(m.renderer);
            shown = now_shown;
            redraw = false;
        }

        // Vertical sync paces the loop when it draws; a virtual display returns at once, and
        // a frame that draws nothing does not wait for it, so sleep off what is left of the
        // frame. The target rate is a request: no faster than the display refreshes.
        const int fps = std::clamp(engine.screen.targetFrameRate > 0 ? engine.screen.targetFrameRate : 60, 10,
                                   displayRefresh(m.window));
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
        const double left = 1.0 / fps - spent;
        if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
    }
    SDL_StopTextInput();
}
#else
namespace {

/// What the page's animation frames carry from one to the next.
struct PageLoop {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    bool* landscape = nullptr;
    bool* fullScreen = nullptr;
    Engine* engine = nullptr;
    std::unique_ptr<Renderer> renderer;
    WindowInput input;
    SimulatedAds* simulated = nullptr;
    Uint64 last = 0;
    Uint64 presented = 0;  ///< when the last frame was presented
    double sinceSync = 0;
    int pageW = 0, pageH = 0;
    uint32_t shown = 0;           ///< serial of the scene of the last frame drawn, told to the page
    uint32_t theme = 0xFFFFFFFF;  ///< the page's theme colour as last set (none yet: no RGB is this)
};

PageLoop* thePage = nullptr;

// clang-format off
EM_JS(void, casino_page_scene_drawn, (const char* name, double gapMs), {
    if (Module.casinoPage && Module.casinoPage.sceneDrawn) Module.casinoPage.sceneDrawn(UTF8ToString(name), gapMs);
});
// clang-format on

void pageFrame(void* arg) {
    PageLoop& l = *static_cast<PageLoop*>(arg);
    Engine& engine = *l.engine;
    // The page follows the phone's screen: rotation, the address bar, a desktop window.
    int pw = 0, ph = 0;
    web::pageSize(pw, ph);
    if (pw != l.pageW || ph != l.pageH) {
        l.pageW = pw;
        l.pageH = ph;
        SDL_SetWindowSize(l.window, pw, ph);
    }
    int winW = 0, winH = 0;
    SDL_GetWindowSize(l.window, &winW, &winH);
    const Letterbox box = l.renderer->fit(engine);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
            engine.screen.fullScreen = !engine.screen.fullScreen;
        else if (e.type != SDL_QUIT) l.input.handle(e, engine, box, winW, winH);
    }
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 now = SDL_GetPerformanceCounter();
    // A tab in the background gets no frames: coming back must not fast-forward the game.
    const double dt = std::min(0.1, static_cast<double>(now - l.last) / freq);
    l.last = now;
    if (l.simulated) l.simulated->tick(dt);
    engine.frame(dt);
    l.input.endFrame(engine);
    if (engine.screen.landscape() != *l.landscape) {
        *l.landscape = engine.screen.landscape();
        web::lockOrientation(*l.landscape);
    }
    if (engine.screen.fullScreen != *l.fullScreen) {
        *l.fullScreen = engine.screen.fullScreen;
        web::setFullScreen(*l.fullScreen);
    }
    // The phone's status bar takes the page's theme colour; with the bars hidden (a slot's
    // full screen) it matches the black around the picture.
    const uint32_t theme = engine.systemBars.statusBarVisible ? engine.systemBars.statusBarColor & 0xFFFFFF : 0;
    if (theme != l.theme) {
        l.theme = theme;
        web::setThemeColour(theme);
    }
    l.renderer->draw(engine);
    SDL_RenderPresent(l.sdlRenderer);
    // By serial: a new scene may take the memory of the one it replaces.
    // With the time since the frame before was presented: how long the switch held the screen.
    const Uint64 presented = SDL_GetPerformanceCounter();
    if (const Scene* now = engine.scene(); now && now->serial() != l.shown) {
        l.shown = now->serial();
        casino_page_scene_drawn(now->name().c_str(), static_cast<double>(presented - l.presented) * 1000.0 / freq);
    }
    l.presented = presented;
    // The store writes to a file in memory; the browser's storage takes a copy now and then
    // (and when the page is hidden, see pre.js).
    l.sinceSync += dt;
    if (l.sinceSync >= 1.0) {
        l.sinceSync = 0;
        web::persistStorage();
    }
}

}  // namespace

// For the page's tests and tools: where an object can be touched, in CSS pixels, found
// through the input's own hit test over the screen; and the scene with the game's dump
// sections. Neither runs unless asked.
extern "C" EMSCRIPTEN_KEEPALIVE int casino_web_locate(const char* name, float* xy) {
    if (!thePage || !thePage->engine->scene()) return 0;
    Engine& engine = *thePage->engine;
    Scene& scene = *engine.scene();
    const Letterbox box = thePage->renderer->fit(engine);
    int winW = 0;
    SDL_GetWindowSize(thePage->window, &winW, nullptr);
    const float perCss = winW > 0 ? static_cast<float>(box.outputWidth) / static_cast<float>(winW) : 1.0f;
    const float step = std::max(1.0f, box.scale * 8.0f);
    double sx = 0, sy = 0;
    int hits = 0;
    for (float y = box.offsetY + step / 2; y < box.offsetY + box.logicalHeight * box.scale; y += step)
        for (float x = box.offsetX + step / 2; x < box.offsetX + box.logicalWidth * box.scale; x += step) {
            for (GameObject* o = Input::hitTest(scene, box.outputToWorld(x, y)); o; o = o->parent())
                if (o->name() == name) {
                    sx += x;
                    sy += y;
                    ++hits;
                    break;
                }
        }
    if (hits == 0) return 0;
    xy[0] = static_cast<float>(sx / hits) / perCss;
    xy[1] = static_cast<float>(sy / hits) / perCss;
    return hits;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* casino_web_state() {
    static std::string text;
    nlohmann::json j;
    if (thePage && thePage->engine->scene()) {
        Engine& engine = *thePage->engine;
        j["scene"] = engine.scene()->name();
        j["scenes"] = engine.registry().names();
        for (const auto& [name, provider] : engine.sections()) provider(j[name]);
    }
    text = j.dump();
    return text.c_str();
}

/// 0 with no house advertisement on screen, 1 while one shows, 2 once it can be closed.
extern "C" EMSCRIPTEN_KEEPALIVE int casino_web_ad_on_screen() {
    const SimulatedAds* ads = thePage ? thePage->simulated : nullptr;
    if (!ads || ads->overlay() == SimulatedAds::Overlay::None) return 0;
    return ads->canClose() ? 2 : 1;
}

/// The page's news that the browser's storage refused a save (pre.js, once).
extern "C" EMSCRIPTEN_KEEPALIVE void casino_web_storage_refused() {
    if (thePage) thePage->engine->storageRefused(web::storageRefusal());
}

/// Opens a scene by name after the frame, as a scene's own button would (the page's tour).
extern "C" EMSCRIPTEN_KEEPALIVE int casino_web_load(const char* name) {
    if (!thePage || !thePage->engine->registry().find(name)) return 0;
    thePage->engine->loadScene(name);
    return 1;
}

void Window::run(Engine& engine) {
    Impl& m = *impl_;
    if (!ok()) return;
    // Lives as long as the page, as the engine does.
    auto* loop = new PageLoop;
    loop->window = m.window;
    loop->sdlRenderer = m.renderer;
    // The page keeps the orientation and full-screen state it last asked the browser for in the
    // window's shape, which the desktop's resize steps would use.
    loop->landscape = &m.shape.sizedLandscape;
    loop->fullScreen = &m.shape.fullScreen;
    loop->engine = &engine;
    loop->renderer = std::make_unique<Renderer>(m.renderer, &engine.log);
    loop->simulated = dynamic_cast<SimulatedAds*>(&engine.ads());
    loop->last = SDL_GetPerformanceCounter();
    loop->presented = loop->last;
    thePage = loop;
    // A private window or a storage that failed before the game started says so now; later
    // refusals come through casino_web_storage_refused.
    if (const char* why = web::storageRefusal(); *why) engine.storageRefused(why);
    web::pageStarted();
    web::pageSize(loop->pageW, loop->pageH);
    SDL_StartTextInput();
    // The browser's animation frame paces the loop; nothing here blocks.
    emscripten_set_main_loop_arg(pageFrame, loop, 0, 0);
}
#endif

}  // namespace platform
