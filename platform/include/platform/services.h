#pragma once
// Small device services: opening a URL, game-service sign-in, screen settings.

#include <functional>
#include <string>
#include <vector>

namespace platform {

class Log;

/// Opens a URL in the system browser. Headless runs only log it.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void open(const std::string& url) = 0;
    std::vector<std::string> opened;  ///< every URL asked for, in order
};

/// Logs the URL and keeps it (headless runs and tests).
class LoggingUrlOpener final : public UrlOpener {
public:
    explicit LoggingUrlOpener(Log& log) : log_(log) {}
    void open(const std::string& url) override;

private:
    Log& log_;
};

/// The desktop's URL opener (xdg-open, started without a shell). Only http(s) URLs are opened.
class DesktopUrlOpener final : public UrlOpener {
public:
    explicit DesktopUrlOpener(Log& log) : log_(log) {}
    void open(const std::string& url) override;

private:
    Log& log_;
};

/// Game-service sign-in. There is no game service on the desktop: the stand-in reports the
/// configured result on the next frame, which callers only log.
class SignIn {
public:
    void authenticate(std::function<void(bool success)> done);
    /// Delivers pending results (called by the engine on the main loop).
    void poll();
    bool succeeds = false;  ///< what the stand-in reports; default: not signed in
private:
    std::vector<std::function<void(bool)>> pending_;
};

enum class Orientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

/// Screen settings a scene can ask for; the window front end follows them.
struct Screen {
    Orientation orientation = Orientation::Portrait;
    bool autorotateToPortrait = true;
    bool autorotateToPortraitUpsideDown = true;
    bool fullScreen = false;
    int targetFrameRate = 60;  ///< frames per second the loop aims at
    /// Every label is drawn this much larger (1.25 for large text), each still inside its
    /// object's box: a label that would overflow shrinks back, never below its own size.
    float textScale = 1;
    /// Logical size of the screen in pixels: 720 x 1280 portrait, 1280 x 720 landscape.
    int logicalWidth() const { return landscape() ? 1280 : 720; }
    int logicalHeight() const { return landscape() ? 720 : 1280; }
    bool landscape() const {
        return orientation == Orientation::LandscapeLeft || orientation == Orientation::LandscapeRight;
    }
};

/// Where the game believes it runs; the back key is read only on Android. The desktop
/// front end and the harness present themselves as Android so that the phone's behaviour
/// (the back key) works there too; tests can pick Desktop.
enum class RuntimePlatform { Android, Desktop };

}  // namespace platform
