// The contact world: the overlap tests of each pair of shape kinds, contact-enter reported
// once to both objects with the other's name, the stay list, shapes of one body, and shapes
// switched off or destroyed between and during steps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics.h"

namespace platform {
namespace {

/// Records every contact its object is told of.
class Recorder final : public Component {
public:
    // Names in the order the reports arrive, repeats kept, so a second contact with the same
    // object shows as a second entry.
    std::vector<std::string> contacts;
    std::vector<std::string> stays;
    void onContact(std::string_view other) override { contacts.emplace_back(other); }
    void onContactStay(std::string_view other) override { stays.emplace_back(other); }
};

// Each test gets an engine of its own with an empty scene "A" loaded. Tests place objects in it,
// move them by hand and call step(), then read what the Recorders hold.
class Physics2D : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene must be registered before it can be loaded by name. Its builder adds nothing,
        // so collider counts come only from what a test creates.
        e.registry().add("A", 0, [](Scene&) {});
        e.loadScene("A");
    }
    // The position is local to the parent when one is given. The Recorder added here is what
    // seen() reads, so an object made directly with create() must not be passed to seen().
    GameObject& object(const std::string& name, Vec2 pos, GameObject* parent = nullptr) {
        GameObject& o = e.scene()->create(name, parent);
        o.localPosition = pos;
        o.add<Recorder>();
        return o;
    }
    static std::vector<std::string>& seen(GameObject& o) { return o.get<Recorder>()->contacts; }
    void step() { e.frame(1.0 / 60); }

    Engine e;
};

