#pragma once
// The SDL2 front end's public face: drawing an engine's scene, turning window events into
// the runtime's input, synthesised sound, the simulated advertisement overlay and PNG shots.
// SDL types stay opaque here; only render/sdl/ includes SDL itself.
//
// Sections: SdlContext, Letterbox, Renderer, WindowInput, OffscreenTarget and shots, Window,
// SdlAudio.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/math.h"

struct SDL_Renderer;
union SDL_Event;

namespace platform {

class Engine;
class Log;

// ---------------------------------------------------------------- SdlContext

/// Starts SDL (video, events, fonts, images) for the lifetime of the object and quits it
/// after. `offscreen` picks the offscreen video driver, so that a machine without a display
/// can still render (shots, the tour, tests). Audio is started by `SdlAudio`.
class SdlContext {
public:
    explicit SdlContext(bool offscreen, Log* log = nullptr);
    ~SdlContext();
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

// ---------------------------------------------------------------- Letterbox

/// Where the logical screen sits in an output of some pixel size: scaled uniformly to fit,
/// centred, with bars on the two sides that do not fit.
struct Letterbox {
    int logicalWidth = 720;
    int logicalHeight = 1280;
    float scale = 1;        ///< output pixels per logical pixel
    float offsetX = 0;      ///< output pixel of the logical screen's left edge
    float offsetY = 0;      ///< output pixel of the logical screen's top edge
    int outputWidth = 720;  ///< size of the whole output in pixels
    int outputHeight = 1280;

    static Letterbox fit(int logicalW, int logicalH, int outputW, int outputH);

    /// An output pixel position to world units (1 unit = 100 logical px, origin at the
    /// screen's centre, y up).
    Vec2 outputToWorld(float x, float y) const;
    /// World units to an output pixel position.
    Vec2 worldToOutput(Vec2 world) const;
    /// True when the output pixel lies on the logical screen (not on a bar).
    bool onScreen(float x, float y) const;
};

// ---------------------------------------------------------------- Renderer

/// Counters a benchmark or a test reads to prove that a steady frame makes no texture.
struct RenderStats {
    uint64_t frames = 0;
    uint64_t texturesCreated = 0;  ///< every SDL texture made (sprites, emoji, text)
    uint64_t textsRendered = 0;    ///< labels rasterised by the font engine
    uint64_t spritesLoaded = 0;    ///< sprite files read (SVG rasterised, PNG decoded)
    uint64_t drawnObjects = 0;     ///< objects that drew something in the last frame
    uint64_t missingGlyphs = 0;    ///< characters of rendered labels that no font could draw
    /// Labels of the last frame drawn wider than their object's box (or, wrapped, taller):
    /// large text must add none to those already so at their own size.
    uint64_t overflowingLabels = 0;
};

/// Draws an engine's current scene into an SDL renderer: every element of ui.h in hierarchy
/// order (siblings by sorting order), inactive subtrees skipped, fading panels applied, scroll
/// views clipped to their viewport, then the simulated advertisement overlay when one shows.
/// Textures are cached: sprites by name, labels by their text, size and style (colour and
/// alpha are applied at draw time, so a fade re-renders nothing).
class Renderer {
public:
    /// `sdl` is borrowed and must outlive the renderer. Problems go to `log` (may be null).
    explicit Renderer(SDL_Renderer* sdl, Log* log = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Clears the output, draws the scene letterboxed to the output's size and the overlay.
    /// Does not present.
    void draw(Engine& engine);
    /// The mapping used by the last `draw` (or fitted now to the output when none ran yet).
    const Letterbox& letterbox() const;
    /// Fits the letterbox to the output for `engine`'s screen without drawing.
    const Letterbox& fit(const Engine& engine);

    const RenderStats& stats() const;
    /// A fingerprint of everything the next `draw` would show: the objects drawn, their
    /// transforms and every property of their drawables, the output size, the banner, and
    /// the states of what moves by the clock alone (the caret's blink, the overlay). Equal
    /// fingerprints draw the same picture, so a window can skip the frame. No allocation.
    uint64_t signature(Engine& engine) const;
    /// Drops every cached texture (the next frame loads and renders everything again).
    void clearCaches();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// ---------------------------------------------------------------- WindowInput

/// Turns SDL events into the runtime's input: mouse and touch into pointer events in world
/// units through the letterbox, the wheel into scroll steps, Escape (and the Android back
/// key) into the back key, typing into the focused input field. While the simulated
/// advertisement overlay shows, pointer events go to the overlay only.
class WindowInput {
public:
    /// Handles one event against the engine's input and scene. `windowW` x `windowH` is the
    /// window's size in the units of mouse coordinates; the letterbox is in output pixels.
    /// Returns true when the event was used.
    bool handle(const SDL_Event& e, Engine& engine, const Letterbox& box, int windowW, int windowH);
    /// What `handle` does for a pointer at an output pixel: `phase` 0 = down, 1 = move,
    /// 2 = up. Tests drive exact positions through it.
    void pointer(int phase, float outputX, float outputY, Engine& engine, const Letterbox& box);
    /// Call after each engine frame: a back key pressed and released between two frames is
    /// seen as held for one frame.
    void endFrame(Engine& engine);

private:
    bool down_ = false;       ///< the pointer is held
    bool sceneDown_ = false;  ///< ...and the scene saw its press
    int64_t finger_ = -1;     ///< the touch that drives the pointer; -1 = none
    bool overlayPress_ = false;
    Vec2 last_;           ///< last pointer position, output pixels (the wheel acts there)
    int backFrames_ = 0;  ///< frames since the back key went down
    bool backReleasePending_ = false;
};

// ---------------------------------------------------------------- OffscreenTarget and shots

/// A software-rendered picture of a fixed pixel size: shots, tests and benchmarks draw into
/// it with no window and no display.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool ok() const;
    SDL_Renderer* renderer() const;
    int width() const { return w_; }
    int height() const { return h_; }
    /// The colour of a pixel (after the last draw); opaque black outside the picture.
    Color pixel(int x, int y) const;
    /// Writes the picture as PNG; false (and a reason in `error`) when it could not.
    bool savePng(const std::string& path, std::string* error = nullptr) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int w_ = 0;
    int h_ = 0;
};

/// Draws the engine's current scene (with the overlay, if any) into a new offscreen picture
/// of the screen's logical size, 720 x 1280 or 1280 x 720, and writes it as PNG. False with
/// a reason in `error` when it could not. Needs an `SdlContext` (any driver).
bool saveShot(Engine& engine, const std::string& path, std::string* error = nullptr);

// ---------------------------------------------------------------- bar charts

/// Groups of bars side by side, one bar per series in each group, drawn by the software
/// renderer: the tools' pictures (the slot's win distribution).
struct BarChart {
    std::string title;
    std::string subtitle;
    std::vector<std::string> groups;          ///< the label under each group
    std::vector<std::string> series;          ///< the legend's names
    std::vector<Color> colors;                ///< one per series
    std::vector<std::vector<double>> values;  ///< [series][group], shares from 0 to 1
};

/// Draws `chart` into a `width` x `height` picture and writes it as PNG; false with a reason
/// in `error`. Starts the font engine itself when nothing else has.
bool saveBarChart(const BarChart& chart, int width, int height, const std::string& path, std::string* error = nullptr);

// ---------------------------------------------------------------- Window

/// What the desktop window does to follow the screen a scene asks for. The windowed size
/// follows the orientation: it is set before the window enters full screen (so that a
/// desktop which cannot show full screen still shows the right shape), and again after it
/// leaves full screen, whatever the orientation did meanwhile: SDL does not always give the
/// window its windowed size back (the landscape slot left the lobby in a landscape window,
/// and without a window manager SDL went on reporting the full-screen size).
struct WindowShape {
    bool fullScreen = false;
    bool sizedLandscape = false;  ///< the orientation the windowed size was last set for

