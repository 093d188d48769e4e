// Window events to the runtime's input: one pointer from the mouse or the first finger, the
// wheel, the back key, the play and choice keys and typing into the focused input field.

#include <SDL.h>

#include <optional>

#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "render/sdl/renderer_impl.h"

namespace platform {

namespace {

enum Phase { kDown = 0, kMove = 1, kUp = 2 };

// Null covers two cases alike: the ads service is not the simulated kind, or it is but shows no
// overlay. Callers can therefore use the result as the test for whether the overlay owns the
// input.
SimulatedAds* overlayAds(Engine& engine) {
    auto* ads = dynamic_cast<SimulatedAds*>(&engine.ads());
    return ads && ads->overlay() != SimulatedAds::Overlay::None ? ads : nullptr;
}

// forEach has no early exit, so `found` makes the remaining visits return at once. When several
// fields are focused, the first in hierarchy order wins.
InputField* focusedField(Scene& scene) {
    InputField* found = nullptr;
    scene.forEach([&](GameObject& o) {
        if (found || !o.activeInHierarchy()) return;
        if (auto* f = o.get<InputField>(); f && f->focused && f->interactable && f->isActiveAndEnabled()) found = f;
    });
    return found;
}

// Inactive objects are visited too, so a field hidden while focused does not take up typing again
// when it is shown.
void unfocusAll(Scene& scene) {
    scene.forEach([](GameObject& o) {
        for (auto& c : o.components())
            if (auto* f = dynamic_cast<InputField*>(c.get())) f->focused = false;
    });
}

// The keys that stand for a tap: Space and Enter play, the digits (either row) pick a choice.
std::optional<Key> shortcutKey(SDL_Keycode k) {
    if (k == SDLK_SPACE || k == SDLK_RETURN || k == SDLK_KP_ENTER) return Key::Play;
    // The digit keycodes are contiguous, so SDLK_3 - SDLK_1 + 1 gives 3. Zero has no choice in
    // either row and falls through to nullopt.
    if (k >= SDLK_1 && k <= SDLK_9) return digitKey(static_cast<int>(k - SDLK_1) + 1);
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return digitKey(static_cast<int>(k - SDLK_KP_1) + 1);
    return std::nullopt;
}

// Removes the last UTF-8 character.
void popCharacter(std::string& s) {
    if (s.empty()) return;
    // Steps back over continuation bytes (10xxxxxx) to the lead byte. For "a" followed by the two
    // bytes C3 A9, i starts at 2, moves to 1 and erase(1) leaves "a".
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    s.erase(i);
}

}  // namespace

// Takes x and y in output pixels; mouse and finger events both end up here. `down_` says that the
// pointer is pressed at all, `sceneDown_` that the scene was told of the press and still needs its
// Up.
void WindowInput::pointer(int phase, float x, float y, Engine& engine, const Letterbox& box) {
    const Vec2 world = box.outputToWorld(x, y);
    last_ = {x, y};
    if (SimulatedAds* ads = overlayAds(engine)) {
        // The overlay takes every pointer event; only its close button reacts.
        Rect close = render::overlayCloseButton(engine.screen);
        close.size = close.size * 1.3f;  // a finger-sized target
        // A click on the close button counts when both press and release fall inside it, so the
        // press result is kept until the Up.
        if (phase == kDown) overlayPress_ = close.contains(world);
        if (phase == kUp) {
            if (overlayPress_ && close.contains(world)) ads->close();
            overlayPress_ = false;
            // A press that began before the overlay came up ends without a tap.
            if (sceneDown_) engine.input.queue({PointerPhase::Up, {1e6f, 1e6f}});
            sceneDown_ = false;
        }
        // Down sets the flag, Up clears it and Move leaves it as it was. It is kept up to date
        // under the overlay because handle() uses it to filter mouse motion and to refuse a second
        // pointer.
        down_ = phase != kUp && (phase == kDown || down_);
        return;
    }
    switch (phase) {
        case kDown:
            if (Scene* s = engine.scene()) unfocusAll(*s);  // a tap on a field focuses it again
            engine.input.queue({PointerPhase::Down, world});
            down_ = true;
            sceneDown_ = true;
            break;
        case kMove:
            // Motion with nothing pressed is not queued, and below a release without a known press
            // is dropped the same way.
            if (down_) engine.input.queue({PointerPhase::Move, world});
            break;
        case kUp:
            if (down_) engine.input.queue({PointerPhase::Up, world});
            down_ = false;
            sceneDown_ = false;
            break;
        default:
            break;
    }
}

// Returns true when the event was used here and false when it was ignored or left to the caller.
bool WindowInput::handle(const SDL_Event& e, Engine& engine, const Letterbox& box, int windowW, int windowH) {
    // Mouse events come in window units, which differ from output pixels on high-density displays.
    // With a window 800 wide and an output of 1600, kx is 2 and x = 100 becomes 200. A zero-sized
    // window falls back to 1 to avoid the division.
    const float kx = windowW > 0 ? static_cast<float>(box.outputWidth) / static_cast<float>(windowW) : 1.0f;
    const float ky = windowH > 0 ? static_cast<float>(box.outputHeight) / static_cast<float>(windowH) : 1.0f;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID; taking those would
            // deliver each touch twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger_ != -1)
                return false;
            pointer(e.type == SDL_MOUSEBUTTONDOWN ? kDown : kUp, static_cast<float>(e.button.x) * kx,
                    static_cast<float>(e.button.y) * ky, engine, box);
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || finger_ != -1) return false;
            // Remembered even with no button held, because wheel events are placed at the last
            // pointer position.
            last_ = {static_cast<float>(e.motion.x) * kx, static_cast<float>(e.motion.y) * ky};
            if (!down_) return false;
            pointer(kMove, last_.x, last_.y, engine, box);
            return true;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID || overlayAds(engine)) return false;
            float steps = e.wheel.preciseY;
            // A flipped wheel reports its steps with the sign reversed; negating them gives one
            // meaning to the sign.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            if (steps == 0) return false;
            engine.input.queue({PointerPhase::Wheel, box.outputToWorld(last_.x, last_.y), steps});
            return true;
        }
        case SDL_FINGERDOWN:
            if (finger_ != -1 || down_) return false;  // one pointer: later fingers are ignored
            finger_ = static_cast<int64_t>(e.tfinger.fingerId);
            // Finger coordinates are fractions of the window, so they scale by the output size
            // directly, without kx and ky: 0.5 on an output 1080 wide is pixel 540.
            pointer(kDown, e.tfinger.x * static_cast<float>(box.outputWidth),
                    e.tfinger.y * static_cast<float>(box.outputHeight), engine, box);
            return true;
        case SDL_FINGERMOTION:
            if (static_cast<int64_t>(e.tfinger.fingerId) != finger_) return false;
            pointer(kMove, e.tfinger.x * static_cast<float>(box.outputWidth),
                    e.tfinger.y * static_cast<float>(box.outputHeight), engine, box);
            return true;
        case SDL_FINGERUP:
            if (static_cast<int64_t>(e.tfinger.fingerId) != finger_) return false;
            pointer(kUp, e.tfinger.x * static_cast<float>(box.outputWidth),
                    e.tfinger.y * static_cast<float>(box.outputHeight), engine, box);
            finger_ = -1;
            return true;
        case SDL_KEYDOWN: {
            const SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) {
                // Auto-repeat must not reset `backFrames_`, or the release of a key held for a
                // long time would be taken for a short tap.
                if (!e.key.repeat) {
                    engine.input.setBackKey(true);
                    backFrames_ = 0;
                    backReleasePending_ = false;
                }
                return true;
            }
            Scene* s = engine.scene();
            InputField* f = s ? focusedField(*s) : nullptr;
            if (!f) {
                const std::optional<Key> key = shortcutKey(k);
                // A held key triggers its shortcut once. This branch is reached only without a
                // focused field, so typing a space or a digit there does not also play or choose.
                if (!key || e.key.repeat || overlayAds(engine)) return false;
                engine.input.queueKey(*key);
                return true;
            }
            if (k == SDLK_BACKSPACE) {
                std::string t = f->text();
                popCharacter(t);
                f->setText(t);
                return true;
            }
            if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
                f->focused = false;
                return true;
            }
            // Printable characters are not handled here; they arrive as SDL_TEXTINPUT, already
            // composed by the keyboard layout or input method.
            return false;
        }
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                // A tap of the key shorter than a frame still holds it down for one frame.
                if (backFrames_ == 0) backReleasePending_ = true;
                else engine.input.setBackKey(false);
                return true;
            }
            return false;
        case SDL_TEXTINPUT: {
            Scene* s = engine.scene();
            InputField* f = s ? focusedField(*s) : nullptr;
            if (!f) return false;
            f->setText(f->text() + e.text.text);
            return true;
        }
        default:
            return false;
    }
}

// Belongs after the frame's game logic. If Down and Up arrive before the same call, `backFrames_`
// is still 0 and the release happens here; if a call lies between them, handle() releases the key
// itself.
void WindowInput::endFrame(Engine& engine) {
    ++backFrames_;
    if (backReleasePending_) {
        engine.input.setBackKey(false);
        backReleasePending_ = false;
    }
}

}  // namespace platform
