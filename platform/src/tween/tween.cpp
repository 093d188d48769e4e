// The tween pool.
//
// Sections: handle setters, creation, the tick, ending (complete, kill, killFor, clear).
//
// Items live in one vector reused through a free list, so a steady stream of tweens stops
// allocating once the pool has grown to its peak. Callbacks may create or end tweens while
// the pool is being walked; hence the rules below:
//  - the tick walks by index up to the size it had when it began, and skips tweens born
//    during it (a new tween takes its first step in the next frame);
//  - no reference into items_ is held across a callback: the callback is moved out of its
//    slot for the call (moving a std::function does not allocate) and put back only if the
//    tween is still the same one (same generation) afterwards;
//  - a slot is released (generation bumped) before its completion callback runs, so a
//    handle to the finished tween is dead inside the callback and the slot may be reused.

#include "platform/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/scene.h"
#include "platform/ui.h"

namespace platform {

namespace {

// Accumulated frame times miss an exact duration by a few ulps (30 frames of 1/60 s sum to
// slightly less than 0.5 s); without the tolerance such a tween, or such a delay, would take
// one frame more or less depending on rounding.
constexpr float kDoneTolerance = 1e-5f;

float mix(float a, float b, float e) { return e == 1.f ? b : a + (b - a) * e; }
Vec2 mix(Vec2 a, Vec2 b, float e) { return {mix(a.x, b.x, e), mix(a.y, b.y, e)}; }

}  // namespace

// ---------------------------------------------------------------- handle setters

Tween& Tween::setEase(Ease e) {
    if (auto* it = owner_ ? owner_->item(index_, generation_) : nullptr) it->ease = e;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    if (auto* it = owner_ ? owner_->item(index_, generation_) : nullptr)
        if (!it->started) it->delay = seconds;
    return *this;
}

Tween& Tween::setOnUpdate(std::function<void(float)> f) {
    if (auto* it = owner_ ? owner_->item(index_, generation_) : nullptr) it->onUpdate = std::move(f);
    return *this;
}

Tween& Tween::setOnComplete(std::function<void()> f) {
    if (auto* it = owner_ ? owner_->item(index_, generation_) : nullptr) it->onComplete = std::move(f);
    return *this;
}

Tween& Tween::setRelative() {
    if (auto* it = owner_ ? owner_->item(index_, generation_) : nullptr)
        if (!it->started) it->relative = true;
    return *this;
}

Tween& Tween::setUnscaled() {
    if (auto* it = owner_ ? owner_->item(index_, generation_) : nullptr) it->unscaled = true;
    return *this;
}

Tween& Tween::keepMotion() {
    if (auto* it = owner_ ? owner_->item(index_, generation_) : nullptr) it->keepMotion = true;
    return *this;
}

void Tween::complete() {
    if (owner_ && owner_->item(index_, generation_)) owner_->completeNow(index_);
}

void Tween::kill() {
    if (owner_ && owner_->item(index_, generation_)) owner_->release(index_);
}

bool Tween::alive() const { return owner_ && owner_->item(index_, generation_) != nullptr; }

// ---------------------------------------------------------------- creation

Tweens::Item* Tweens::item(uint32_t index, uint32_t generation) {
    if (index >= items_.size()) return nullptr;
    Item& it = items_[index];
    return it.live && it.generation == generation ? &it : nullptr;
}

Tween Tweens::make(Kind k, ObjectHandle target, Vec2 to, float seconds) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(items_.size());
        items_.emplace_back();
        items_.back().generation = 1;
        // Releasing pushes onto free_; keeping room for every slot means a release inside
        // the tick never allocates.
        free_.reserve(items_.capacity());
    }
    Item& it = items_[index];
    const uint32_t generation = it.generation;
    it = Item{};
    it.generation = generation;
    it.kind = k;
    it.live = true;
    it.target = target;
    it.to = to;
    it.duration = seconds;
    it.born = tick_;
    return Tween(this, index, generation);
}

