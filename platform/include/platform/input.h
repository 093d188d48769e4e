#pragma once
// Pointer and key input. The window front end (or the harness) queues events; the engine
// delivers them at the start of the next frame: press to the topmost touchable object under
// the pointer (objects on the ignore-touch layer are skipped), drags to the scroll view that
// holds the pressed object, release to the pressed object, and a tap when the pointer goes
// up over that same object. Escape on the desktop is the phone's back key. The play keys
// (Space, Enter) and the digits tap the object whose `KeyShortcut` names the key.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/scene.h"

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

/// Keys that stand for a tap: Space or Enter plays, a digit picks one of a game's choices.
enum class Key : uint8_t { Play, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9 };

/// The key for digit `d` (1 to 9).
constexpr Key digitKey(int d) { return static_cast<Key>(static_cast<int>(Key::Digit1) + d - 1); }

/// Makes a key press tap the object it sits on, as a finger on its centre would: only while
/// nothing covers that spot (an open panel takes the key as it takes the finger) and never
/// while an input field has the keyboard focus (the field takes the typing). Where several
/// objects name one key, the lowest `rank` among those a tap can reach gets it (PLAY before
/// the TAKE that stands in its place).
class KeyShortcut final : public Component {
public:
    explicit KeyShortcut(Key k, int r = 0, std::function<bool()> w = {}) : key(k), rank(r), when(std::move(w)) {}
    Key key;
    int rank;
    /// When set, the shortcut counts only while this says so (TAKE while a round runs).
    std::function<bool()> when;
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

    /// A key press, delivered with the frame's pointer events.
    void queueKey(Key k) { keys_.push_back(k); }
    /// Forgets the keys not yet delivered (an advertisement on top takes them).
    void dropKeys() { keys_.clear(); }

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
    /// Half the logical screen in world units, centred on the origin (set by the engine): a
    /// key reaches only what a finger could, so not a button slid off the screen.
    void setScreenHalf(Vec2 half) { screen_half_ = half; }

    GameObject* pressed() const { return pressed_.get(); }
    /// How many times a pointer has gone down since start-up, wherever it landed: lets a
    /// component that acts on the player's behalf notice any touch at all.
    uint64_t downs() const { return downs_; }
    Vec2 pointer() const { return pointer_; }
    void reset() {
        events_.clear();
        keys_.clear();
        pressed_ = {};
        back_ = false;
        back_taken_ = false;
        last_tapped_ = {};
        last_tap_time_ = -1e9;
    }

private:
    void deliverKey(Scene& scene, Key k);

    std::vector<PointerEvent> events_;
    std::vector<Key> keys_;
    ObjectHandle pressed_;
    ObjectHandle drag_target_;
    Vec2 pointer_;
    // The last tap: its object, where the pointer went up and when.
    ObjectHandle last_tapped_;
    Vec2 last_tap_at_;
    double last_tap_time_ = -1e9;
    double now_ = 0;
    Vec2 screen_half_{3.6f, 6.4f};
    uint64_t downs_ = 0;
    bool back_ = false;
    bool back_taken_ = false;
};

}  // namespace platform
