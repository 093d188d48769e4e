#pragma once
// The animator: named states, each playing a clip of keyframed properties and timed
// events; bool parameters and triggers drive transitions between states. Events call public
// operations of components (bound as functions by the scene builder).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"

namespace platform {

class SpriteRenderer;
class Text;
class Shape;
class FadingPanel;

enum class AnimProperty {
    LocalX,
    LocalY,
    ScaleX,
    ScaleY,
    Scale,
    Rotation,
    Alpha,   ///< alpha of the target's sprite, text, shape or fading panel
    Active,  ///< 0 hides the target, anything else shows it
};

struct Keyframe {
    float time = 0;
    float value = 0;
};

/// One property of one object, keyed over time (linear between keys, held after the last).
struct AnimTrack {
    std::string path;  ///< object below the animator's object ("" = the animator's own object)
    AnimProperty property = AnimProperty::LocalY;
    std::vector<Keyframe> keys;
    bool stepped = false;  ///< hold each key until the next instead of interpolating
    /// A flash or a blink, an effect and nothing more: with reduced motion, and in a frame sped
    /// up by quick play (where it would flicker), it shows its last key throughout.
    bool flash = false;
};

/// Runs `call` when the clip's time passes `time` (an event at 0 runs when the state starts).
struct AnimEvent {
    float time = 0;
    std::string name;  ///< the operation's name, for logs and tests
    std::function<void()> call;
};

struct AnimClip {
    std::string name;
    float length = 1;  ///< seconds
    bool loop = false;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;
};

/// Move to `to` when the condition holds: a bool parameter equal to `value`, or a trigger
/// (consumed), optionally only once the current state reached its end.
struct AnimTransition {
    std::string from;  ///< "" = from any state
    std::string to;
    std::string param;  ///< "" = no parameter (with exitTime: go on at the end)
    bool value = true;
    bool trigger = false;
    bool exitTime = false;
};

class Animator : public Component {
public:
    void addState(AnimClip clip);
    void addTransition(AnimTransition t);
    /// The state played when the object becomes active; default: the first state added.
    void setDefaultState(std::string_view name);
    /// The clip of a state, so that a game can retarget its keys between plays (keep each
    /// track's key times in order); nullptr when there is no such state. Not while it plays.
    AnimClip* stateClip(std::string_view name);

    void setBool(std::string_view name, bool v);
    bool getBool(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);

    /// Plays `state` from `normalizedTime` (0 = its beginning) on `layer` (only layer 0 here).
    void play(std::string_view state, int layer = 0, float normalizedTime = 0);

    float speed = 1;  ///< multiplies the frame time; 0 freezes the state (negative counts as 0)
    /// The state playing, or empty before any state was entered.
    const std::string& currentState() const;
    float stateTime() const { return time_; }
    /// A non-looping state reached its length; a looping one completed a pass.
    bool stateFinished() const;

    bool animates() const override { return true; }
    void animate(float dt) override;
    void onEnable() override;

private:
    struct Param {
        std::string name;
        bool value = false;
        bool trigger = false;
    };
    /// A track's target, resolved when its state is entered; the handle notices when the
    /// object is destroyed while the state plays.
    struct Target {
        ObjectHandle object;
        SpriteRenderer* sprite = nullptr;
        Text* text = nullptr;
        Shape* shape = nullptr;
        FadingPanel* panel = nullptr;
    };
    Param* param(std::string_view name, bool create);
    const AnimClip* clip() const { return current_ < clips_.size() ? &clips_[current_] : nullptr; }
    int findState(std::string_view name) const;  ///< -1 when unknown
    void enter(size_t state, float time);
    /// Writes the tracks at the current time; false when that changed the state or
    /// deactivated the animator (an activated object's hooks may call back).
    bool apply();
    /// Fires the current clip's events in (from, to] ([from, to] with `inclusiveFrom`), in
    /// time order; false when an event changed the state or deactivated the animator.
    bool fireEvents(float from, float to, bool inclusiveFrom);
    void checkTransitions();
    bool interrupted(uint32_t serial) const;

    std::vector<AnimClip> clips_;
    std::vector<AnimTransition> transitions_;
    std::vector<Param> params_;
    std::vector<Target> targets_;  ///< per track of the current state (resolved on entry)
    size_t default_ = 0;
    size_t current_ = static_cast<size_t>(-1);
    float time_ = 0;
    bool entered_ = false;  ///< events at the entry time still to fire
    bool dirty_ = false;    ///< tracks to write even if the time stands still
    bool wrapped_ = false;  ///< a looping state finished at least one pass
    bool firing_ = false;   ///< inside an event: the clips must not change
    uint32_t serial_ = 0;   ///< bumped on every state entry
};

}  // namespace platform