    struct Steps {
        bool resizeFirst = false;    ///< give the window the size of `sizedLandscape`, first
        bool setFullScreen = false;  ///< then enter or leave full screen (to `fullScreen`)
        bool resizeAfter = false;    ///< then give the window the size of `sizedLandscape`
    };
    /// Takes the shape the screen asks for and says what to apply, in that order.
    Steps follow(bool wantFullScreen, bool wantLandscape) {
        Steps st;
        if (wantFullScreen && !fullScreen) {
            st.resizeFirst = sizedLandscape != wantLandscape;
            sizedLandscape = wantLandscape;
            fullScreen = true;
            st.setFullScreen = true;
        } else if (!wantFullScreen && fullScreen) {
            fullScreen = false;
            st.setFullScreen = true;
            sizedLandscape = wantLandscape;
            st.resizeAfter = true;
        } else if (!fullScreen && sizedLandscape != wantLandscape) {
            sizedLandscape = wantLandscape;
            st.resizeAfter = true;
        }
        return st;
    }
};

/// The desktop window: opened in the logical screen's shape fitted to the desktop,
/// resizable (the picture is letterboxed), turned when the scene asks for landscape and
/// switched to full screen when it asks for that (F11 toggles it too).
class Window {
public:
    /// Opens the window (needs an `SdlContext` with a real video driver).
    Window(const std::string& title, bool landscape, bool fullScreen, Log* log = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool ok() const;
    /// Why the window could not open.
    const std::string& error() const;

    /// Plays until the window is closed: events, the simulated advertisement clock, one
    /// engine frame of the real time passed (at most 0.1 s), drawing when the picture changed
    /// (see `Renderer::signature`) or the window asks; paced by vertical sync where it works
    /// and by sleeping to the engine's target frame rate, never above the display's refresh.
    void run(Engine& engine);

    /// True when SDL's video starts with a driver that shows windows.
    static bool displayAvailable();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// ---------------------------------------------------------------- SdlAudio

/// Sound through SDL2_mixer: short clips synthesised at start-up (22 kHz mono), one-shots on
/// free channels so that they overlap, `muted` honoured. Without an audio device it logs one
/// line and plays nothing; it never fails.
class SdlAudio final : public AudioBackend {
public:
    explicit SdlAudio(Log* log = nullptr);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void play(const AudioClip& clip, float volume) override;
    /// True when a device opened and the clips are ready.
    bool available() const;
    /// Samples of a synthesised clip (22050 Hz, mono, signed 16 bit); empty for an unknown
    /// name. The synthesis does not need a device, so tests can check the clips.
    static std::vector<int16_t> synthesize(const std::string& name);
    static constexpr int kSampleRate = 22050;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