TEST(Overlap, EachPairOfShapeKindsMeetsAtItsEdge) {
    // Built by hand rather than by a collider, so the bounding box has to be filled in as well as
    // the centre and radius.
    auto circle = [](Vec2 c, float r) {
        WorldShape s;
        s.kind = WorldShape::Kind::Circle;
        s.center = c;
        s.radius = r;
        s.min = {c.x - r, c.y - r};
        s.max = {c.x + r, c.y + r};
        return s;
    };
    // Needs at least one point: the box starts from points[0].
    auto polygon = [](std::initializer_list<Vec2> pts) {
        WorldShape s;
        s.kind = WorldShape::Kind::Polygon;
        for (Vec2 p : pts) s.points[static_cast<size_t>(s.count++)] = p;
        // Starting from the first point instead of zero keeps the origin out of the box of a shape
        // that lies away from it.
        s.min = s.max = s.points[0];
        for (int i = 0; i < s.count; ++i) {
            s.min = {std::min(s.min.x, s.points[i].x), std::min(s.min.y, s.points[i].y)};
            s.max = {std::max(s.max.x, s.points[i].x), std::max(s.max.y, s.points[i].y)};
        }
        return s;
    };
    const WorldShape square = polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // The same square as above with its corners in the opposite order; a point inside must be
    // found whichever way the outline turns.
    const WorldShape clockwise = polygon({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // A triangle whose bounding box overlaps the square's while the shapes do not.
    const WorldShape wedge = polygon({{1.2f, 0}, {2, 0}, {2, 0.8f}});
    struct Case {
        const char* what;
        WorldShape a, b;
        bool overlap;
    };
    // Edges count as overlap: circles of radius 1 meet at distance 2 but not at 2.01. The corner
    // cases rest on the distance from (1.5, 1.5) to (1, 1), about 0.707: radius 0.71 reaches it
    // and 0.7 does not, though the second circle's box, starting at 0.8, still overlaps the
    // square's.
    const Case cases[] = {
        {"circles apart", circle({0, 0}, 1), circle({2.01f, 0}, 1), false},
        {"circles touching", circle({0, 0}, 1), circle({2, 0}, 1), true},
        {"circle on a square's corner", circle({1.5f, 1.5f}, 0.71f), square, true},
        {"circle off a square's corner", circle({1.5f, 1.5f}, 0.7f), square, false},
        {"point inside", circle({0.5f, 0.5f}, 0), square, true},
        {"point inside a clockwise square", circle({0.5f, 0.5f}, 0), clockwise, true},
        {"point outside", circle({1.01f, 0.5f}, 0), square, false},
        {"polygons crossing", square, polygon({{0.9f, 0.9f}, {2, 0.9f}, {2, 2}}), true},
        {"polygons in overlapping boxes only", polygon({{0, 0}, {1, 0}, {0, 1}}), wedge, false},
        {"polygon inside another", square, polygon({{0.4f, 0.4f}, {0.6f, 0.4f}, {0.5f, 0.6f}}), true},
    };
    // Each pair is asked both ways round, so the answer may not depend on which shape comes first.
    for (const Case& c : cases) {
        EXPECT_EQ(overlaps(c.a, c.b), c.overlap) << c.what;
        EXPECT_EQ(overlaps(c.b, c.a), c.overlap) << c.what << " (swapped)";
    }
}

TEST_F(Physics2D, ContactEnterIsToldOnceAndStayEveryLaterStepToBothSides) {
    GameObject& a = object("Pointer", {0, 0});
    a.add<CircleCollider>(0.5f);
    GameObject& b = object("DarkSec", {3, 0});
    b.add<BoxCollider>(Vec2{1, 1});
    step();
    EXPECT_TRUE(seen(a).empty());

    // The centres are now 0.9 apart. The first step reports the enter and the second the stay, so
    // after two steps each list holds one name.
    b.localPosition = {0.9f, 0};
    step();
    step();
    EXPECT_EQ(seen(a), std::vector<std::string>{"DarkSec"});
    EXPECT_EQ(seen(b), std::vector<std::string>{"Pointer"});
    EXPECT_EQ(a.get<Recorder>()->stays, std::vector<std::string>{"DarkSec"});  // the second step
    EXPECT_EQ(b.get<Recorder>()->stays, std::vector<std::string>{"Pointer"});
    EXPECT_TRUE(a.get<CircleCollider>()->isTouching(*b.get<BoxCollider>()));

    // The step that finds the shapes apart adds no stay and empties the touching list, which is
    // what makes the next meeting count as new.
    b.localPosition = {3, 0};
    step();
    EXPECT_EQ(a.get<Recorder>()->stays.size(), 1u);
    EXPECT_TRUE(a.get<CircleCollider>()->touching().empty());
    b.localPosition = {0.5f, 0};
    step();
    EXPECT_EQ(seen(a), (std::vector<std::string>{"DarkSec", "DarkSec"}));  // a new contact
}

TEST_F(Physics2D, ContactsAreFoundBeforeTheUpdatesOfTheFrame) {
    struct Mover final : public Component {
        GameObject* target = nullptr;
        std::vector<std::string>* log = nullptr;
        void update() override { log->push_back("update"); }
        void onContact(std::string_view other) override { log->push_back("contact " + std::string(other)); }
    };
    std::vector<std::string> log;
    // Both objects keep the same default position, so their circles overlap from the first step.
    // Made without object(), since the Mover does the recording here.
    GameObject& a = e.scene()->create("A");
    a.add<CircleCollider>(0.5f);
    auto& m = a.add<Mover>();
    m.log = &log;
    GameObject& b = e.scene()->create("B");
    b.add<CircleCollider>(0.5f);
    step();
    // One frame gives both entries, and their order is the point: an update may rely on the
    // contacts of its own frame.
    EXPECT_EQ(log, (std::vector<std::string>{"contact B", "update"}));
}

TEST_F(Physics2D, ShapesFollowRotationAndScaleOfTheirParents) {
    GameObject& wheel = object("Wheel", {0, 0});
    GameObject& sector = object("GreenSec", {0, 0}, &wheel);
    // A thin wedge pointing right, from the centre out to 2.
    sector.add<PolygonCollider>(std::vector<Vec2>{{0, 0}, {2, -0.1f}, {2, 0.1f}});
    // With radius 0 the circle is a single point, 1.8 above the wheel's centre.
    GameObject& tip = object("Triangle", {0, 1.8f});
    tip.add<CircleCollider>(0.0f);
    // Unrotated, the wedge stays within 0.1 of the x axis, far below the tip.
    step();
    EXPECT_TRUE(seen(tip).empty());
    wheel.localRotation = 90;  // counter-clockwise: the wedge now points up at the tip
    step();
    EXPECT_EQ(seen(tip), std::vector<std::string>{"GreenSec"});
    // Turning back for one step ends the contact. Without it, a wedge that wrongly kept its full
    // length would only continue the old contact, and the count below would still be 1.
    wheel.localRotation = 0;
    step();
    // At half scale the wedge ends at 1.0, short of the tip at 1.8.
    wheel.localScale = {0.5f, 0.5f};
    wheel.localRotation = 90;
    step();
    EXPECT_EQ(seen(tip).size(), 1u);  // half as long, the wedge ends below the tip
}

TEST_F(Physics2D, ShapesOfOneBodyNeverReportEachOther) {
    GameObject& wheel = object("Wheel", {0, 0});
    auto& body = wheel.add<CircleCollider>(2.0f);
    GameObject& sector = object("DarkSec", {1, 0}, &wheel);
    // The sector's centre lies inside the wheel's circle, so the two do overlap; the silence
    // checked below comes from the shared body and not from distance.
    sector.add<BoxCollider>(Vec2{0.5f, 0.5f}).body = &wheel;
    (void)body;
    step();
    EXPECT_TRUE(seen(wheel).empty());
    EXPECT_TRUE(seen(sector).empty());
}

TEST_F(Physics2D, InactiveAndDestroyedShapesLeaveTheWorld) {
    GameObject& a = object("A", {0, 0});
    a.add<CircleCollider>(1.0f);
    GameObject& b = object("B", {0.5f, 0});
    b.add<CircleCollider>(1.0f);
    step();
    ASSERT_EQ(a.get<CircleCollider>()->touching().size(), 1u);

    // Switching off takes effect at once: A's touching list is empty before another step runs.
    b.setActive(false);
    EXPECT_TRUE(a.get<CircleCollider>()->touching().empty());
    step();
    // Coming back without having moved still counts as a new contact, hence "B" twice below.
    b.setActive(true);
    step();
    EXPECT_EQ(seen(a), (std::vector<std::string>{"B", "B"}));

    e.scene()->destroy(b);
    step();
    EXPECT_TRUE(a.get<CircleCollider>()->touching().empty());
    EXPECT_EQ(e.physics.colliderCount(), 1u);
}

// The three centres are at most 0.4 apart and the radii are 1, so every pair overlaps in the same
// step. A's first report switches C off while C's own reports are still to come, and C must hear
// none of them.
TEST_F(Physics2D, AReportThatSwitchesAnotherShapeOffSkipsItsPendingReports) {
    struct Switcher final : public Component {
        GameObject* victim = nullptr;
        void onContact(std::string_view) override {
            // Reports after the first find the victim already off, and repeating the call must do
            // no harm.
            if (victim) victim->setActive(false);
        }
    };
    GameObject& a = object("A", {0, 0});
    a.add<CircleCollider>(1.0f);
    GameObject& b = object("B", {0.2f, 0});
    b.add<CircleCollider>(1.0f);
    GameObject& c = object("C", {-0.2f, 0});
    c.add<CircleCollider>(1.0f);
    a.add<Switcher>().victim = &c;
    step();
    EXPECT_TRUE(seen(c).empty());
    EXPECT_FALSE(c.activeInHierarchy());
    // C still exists as an object, but its shape no longer counts; A and B remain.
    EXPECT_EQ(e.physics.colliderCount(), 2u);
}

TEST_F(Physics2D, SceneSwitchEmptiesTheWorld) {
    object("A", {0, 0}).add<CircleCollider>(1.0f);
    object("B", {0, 0}).add<CircleCollider>(1.0f);
    step();
    e.registry().add("Empty", 1, [](Scene&) {});
    e.loadScene("Empty");
    // The old scene's colliders are gone as soon as the load returns, with no step in between.
    EXPECT_EQ(e.physics.colliderCount(), 0u);
    // A frame over the empty world must simply run; nothing is checked after it.
    step();
}

}  // namespace
}  // namespace platform