Tween Tweens::move(GameObject& obj, Vec2 toWorld, float seconds) {
    return make(Kind::Move, obj.handle(), toWorld, seconds);
}
Tween Tweens::moveLocal(GameObject& obj, Vec2 toLocal, float seconds) {
    return make(Kind::MoveLocal, obj.handle(), toLocal, seconds);
}
Tween Tweens::moveLocalY(GameObject& obj, float toLocalY, float seconds) {
    return make(Kind::MoveLocalY, obj.handle(), {0, toLocalY}, seconds);
}
Tween Tweens::rotate(GameObject& obj, float toDegrees, float seconds) {
    return make(Kind::Rotate, obj.handle(), {toDegrees, 0}, seconds);
}
Tween Tweens::scale(GameObject& obj, Vec2 to, float seconds) { return make(Kind::Scale, obj.handle(), to, seconds); }
Tween Tweens::scaleX(GameObject& obj, float to, float seconds) {
    return make(Kind::ScaleX, obj.handle(), {to, 0}, seconds);
}

Tween Tweens::alpha(FadingPanel& panel, float to, float seconds) {
    Tween t = make(Kind::Alpha, panel.gameObject().handle(), {to, 0}, seconds);
    items_[t.index_].panel = &panel;
    return t;
}

Tween Tweens::value(float from, float to, float seconds, std::function<void(float)> step) {
    Tween t = make(Kind::Value, {}, {to, 0}, seconds);
    Item& it = items_[t.index_];
    it.from = {from, 0};
    it.onUpdate = std::move(step);
    return t;
}

Tween Tweens::valueInt(int from, int to, float seconds, std::function<void(int)> step) {
    Tween t = make(Kind::ValueInt, {}, {}, seconds);
    Item& it = items_[t.index_];
    it.intFrom = from;
    it.intTo = to;
    it.onUpdateInt = std::move(step);
    return t;
}

// ---------------------------------------------------------------- the tick

void Tweens::tick(float dt, float unscaledDt) {
    ++tick_;
    const size_t n = items_.size();
    for (size_t i = 0; i < n; ++i) {
        const Item& it = items_[i];
        if (!it.live || it.born == tick_) continue;
        step(static_cast<uint32_t>(i), it.unscaled ? unscaledDt : dt);
    }
}

void Tweens::begin(Item& it, GameObject* obj) {
    it.started = true;
    it.fades = reducedMotion && moves(it.kind) && !it.keepMotion;
    switch (it.kind) {
        case Kind::Move:
            it.from = obj->worldPosition();
            break;
        case Kind::MoveLocal:
            it.from = obj->localPosition;
            break;
        case Kind::MoveLocalY:
            it.from = {0, obj->localPosition.y};
            break;
        case Kind::Rotate:
            it.from = {obj->localRotation, 0};
            break;
        case Kind::Scale:
            it.from = obj->localScale;
            break;
        case Kind::ScaleX:
            it.from = {obj->localScale.x, 0};
            break;
        case Kind::Alpha:
            it.from = {it.panel->alpha, 0};
            break;
        case Kind::Value:
        case Kind::ValueInt:
            return;  // values start where they were told to
    }
    if (it.relative) it.to = it.from + it.to;
}

void Tweens::step(uint32_t index, float dt) {
    Item& it = items_[index];
    GameObject* obj = nullptr;
    if (hasTarget(it.kind)) {
        obj = it.target.get();
        if (!obj) {  // the object went away: nothing left to move, nobody to tell
            release(index);
            return;
        }
    }
    if (!it.started) {
        if (it.delay > 0) {
            it.delay -= dt;
            if (it.delay > kDoneTolerance) return;
            dt = std::max(-it.delay, 0.f);  // the part of this frame after the delay ran out
            it.delay = 0;
        }
        begin(it, obj);
    }
    it.elapsed += dt;
    float t = 1;
    if (it.duration > 0 && it.elapsed < it.duration - kDoneTolerance) t = it.elapsed / it.duration;
    advance(index, obj, t);
}

