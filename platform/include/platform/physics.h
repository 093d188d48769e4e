#pragma once
// 2D contact shapes: circles, boxes and convex polygons on scene objects. Once a frame,
// after input and before the updates, the world finds the pairs of shapes that overlap and
// tells the components of both objects of every pair that began to overlap, through
// `Component::onContact(otherName)`, and on every later step while they still overlap, through
// `Component::onContactStay(otherName)`. Shapes are triggers: they report and never push.
// While a pair keeps overlapping it stays in both shapes' `touching()` lists.
//
// Sections: shapes, the world.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"

namespace platform {

// ---------------------------------------------------------------- shapes

/// A shape's outline in world units, filled in once per step.
struct WorldShape {
    static constexpr int kMaxPoints = 16;
    enum class Kind : uint8_t { Circle, Polygon };
    Kind kind = Kind::Circle;
    Vec2 center;                            ///< circle centre
    float radius = 0;                       ///< circle radius
    std::array<Vec2, kMaxPoints> points{};  ///< convex polygon, either winding
    int count = 0;
    Vec2 min, max;  ///< bounding box
};

/// Do the two outlines overlap? Touching edges count as overlapping.
bool overlaps(const WorldShape& a, const WorldShape& b);

class Collider : public Component {
public:
    ~Collider() override;

    /// Centre of the shape in the object's local space.
    Vec2 offset;
    /// Shapes of one body never report each other (the sectors fixed on a wheel and the
    /// wheel itself). Null: the collider's own object.
    GameObject* body = nullptr;

    /// The shapes this one overlaps now, in the order the contacts began.
    const std::vector<Collider*>& touching() const { return touching_; }
    bool isTouching(const Collider& other) const;

    /// The outline in world units at the object's current transform.
    virtual void worldShape(WorldShape& out) const = 0;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class Physics;
    std::vector<Collider*> touching_;
    bool registered_ = false;
};

/// A circle of `radius` local units around `offset`; radius 0 is a point.
class CircleCollider final : public Collider {
public:
    explicit CircleCollider(float r = 0.5f) : radius(r) {}
    float radius;
    void worldShape(WorldShape& out) const override;
};

/// A rectangle of `size` local units centred on `offset`, turning with the object.
class BoxCollider final : public Collider {
public:
    explicit BoxCollider(Vec2 s = {1, 1}) : size(s) {}
    Vec2 size;
    void worldShape(WorldShape& out) const override;
};

/// A convex polygon of up to 16 points in local units (relative to `offset`).
class PolygonCollider final : public Collider {
public:
    PolygonCollider() = default;
    explicit PolygonCollider(std::vector<Vec2> pts) : points(std::move(pts)) {}
    std::vector<Vec2> points;
    void worldShape(WorldShape& out) const override;
};

// ---------------------------------------------------------------- the world

/// Every live collider of the scene and the contacts between them.
class Physics {
public:
    /// Finds the contacts at the current transforms and reports the new ones.
    void step();
    size_t colliderCount() const { return colliders_.size(); }

private:
    friend class Collider;
    void add(Collider* c);
    void remove(Collider* c);

    std::vector<Collider*> colliders_;
    std::vector<WorldShape> shapes_;  ///< per collider, reused from step to step
    struct Report {
        Collider* a;
        Collider* b;
        bool enter;  ///< a new contact; else one that stays
    };
    std::vector<Report> reports_;
};

}  // namespace platform
