// Pointer delivery: press, drag, release and tap, with the topmost touchable object found
// in draw order (the last drawn wins).

#include "platform/input.h"

#include <algorithm>
#include <cmath>

#include "platform/scene.h"
#include "platform/ui.h"

namespace platform {

namespace {

// Children in draw order: stably sorted by sorting order. Sorting orders are rare, so the
// common case walks the list as it is, without a copy.
template <typename Fn>
void inDrawOrder(const std::vector<GameObject*>& list, Fn&& fn) {
    bool sorted = true;
    for (size_t i = 1; i < list.size(); ++i)
        if (list[i]->sortingOrder < list[i - 1]->sortingOrder) {
            sorted = false;
            break;
        }
    if (sorted) {
        for (GameObject* c : list) fn(*c);
        return;
    }
    std::vector<GameObject*> order(list.begin(), list.end());
    std::stable_sort(order.begin(), order.end(),
                     [](GameObject* a, GameObject* b) { return a->sortingOrder < b->sortingOrder; });
    for (GameObject* c : order) fn(*c);
}

// The last object drawn under the point wins.
void hitWalk(GameObject& o, Vec2 p, GameObject*& best) {
    if (!o.activeInHierarchy()) return;
    if (o.canBeTouched() && o.worldRect().contains(p)) best = &o;
    inDrawOrder(o.children(), [&](GameObject& c) { hitWalk(c, p, best); });
}

// The topmost touchable object and the topmost scroll view under the point, with the place
// of each in draw order, so that a press can tell whether the list lies above what it hit.
struct Under {
    GameObject* hit = nullptr;
    ScrollView* list = nullptr;
    int hitOrder = -1, listOrder = -1, next = 0;
};

void underWalk(GameObject& o, Vec2 p, Under& u) {
    if (!o.activeInHierarchy()) return;
    const int order = u.next++;
    if (o.worldRect().contains(p)) {
        if (o.canBeTouched()) {
            u.hit = &o;
            u.hitOrder = order;
        }
        if (o.layer != kIgnoreTouchLayer)
            if (auto* sv = o.get<ScrollView>(); sv && sv->isActiveAndEnabled()) {
                u.list = sv;
                u.listOrder = order;
            }
    }
    if (o.layer == kIgnoreTouchLayer) return;  // nothing below it takes touches, lists included
    inDrawOrder(o.children(), [&](GameObject& c) { underWalk(c, p, u); });
}

// The last-drawn scroll view whose viewport holds the point (the wheel scrolls it even over
// the gaps between its items).
void scrollWalk(GameObject& o, Vec2 p, ScrollView*& best) {
    if (!o.activeInHierarchy()) return;
    if (auto* sv = o.get<ScrollView>(); sv && sv->isActiveAndEnabled() && o.worldRect().contains(p)) best = sv;
    inDrawOrder(o.children(), [&](GameObject& c) { scrollWalk(c, p, best); });
}

// Calls `hook` on each live component among the first `n` of `obj`. By index and bounded: a
// hook may add components to the object, and those did not see the pointer go down.
void callHook(GameObject& obj, void (Component::*hook)(), size_t n) {
    for (size_t i = 0; i < n && i < obj.components().size(); ++i) {
        Component* c = obj.components()[i].get();
        if (c->isActiveAndEnabled()) (c->*hook)();
    }
}

bool isDragHandler(const Component& c) { return c.handlesDrag() && c.isActiveAndEnabled(); }

template <typename Fn>
void forEachDragHandler(GameObject& obj, Fn&& fn) {
    for (auto& c : obj.components())
        if (isDragHandler(*c)) fn(*c);
}

}  // namespace

GameObject* Input::hitTest(Scene& scene, Vec2 world) {
    GameObject* best = nullptr;
    inDrawOrder(scene.roots(), [&](GameObject& r) { hitWalk(r, world, best); });
    return best;
}

void Input::pressOn(GameObject& obj, Vec2 world) {
    pointer_ = world;
    pressed_ = {};
    drag_target_ = {};
    if (now_ - last_tap_time_ < kReplacedGuard && obj.handle() != last_tapped_ &&
        hitTest(obj.scene(), last_tap_at_) == &obj)
        return;
    pressed_ = obj.handle();
    for (GameObject* o = &obj; o; o = o->parent()) {
        if (std::any_of(o->components().begin(), o->components().end(), [](auto& c) { return isDragHandler(*c); })) {
            drag_target_ = o->handle();
            forEachDragHandler(*o, [](Component& c) { c.onDragBegin(); });
            break;
        }
    }
    callHook(obj, &Component::onPress, obj.components().size());
}

void Input::moveTo(Vec2 world) {
    const Vec2 delta = world - pointer_;
    pointer_ = world;
    if (GameObject* t = drag_target_.get()) forEachDragHandler(*t, [&](Component& c) { c.onDrag(delta); });
}

void Input::releaseAt(Vec2 world, bool overPressed) {
    pointer_ = world;
    GameObject* obj = pressed_.get();
    pressed_ = {};
    if (GameObject* t = drag_target_.get()) forEachDragHandler(*t, [](Component& c) { c.onDragEnd(); });
    drag_target_ = {};
    if (!obj) return;
    const size_t n = obj->components().size();
    callHook(*obj, &Component::onRelease, n);
    if (!overPressed || !obj->activeInHierarchy()) return;
    last_tapped_ = obj->handle();
    last_tap_at_ = world;
    last_tap_time_ = now_;
    callHook(*obj, &Component::onTap, n);
}

void Input::deliverKey(Scene& scene, Key k) {
    // A finger (or the mouse button) already down owns the press; a key must not cancel it.
    if (pressed_.get()) return;
    bool typing = false;
    GameObject* best = nullptr;
    Vec2 bestAt;
    int bestRank = 0;
    scene.forEach([&](GameObject& o) {
        if (typing || !o.activeInHierarchy()) return;
        if (auto* f = o.get<InputField>(); f && f->focused && f->interactable && f->isActiveAndEnabled()) {
            typing = true;
            return;
        }
        for (auto& c : o.components()) {
            auto* sc = dynamic_cast<KeyShortcut*>(c.get());
            if (!sc || sc->key != k || !sc->isActiveAndEnabled() || (best && sc->rank >= bestRank)) continue;
            if (sc->when && !sc->when()) continue;
            // What a finger on the centre would press: the object itself or something of its own.
            const Vec2 at = o.worldPosition();
            if (std::fabs(at.x) > screen_half_.x || std::fabs(at.y) > screen_half_.y) continue;
            GameObject* hit = hitTest(scene, at);
            bool reached = false;
            for (GameObject* a = hit; a && !reached; a = a->parent()) reached = a == &o;
            if (!reached) continue;
            best = hit;
            bestAt = at;
            bestRank = sc->rank;
        }
    });
    if (typing || !best) return;
    pressOn(*best, bestAt);
    if (pressed_.get() == best) releaseAt(bestAt, true);
}

void Input::dispatch(Scene& scene) {
    for (size_t i = 0; i < events_.size(); ++i) {
        const PointerEvent e = events_[i];
        switch (e.phase) {
            case PointerPhase::Down:
                ++downs_;
                // A press anywhere takes the keyboard focus from the fields (a tap on one
                // focuses it again), so that the play keys work once the player looks away.
                scene.forEach([](GameObject& o) {
                    if (auto* f = o.get<InputField>()) f->focused = false;
                });
                if (e.target.scene != 0) {
                    if (GameObject* t = e.target.get()) pressOn(*t, e.world);
                } else {
                    Under u;
                    inDrawOrder(scene.roots(), [&](GameObject& r) { underWalk(r, e.world, u); });
                    if (u.list && (!u.hit || u.hitOrder < u.listOrder)) {
                        // A gap of a list, or its viewport over something drawn below it: a
                        // drag from there scrolls the list, and nothing is pressed.
                        pointer_ = e.world;
                        pressed_ = {};
                        drag_target_ = u.list->gameObject().handle();
                        forEachDragHandler(u.list->gameObject(), [](Component& c) { c.onDragBegin(); });
                    } else if (u.hit) {
                        pressOn(*u.hit, e.world);
                    } else {
                        pointer_ = e.world;
                        pressed_ = {};
                        drag_target_ = {};
                    }
                }
                break;
            case PointerPhase::Move:
                moveTo(e.world);
                break;
            case PointerPhase::Up: {
                GameObject* before = pressed_.get();
                if (e.target.scene != 0) {
                    releaseAt(e.world, before && e.target.get() == before && e.over);
                    break;
                }
                GameObject* hit = hitTest(scene, e.world);
                releaseAt(e.world, before && hit == before);
                break;
            }
            case PointerPhase::Wheel: {
                ScrollView* sv = nullptr;
                inDrawOrder(scene.roots(), [&](GameObject& r) { scrollWalk(r, e.world, sv); });
                if (sv) sv->scrollBy(-e.wheel * 0.5f);
                break;
            }
        }
    }
    events_.clear();
    for (size_t i = 0; i < keys_.size(); ++i) deliverKey(scene, keys_[i]);
    keys_.clear();
}

}  // namespace platform
