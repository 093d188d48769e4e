#pragma once
// The tween service: moves, rotations, scales, alpha and plain values over time with an
// easing curve, a delay, per-step and completion callbacks. Tweens live in a pool owned by
// the engine; a tween whose target object is destroyed ends silently.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"

namespace platform {

class GameObject;
class FadingPanel;

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The eased progress for t in [0, 1] (0 -> 0, 1 -> 1; back and elastic overshoot between).
float evaluate(Ease e, float t);

class Tweens;

/// A handle to a running tween. Setters return the handle for chaining and do nothing on a
/// tween that already ended.
class Tween {
public:
    Tween() = default;
    Tween& setEase(Ease e);
    Tween& setDelay(float seconds);
    /// Called after each step with the eased value (value tweens; the rounded value for
    /// integer tweens) or, for object tweens, the eased progress (0 at the start, 1 at the end).
    Tween& setOnUpdate(std::function<void(float)> f);
    Tween& setOnComplete(std::function<void()> f);
    /// Moves become relative: the target is an offset from where the object is when the tween
    /// starts (after its delay). Also applies to rotate, scale and alpha tweens.
    Tween& setRelative();
    /// Ignores the time scale.
    Tween& setUnscaled();
    /// Keeps a move, turn or scale a motion under reduced motion (see `Tweens::reducedMotion`):
    /// for motion that is the game's own content, such as a reel's steps, which as fades would
    /// flicker.
    Tween& keepMotion();
    /// Jumps to the end now, running the last step and the completion callback.
    void complete();
    /// Ends without completing.
    void kill();
    bool alive() const;

private:
    friend class Tweens;
    Tween(Tweens* owner, uint32_t index, uint32_t generation) : owner_(owner), index_(index), generation_(generation) {}
    Tweens* owner_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

class Tweens {
public:
    /// Reduced motion: a move, turn or scale tween started while this is set fades its object
    /// out where it stands, puts it at its end halfway and fades it back in, over the tween's
    /// own time (see `GameObject::fade`). Its callbacks and its end are as without it.
    bool reducedMotion = false;

    Tween move(GameObject& obj, Vec2 toWorld, float seconds);
    Tween moveLocal(GameObject& obj, Vec2 toLocal, float seconds);
    Tween moveLocalY(GameObject& obj, float toLocalY, float seconds);
    Tween rotate(GameObject& obj, float toDegrees, float seconds);
    Tween scale(GameObject& obj, Vec2 to, float seconds);
    Tween scaleX(GameObject& obj, float to, float seconds);
    Tween alpha(FadingPanel& panel, float to, float seconds);
    /// A plain value from `from` to `to`; `step` gets each eased value.
    Tween value(float from, float to, float seconds, std::function<void(float)> step);
    /// An integer value; `step` gets each rounded value, also the last.
    Tween valueInt(int from, int to, float seconds, std::function<void(int)> step);

    /// Advances every tween (the frame's tween phase).
    void tick(float dt, float unscaledDt);
    /// Ends every tween on `obj` (optionally completing them).
    void killFor(const GameObject& obj, bool complete = false);
    void clear();
    size_t active() const;

private:
    friend class Tween;
    enum class Kind : uint8_t { Move, MoveLocal, MoveLocalY, Rotate, Scale, ScaleX, Alpha, Value, ValueInt };
    struct Item {
        Kind kind = Kind::Value;
        bool live = false;
        bool relative = false;
        bool unscaled = false;
        bool started = false;
        bool keepMotion = false;
        bool fades = false;  ///< plays as a fade (reduced motion, decided at its start)
        Ease ease = Ease::Linear;
        uint32_t generation = 0;
        ObjectHandle target;
        FadingPanel* panel = nullptr;
        Vec2 from, to;  ///< ends of every kind but the integer tween
        float duration = 0, delay = 0, elapsed = 0;
        int intFrom = 0, intTo = 0;  ///< exact ends of an integer tween
        uint32_t born = 0;           ///< tick serial at creation
        std::function<void(float)> onUpdate;
        std::function<void(int)> onUpdateInt;
        std::function<void()> onComplete;
    };
    Tween make(Kind k, ObjectHandle target, Vec2 to, float seconds);
    Item* item(uint32_t index, uint32_t generation);
    static bool hasTarget(Kind k) { return k != Kind::Value && k != Kind::ValueInt; }
    static bool moves(Kind k) { return hasTarget(k) && k != Kind::Alpha; }
    void begin(Item& it, GameObject* obj);
    void step(uint32_t index, float dt);
    /// Applies progress `t` in [0, 1], runs the step callbacks and, at 1, completes.
    void advance(uint32_t index, GameObject* obj, float t);
    void apply(Item& it, GameObject* obj, float eased);
    void notify(uint32_t index, float value, int intValue);
    void finish(uint32_t index, bool runComplete);
    void release(uint32_t index);
    void completeNow(uint32_t index);

    std::vector<Item> items_;
    std::vector<uint32_t> free_;
    uint32_t tick_ = 0;  ///< serial of the running (or last) tick; tweens born in it wait
};

}  // namespace platform