void Tweens::apply(Item& it, GameObject* obj, float e) {
    switch (it.kind) {
        case Kind::Move:
            obj->setWorldPosition(mix(it.from, it.to, e));
            break;
        case Kind::MoveLocal:
            obj->localPosition = mix(it.from, it.to, e);
            break;
        case Kind::MoveLocalY:
            obj->localPosition.y = mix(it.from.y, it.to.y, e);
            break;
        case Kind::Rotate:
            obj->localRotation = mix(it.from.x, it.to.x, e);
            break;
        case Kind::Scale:
            obj->localScale = mix(it.from, it.to, e);
            break;
        case Kind::ScaleX:
            obj->localScale.x = mix(it.from.x, it.to.x, e);
            break;
        case Kind::Alpha:
            it.panel->alpha = mix(it.from.x, it.to.x, e);
            break;
        case Kind::Value:
        case Kind::ValueInt:
            break;  // the step callback is the whole effect
    }
}

void Tweens::advance(uint32_t index, GameObject* obj, float t) {
    Item& it = items_[index];
    const uint32_t generation = it.generation;
    const float e = evaluate(it.ease, t);
    if (it.fades) {
        // Out where it stands, in where it ends: no frame shows it on its way.
        apply(it, obj, t < 0.5f ? 0.f : 1.f);
        obj->fade = t >= 1 ? 1.f : std::abs(2 * t - 1);
    } else {
        apply(it, obj, e);
    }
    switch (it.kind) {
        case Kind::Value:
            notify(index, mix(it.from.x, it.to.x, e), 0);
            break;
        case Kind::ValueInt: {
            const int v =
                t >= 1 ? it.intTo
                       : static_cast<int>(std::lround(it.intFrom + (static_cast<double>(it.intTo) - it.intFrom) * e));
            notify(index, static_cast<float>(v), v);
            break;
        }
        default:
            notify(index, e, 0);
            break;
    }
    // The step callback may have ended this tween (or completed it already).
    if (t >= 1 && item(index, generation)) finish(index, true);
}

void Tweens::notify(uint32_t index, float value, int intValue) {
    const uint32_t generation = items_[index].generation;
    if (items_[index].onUpdate) {
        std::function<void(float)> f = std::move(items_[index].onUpdate);
        items_[index].onUpdate = nullptr;
        f(value);
        if (Item* it = item(index, generation); it && !it->onUpdate) it->onUpdate = std::move(f);
    }
    if (items_[index].live && items_[index].generation == generation && items_[index].onUpdateInt) {
        std::function<void(int)> f = std::move(items_[index].onUpdateInt);
        items_[index].onUpdateInt = nullptr;
        f(intValue);
        if (Item* it = item(index, generation); it && !it->onUpdateInt) it->onUpdateInt = std::move(f);
    }
}

// ---------------------------------------------------------------- ending

void Tweens::finish(uint32_t index, bool runComplete) {
    std::function<void()> done = std::move(items_[index].onComplete);
    release(index);
    if (runComplete && done) done();
}

void Tweens::release(uint32_t index) {
    Item& it = items_[index];
    // A fade cut short leaves its object shown, not half gone.
    if (it.fades)
        if (GameObject* obj = it.target.get()) obj->fade = 1;
    it.fades = false;
    it.keepMotion = false;
    it.live = false;
    ++it.generation;
    it.onUpdate = nullptr;
    it.onUpdateInt = nullptr;
    it.onComplete = nullptr;
    it.panel = nullptr;
    free_.push_back(index);
}

void Tweens::completeNow(uint32_t index) {
    Item& it = items_[index];
    GameObject* obj = nullptr;
    if (hasTarget(it.kind)) {
        obj = it.target.get();
        if (!obj) {
            release(index);
            return;
        }
    }
    if (!it.started) {
        it.delay = 0;
        begin(it, obj);
    }
    advance(index, obj, 1);
}

void Tweens::killFor(const GameObject& obj, bool complete) {
    const ObjectHandle h = obj.handle();
    const size_t n = items_.size();
    for (size_t i = 0; i < n; ++i) {
        const Item& it = items_[i];
        if (!it.live || !hasTarget(it.kind) || !(it.target == h)) continue;
        if (complete) completeNow(static_cast<uint32_t>(i));
        else release(static_cast<uint32_t>(i));
    }
}

void Tweens::clear() {
    // Slots are kept (not erased) so that their generations keep old handles dead.
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].live) release(static_cast<uint32_t>(i));
}

size_t Tweens::active() const {
    size_t n = 0;
    for (const Item& it : items_) n += it.live ? 1 : 0;
    return n;
}

}  // namespace platform
