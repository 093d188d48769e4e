// Starting SDL, and the software-rendered offscreen picture used by shots, tests and
// benchmarks.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render.h"

namespace platform {

// Starts and stops SDL's video and font engines, and provides a software-drawn picture that can be
// read pixel by pixel or saved as a PNG. An OffscreenTarget owns a surface and a renderer that
// draws into it; reading or saving first flushes the renderer, so the surface is up to date.
// Saving encodes into a byte vector through a custom SDL stream, then writes that vector to disk.
// saveShot joins these steps: it makes a target, draws the engine's current screen into it and
// saves it.
SdlContext::SdlContext(bool offscreen, Log* log) {
    // Must come before the video subsystem starts, because SDL picks its driver at that moment.
    // The final 1 overrides a value already in the environment.
    if (offscreen) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // A touch screen sends finger events; the mouse events SDL would make from them too
    // would press everything twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        const std::string why = std::string("SDL: cannot start video: ") + SDL_GetError();
        if (log) log->error(why);
        else SDL_Log("%s", why.c_str());
        return;
    }
    if (TTF_Init() != 0) {
        const std::string why = std::string("SDL_ttf: cannot start: ") + TTF_GetError();
        if (log) log->error(why);
        // The destructor does nothing unless ok_ was set, so a failure here has to undo the video
        // start itself.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return;
    }
    IMG_Init(IMG_INIT_PNG);
    ok_ = true;
}

// Undoes only a start that completed, in reverse order.
SdlContext::~SdlContext() {
    if (!ok_) return;
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

struct OffscreenTarget::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// If the surface cannot be made, the renderer stays null too, so ok() needs to test only the
// renderer.
OffscreenTarget::OffscreenTarget(int width, int height) : impl_(std::make_unique<Impl>()), w_(width), h_(height) {
    impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (impl_->surface) impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
}

OffscreenTarget::~OffscreenTarget() {
    // The renderer draws into the surface, so it goes first.
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->surface) SDL_FreeSurface(impl_->surface);
}

bool OffscreenTarget::ok() const { return impl_->renderer != nullptr; }
SDL_Renderer* OffscreenTarget::renderer() const { return impl_->renderer; }

// Coordinates count from the top left. A point outside the picture, or a target that failed to
// start, reads as opaque black.
Color OffscreenTarget::pixel(int x, int y) const {
    if (!ok() || x < 0 || y < 0 || x >= w_ || y >= h_) return {0, 0, 0, 1};
    // Drawing is batched; the surface holds the picture only after a flush.
    SDL_RenderFlush(impl_->renderer);
    const SDL_Surface* s = impl_->surface;
    // The pitch is in bytes and may exceed four times the width, so the row is found by bytes and
    // only then indexed as 32-bit pixels.
    const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    const Uint32 v = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

namespace {

// The PNG is made in memory and then written with every error checked: SDL's file stream
// ignores the result of its final flush, so a full disk or /dev/full looked like success.
size_t appendToBuffer(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size * count);
    return count;
}

// Frees only the stream record; the vector belongs to savePng, which still needs the bytes.
int closeBuffer(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes, std::string* error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take fewer bytes than asked. If the first call takes 4096 of 10000, the next
        // starts at offset 4096.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A result of zero sets no errno, so it is reported as an I/O error instead of looping
            // for ever.
            if (error) *error = "cannot write " + path + ": " + std::strerror(n < 0 ? errno : EIO);
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // Some file systems report a delayed write error only on close, so its result counts as well.
    if (::close(fd) != 0) {
        if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

bool OffscreenTarget::savePng(const std::string& path, std::string* error) const {
    if (!ok()) {
        if (error) *error = "no picture to save";
        return false;
    }
    SDL_RenderFlush(impl_->renderer);
    std::vector<unsigned char> png;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        if (error) *error = std::string("cannot write ") + path + ": " + SDL_GetError();
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->write = appendToBuffer;
    rw->close = closeBuffer;
    rw->hidden.unknown.data1 = &png;
    // The last argument makes SDL_image close the stream, which calls closeBuffer; rw must not be
    // used or freed after this.
    if (IMG_SavePNG_RW(impl_->surface, rw, 1) != 0) {
        if (error) *error = std::string("cannot write ") + path + ": " + IMG_GetError();
        return false;
    }
    return writeFile(path, png, error);
}

bool saveShot(Engine& engine, const std::string& path, std::string* error) {
    OffscreenTarget target(engine.screen.logicalWidth(), engine.screen.logicalHeight());
    if (!target.ok()) {
        if (error) *error = std::string("cannot make an offscreen picture: ") + SDL_GetError();
        return false;
    }
    // Declared after the target, so it is destroyed before the SDL renderer it draws with.
    Renderer renderer(target.renderer(), &engine.log);
    renderer.draw(engine);
    return target.savePng(path, error);
}

}  // namespace platform
