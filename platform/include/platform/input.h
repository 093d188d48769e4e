#pragma once
// Pointer and key input. The window front end (or the harness) queues events; the engine
// delivers them at the start of the next frame: press to the topmost touchable object under
// the pointer (objects on the ignore-touch layer are skipped), drags to the scroll view that
// holds the pressed object, release to the pressed object, and a tap when the pointer goes
// up over that same object. Escape on the desktop is the phone's back key.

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
    void setBackKey(bool down) { back_ = down; }
    bool backKey() const { return back_; }

    /// Delivers the queued events to `scene` (the frame's input phase).
    void dispatch(Scene& scene);

    /// The topmost object under `world` that can be touched, or nullptr.
    static GameObject* hitTest(Scene& scene, Vec2 world);

    // Direct delivery, used by the harness ("tap OBJ") and by dispatch.
    void pressOn(GameObject& obj, Vec2 world);
    void moveTo(Vec2 world);
    void releaseAt(Vec2 world, bool overPressed);

    GameObject* pressed() const { return pressed_.get(); }
    Vec2 pointer() const { return pointer_; }
    void reset() { events_.clear(); pressed_ = {}; back_ = false; }

private:
    std::vector<PointerEvent> events_;
    ObjectHandle pressed_;
    ObjectHandle drag_target_;
    Vec2 pointer_;
    bool back_ = false;
};

}  // namespace platform
