// The contact world: shapes to world outlines, overlap tests (separating axes for polygons,
// nearest edge for circles) and the contact bookkeeping of a step.

#include "platform/physics.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "platform/engine.h"

namespace platform {

namespace {

// Finds which colliders touch and tells the components on both sides. Enabled colliders register
// themselves with Physics; each step turns them into world outlines, tests every pair of different
// bodies, updates the touching_ lists and queues reports, which are delivered once the pass is
// over. touching_ is symmetric: if a lists b, then b lists a, and both step and remove must keep
// it so. Shapes that merely touch count as overlapping. Polygons are taken to be convex, as the
// tests give wrong answers otherwise.
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// Positive when b lies counter-clockwise from a with y pointing up, and zero when the two are
// parallel.
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

void bound(WorldShape& s) {
    if (s.kind == WorldShape::Kind::Circle) {
        s.min = {s.center.x - s.radius, s.center.y - s.radius};
        s.max = {s.center.x + s.radius, s.center.y + s.radius};
        return;
    }
    // Needs at least one point; the worldShape methods turn an outline of fewer than three into a
    // circle before they get here.
    s.min = s.max = s.points[0];
    for (int i = 1; i < s.count; ++i) {
        s.min = {std::min(s.min.x, s.points[i].x), std::min(s.min.y, s.points[i].y)};
        s.max = {std::max(s.max.x, s.points[i].x), std::max(s.max.y, s.points[i].y)};
    }
}

/// Projects the polygon on `axis`.
void project(const WorldShape& s, Vec2 axis, float& lo, float& hi) {
    lo = hi = dot(s.points[0], axis);
    for (int i = 1; i < s.count; ++i) {
        const float d = dot(s.points[i], axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

/// True when an edge normal of `a` separates the two polygons.
bool separatedByEdgeOf(const WorldShape& a, const WorldShape& b) {
    for (int i = 0; i < a.count; ++i) {
        const Vec2 e = a.points[(i + 1) % a.count] - a.points[i];
        // Left at the edge's length: both polygons are projected on the same axis, so the scale
        // does not change the comparison.
        const Vec2 axis{-e.y, e.x};
        float alo, ahi, blo, bhi;
        project(a, axis, alo, ahi);
        project(b, axis, blo, bhi);
        // Strict, so a shared edge does not separate: squares spanning 0 to 1 and 1 to 2 meet at 1
        // and overlap.
        if (ahi < blo || bhi < alo) return true;
    }
    return false;
}

bool polygonsOverlap(const WorldShape& a, const WorldShape& b) {
    // Two convex polygons that are apart have a separating axis at right angles to an edge of one
    // of them, so the edges of both must be tried.
    return !separatedByEdgeOf(a, b) && !separatedByEdgeOf(b, a);
}

/// Inside or on the edge of a convex polygon of either winding.
bool containsPoint(const WorldShape& p, Vec2 q) {
    bool pos = false, neg = false;
    for (int i = 0; i < p.count; ++i) {
        // The sign tells on which side of the edge q lies. For the unit square, (0.5, 0.5) gives
        // the same sign four times, while (2, 0.5) gives 0.5 and then -1 and is outside. Zero sets
        // neither flag, which lets points on an edge count as inside.
        const float c = cross(p.points[(i + 1) % p.count] - p.points[i], q - p.points[i]);
        if (c > 0) pos = true;
        if (c < 0) neg = true;
        if (pos && neg) return false;
    }
    return true;
}

float distanceToSegment(Vec2 q, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = dot(ab, ab);
    // Clamped so that the nearest point stays on the segment. From (0,0) to (3,0) with q at (6,4),
    // 18 / 9 = 2 becomes 1, the nearest point is (3,0) and the distance 5. A segment of no length
    // is treated as its start point.
    const float t = len2 > 0 ? std::clamp(dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const Vec2 d = q - (a + ab * t);
    return std::sqrt(dot(d, d));
}

bool circlePolygonOverlap(const WorldShape& c, const WorldShape& p) {
    // The edges alone would miss a small circle deep inside: with radius 1 in the middle of a
    // square 10 wide, the nearest edge is 5 away.
    if (containsPoint(p, c.center)) return true;
    for (int i = 0; i < p.count; ++i)
        if (distanceToSegment(c.center, p.points[i], p.points[(i + 1) % p.count]) <= c.radius) return true;
    return false;
}

float scaleOf(const GameObject& o) {
    const Vec2 s = o.worldScale();
    // A circle stays a circle under uneven scale by taking the larger factor; the absolute value
    // keeps a mirrored object's radius positive. A scale of (2, -3) gives 3.
    return std::max(std::fabs(s.x), std::fabs(s.y));
}

// Colliders that share a body are skipped as a pair in step, so the parts of one compound object
// do not report each other.
const GameObject* bodyOf(const Collider& c) { return c.body ? c.body : &c.gameObject(); }

/// Tells the components of `to` of a contact with `other` that began or stays.
void deliver(GameObject& to, const GameObject& other, bool enter) {
    const std::string& name = other.name();
    // Components added by a callback wait for a later contact, and the second bound in the loop
    // covers a list that a callback has shortened.
    const size_t n = to.components().size();
    for (size_t i = 0; i < n && i < to.components().size(); ++i) {
        Component* c = to.components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (enter) c->onContact(name);
        else c->onContactStay(name);
    }
}

}  // namespace

// ---------------------------------------------------------------- shapes

bool overlaps(const WorldShape& a, const WorldShape& b) {
    // Cheap rejection by bounding box, which relies on bound having run for both shapes. Boxes
    // that only touch go on to the exact test.
    if (a.max.x < b.min.x || b.max.x < a.min.x || a.max.y < b.min.y || b.max.y < a.min.y) return false;
    using K = WorldShape::Kind;
    if (a.kind == K::Circle && b.kind == K::Circle) {
        const Vec2 d = a.center - b.center;
        const float r = a.radius + b.radius;
        // Compares squares to avoid a root: centres (3, 4) apart with radii 2 and 3 give 25 <= 25,
        // a contact.
        return dot(d, d) <= r * r;
    }
    if (a.kind == K::Circle) return circlePolygonOverlap(a, b);
    if (b.kind == K::Circle) return circlePolygonOverlap(b, a);
    return polygonsOverlap(a, b);
}

Collider::~Collider() {
    // At shutdown the engine may be gone before its colliders, and then there is no list left to
    // leave.
    if (registered_ && Engine::exists()) engine().physics.remove(this);
}

bool Collider::isTouching(const Collider& other) const {
    return std::find(touching_.begin(), touching_.end(), &other) != touching_.end();
}

void Collider::onEnable() {
    // registered_ keeps a collider from being listed twice, as add itself does not check.
    if (!registered_) engine().physics.add(this);
}

void Collider::onDisable() {
    if (registered_) engine().physics.remove(this);
}

// Harmless after an earlier disable, since registered_ is false by then.
void Collider::onDestroy() { onDisable(); }

void CircleCollider::worldShape(WorldShape& out) const {
    out.kind = WorldShape::Kind::Circle;
    out.center = gameObject().toWorld(offset);
    out.radius = radius * scaleOf(gameObject());
    out.count = 0;
    bound(out);
}

void BoxCollider::worldShape(WorldShape& out) const {
    out.kind = WorldShape::Kind::Polygon;
    const Vec2 h = size * 0.5f;
    // Listed in order around the box, as the edge tests join each point to the next. Every corner
    // goes through toWorld, so the outline follows the object's transform.
    const Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    for (int i = 0; i < 4; ++i) out.points[static_cast<size_t>(i)] = gameObject().toWorld(offset + corners[i]);
    out.count = 4;
    bound(out);
}

void PolygonCollider::worldShape(WorldShape& out) const {
    assert(points.size() >= 3 && points.size() <= WorldShape::kMaxPoints &&
           "PolygonCollider: give 3 to 16 points of a convex outline; split a larger shape into several colliders");
    out.kind = WorldShape::Kind::Polygon;
    // Matters where assert is compiled out: surplus points are cut off, so the fixed array is not
    // overrun.
    out.count = static_cast<int>(std::min(points.size(), static_cast<size_t>(WorldShape::kMaxPoints)));
    for (int i = 0; i < out.count; ++i)
        out.points[static_cast<size_t>(i)] = gameObject().toWorld(offset + points[static_cast<size_t>(i)]);
    if (out.count < 3) {  // not a polygon: treat it as the point it starts at
        out.kind = WorldShape::Kind::Circle;
        out.center = out.count ? out.points[0] : gameObject().toWorld(offset);
        out.radius = 0;
    }
    bound(out);
}

// ---------------------------------------------------------------- the world

void Physics::add(Collider* c) {
    colliders_.push_back(c);
    c->registered_ = true;
}

void Physics::remove(Collider* c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
    // Removes c from each partner's list, so no dangling pointer remains there. No end of contact
    // is reported, and if c is added again while overlapping, that counts as a new contact.
    for (Collider* other : c->touching_)
        other->touching_.erase(std::remove(other->touching_.begin(), other->touching_.end(), c),
                               other->touching_.end());
    c->touching_.clear();
    // May run in the middle of step's delivery; blanking the entries keeps their indices steady
    // for the loop there.
    for (Report& r : reports_)
        if (r.a == c || r.b == c) r.a = r.b = nullptr;
    c->registered_ = false;
}

void Physics::step() {
    const size_t n = colliders_.size();
    // shapes_[i] belongs to colliders_[i]. The buffer grows but does not shrink, so only the first
    // n entries are current.
    if (shapes_.size() < n) shapes_.resize(n);
    for (size_t i = 0; i < n; ++i) colliders_[i]->worldShape(shapes_[i]);

    reports_.clear();
    for (size_t i = 0; i < n; ++i) {
        Collider* a = colliders_[i];
        // Starts after i so that each pair is tested once: 4 colliders make 6 pairs.
        for (size_t j = i + 1; j < n; ++j) {
            Collider* b = colliders_[j];
            if (bodyOf(*a) == bodyOf(*b)) continue;
            const bool now = overlaps(shapes_[i], shapes_[j]);
            // Asking one side is enough because the lists are symmetric.
            const bool was = a->isTouching(*b);
            if (now && !was) {
                a->touching_.push_back(b);
                b->touching_.push_back(a);
                reports_.push_back({a, b, true});
            } else if (now) {
                reports_.push_back({a, b, false});
            } else if (was) {
                // A contact that ends is only forgotten, with no report. Both finds succeed, as
                // was means that each lists the other.
                a->touching_.erase(std::find(a->touching_.begin(), a->touching_.end(), b));
                b->touching_.erase(std::find(b->touching_.begin(), b->touching_.end(), a));
            }
        }
    }
    // Reported after the whole pass, so that a component reacting to a contact (switching
    // an object off, say) cannot change the list being walked. A collider switched off by
    // an earlier report is blanked out by `remove`.
    for (size_t k = 0; k < reports_.size(); ++k) {
        // A copy, because remove may blank the stored entry while the first side is being told.
        const Report r = reports_[k];
        if (!r.a || !r.b) continue;
        GameObject& ga = r.a->gameObject();
        GameObject& gb = r.b->gameObject();
        deliver(ga, gb, r.enter);
        // Looks at the stored entry and not at the copy: if the first delivery switched off either
        // collider, remove has blanked it and the second side is not told.
        if (reports_[k].a) deliver(gb, ga, r.enter);
    }
    reports_.clear();
}

}  // namespace platform
