#pragma once
// Pointer and key input. The window front end (or the harness) queues events; the engine
// delivers them at the start of the next frame: press to the topmost touchable object under
// the pointer (objects on the ignore-touch layer are skipped), drags to the scroll view that
// holds the pressed object, release to the pressed object, and a tap when the pointer goes
// up over that same object. Escape on the desktop is the phone's back key.

#include <cstdint>
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"

namespace platform {

class Scene;
class GameObject;

enum class PointerPhase { Down, Move, Up, Wheel };

struct PointerEvent {
    PointerPhase phase;
    Vec2 world;       ///< pointer position in world units
    float wheel = 0;  ///< wheel steps, for Wheel
    /// Delivered to this object instead of the one under the pointer (the harness's taps).
    ObjectHandle target{};
    /// For Up with a target: whether the pointer is over the target.
    bool over = true;
};

class Input {
public:
    void queue(PointerEvent e) { events_.push_back(e); }
    /// Back key state, held until released (tested every frame by the game scenes).
    void setBackKey(bool down) {
        back_ = down;
        if (!down) back_taken_ = false;
    }
    /// Down, and not taken by an overlay since it went down.
    bool backKey() const { return back_ && !back_taken_; }
    /// Something on top (an advertisement) used this press of the back key: the scenes do
    /// not see it, also while it stays held after the overlay went.
    void takeBackKey() { back_taken_ = back_; }

    /// Delivers the queued events to `scene` (the frame's input phase).
    void dispatch(Scene& scene);

    /// The topmost object under `world` that can be touched, or nullptr.
    static GameObject* hitTest(Scene& scene, Vec2 world);

    // Direct delivery, used by the harness ("tap OBJ") and by dispatch.
    void pressOn(GameObject& obj, Vec2 world);
    void moveTo(Vec2 world);
    void releaseAt(Vec2 world, bool overPressed);

    /// How long after a tap an object that now covers the tapped spot in place of the tapped
    /// one ignores presses there (seconds): the second tap of a quick double tap must not
    /// land on the button that took the first one's place (TAKE where PLAY was).
    static constexpr double kReplacedGuard = 0.3;
    /// The unscaled time of the frame being delivered (set by the engine).
    void setClock(double now) { now_ = now; }

    GameObject* pressed() const { return pressed_.get(); }
    /// How many times a pointer has gone down since start-up, wherever it landed: lets a
    /// component that acts on the player's behalf notice any touch at all.
    uint64_t downs() const { return downs_; }
    Vec2 pointer() const { return pointer_; }
    void reset() {
        events_.clear();
        pressed_ = {};
        back_ = false;
        back_taken_ = false;
        last_tapped_ = {};
        last_tap_time_ = -1e9;
    }

private:
    std::vector<PointerEvent> events_;
    ObjectHandle pressed_;
    ObjectHandle drag_target_;
    Vec2 pointer_;
    // The last tap: its object, where the pointer went up and when.
    ObjectHandle last_tapped_;
    Vec2 last_tap_at_;
    double last_tap_time_ = -1e9;
    double now_ = 0;
    uint64_t downs_ = 0;
    bool back_ = false;
    bool back_taken_ = false;
};

}  // namespace platform
