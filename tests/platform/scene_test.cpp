// The scene tree's lifecycle: hook order, activation, deferred destruction and switching.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"

using namespace platform;

namespace {

std::vector<std::string> g_events;

class Recorder : public Component {
public:
    explicit Recorder(std::string id) : id_(std::move(id)) {}
    void onLoad() override { g_events.push_back(id_ + ".load"); }
    void start() override { g_events.push_back(id_ + ".start"); }
    void update() override {
        if (updates++ == 0) g_events.push_back(id_ + ".update");
    }
    void onEnable() override { g_events.push_back(id_ + ".enable"); }
    void onDisable() override { g_events.push_back(id_ + ".disable"); }
    void onDestroy() override { g_events.push_back(id_ + ".destroy"); }
    int updates = 0;

private:
    std::string id_;
};

// Loads the next scene from inside update, to check the switch waits for the frame's end.
class Switcher : public Component {
public:
    void update() override {
        engine().loadScene("B");
        g_events.push_back("A.still-updating");
    }
};

// Makes an object from its destroy hook, as a game might spawn a burst where a piece was.
class Spawner : public Component {
public:
    void onDestroy() override { scene().create("newcomer"); }
};

// Hooks run while the engine builds a scene and walks its tree, asking for what would pull
// the tree from under that walk if done at once.
class Vanisher : public Component {
public:
    void onLoad() override { scene().destroy(gameObject()); }
};
class Forwarder : public Component {
public:
    void onLoad() override { engine().loadScene("B"); }
};

// Keeps a raw pointer to an object of its own making (a pool of pieces under it) and tidies
// the pool when it goes, as a slot machine's reels do.
class PoolOwner : public Component {
public:
    GameObject* piece = nullptr;
    void onDestroy() override { g_events.push_back(piece->destroyed() ? "piece already gone" : "piece still here"); }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { g_events.clear(); }
    Engine e;
};

TEST_F(SceneTest, LoadHooksOfTheWholeSceneRunBeforeAnyStartAndStartBeforeUpdate) {
    e.registry().add("A", 0, [](Scene& s) {
        s.create("one").add<Recorder>("one");
        s.create("two").add<Recorder>("two");
    });
    e.loadScene("A");
    e.frame(1.0 / 60);
    const std::vector<std::string> want{"one.load",  "one.enable", "two.load",   "two.enable",
                                        "one.start", "two.start",  "one.update", "two.update"};
    EXPECT_EQ(g_events, want);
}

TEST_F(SceneTest, InactiveObjectLoadsOnlyWhenFirstActivatedAndStartsOnTheNextFrame) {
    GameObject* hidden = nullptr;
    e.registry().add("A", 0, [&](Scene& s) {
        auto& o = s.create("hidden");
        o.add<Recorder>("h");
        o.setActive(false);
        hidden = &o;
    });
    e.loadScene("A");
    e.frame(1.0 / 60);
    EXPECT_TRUE(g_events.empty());
    hidden->setActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"h.load", "h.enable"}));
    e.frame(1.0 / 60);
    EXPECT_EQ(g_events.back(), "h.update");
    hidden->setActive(false);
    hidden->setActive(true);
    // Load runs once; enable and disable run on every change.
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "h.load"), 1);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "h.enable"), 2);
}

TEST_F(SceneTest, DeactivatingAParentHidesChildrenAndDisablesThem) {
    GameObject* parent = nullptr;
    e.registry().add("A", 0, [&](Scene& s) {
        parent = &s.create("parent");
        s.create("child", parent).add<Recorder>("c");
    });
    e.loadScene("A");
    parent->setActive(false);
    GameObject* child = e.scene()->find("parent/child");
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(g_events.back(), "c.disable");
}

TEST_F(SceneTest, SceneLoadRequestedDuringAFrameTakesEffectAfterIt) {
    e.registry().add("A", 0, [](Scene& s) { s.create("switch").add<Switcher>(); });
    e.registry().add("B", 1, [](Scene& s) { s.create("b").add<Recorder>("b"); });
    e.loadScene("A");
    e.frame(1.0 / 60);
    EXPECT_EQ(g_events.front(), "A.still-updating");
    EXPECT_EQ(e.scene()->name(), "B");
    e.loadScene(0);  // by build index
    EXPECT_EQ(e.scene()->name(), "A");
}

TEST_F(SceneTest, LoadHookMayDestroyItsObjectOrAskForAnotherScene) {
    e.registry().add("A", 0, [](Scene& s) {
        s.create("ghost").add<Vanisher>();
        s.create("forward").add<Forwarder>();
        s.create("after").add<Recorder>("after");
    });
    e.registry().add("B", 1, [](Scene& s) { s.create("b").add<Recorder>("b"); });
    e.loadScene("A");
    ASSERT_EQ(e.scene()->name(), "A") << "the scene being built was replaced under its own hooks";
    EXPECT_EQ(e.scene()->find("ghost"), nullptr) << "destroyed once the activation was over";
    EXPECT_EQ(g_events, (std::vector<std::string>{"after.load", "after.enable"}));
    e.frame(1.0 / 60);
    EXPECT_EQ(e.scene()->name(), "B");
}

TEST_F(SceneTest, DestroyDuringAFrameIsDeferredAndHandlesGoStale) {
    ObjectHandle h;
    e.registry().add("A", 0, [&](Scene& s) {
        auto& o = s.create("victim");
        o.add<Recorder>("v");
        s.create("kid", &o);
        h = o.handle();
    });
    e.loadScene("A");
    GameObject* victim = h.get();
    ASSERT_NE(victim, nullptr);
    {
        Scene::FrameGuard frame(*e.scene());
        e.scene()->destroy(*victim);
        EXPECT_NE(h.get(), nullptr) << "destroyed before the frame ended";
    }
    e.scene()->flushDestroyed();
    EXPECT_EQ(h.get(), nullptr);
    EXPECT_EQ(e.scene()->find("kid"), nullptr);
    // The slot is reused with a new generation: the old handle stays stale.
    auto& fresh = e.scene()->create("fresh");
    EXPECT_EQ(fresh.handle().index, h.index);
    EXPECT_EQ(h.get(), nullptr);
}

TEST_F(SceneTest, ObjectMadeByADestroyHookSurvivesTheRestOfTheQueue) {
    e.registry().add("A", 0, [](Scene& s) {
        auto& parent = s.create("parent");
        parent.add<Spawner>();
        s.create("child", &parent);
    });
    e.loadScene("A");
    Scene& s = *e.scene();
    {
        Scene::FrameGuard frame(s);
        s.destroy(*s.find("parent"));
        s.destroy(*s.find("child"));  // queued too, but goes with its parent first
        s.flushDestroyed();
    }
    // The newcomer is made after the child was freed, likely at its address and in its slot.
    EXPECT_NE(s.find("newcomer"), nullptr);
    EXPECT_EQ(s.find("child"), nullptr);
}

TEST_F(SceneTest, AParentsHooksMayStillLookAtTheChildrenThatWentBeforeIt) {
    e.registry().add("A", 0, [](Scene& s) {
        auto& parent = s.create("parent");
        parent.add<PoolOwner>().piece = &s.create("piece", &parent);
    });
    e.loadScene("A");
    Scene& s = *e.scene();
    s.destroy(*s.find("parent"));  // outside a frame: at once, children first
    // Reading the child's flag from the parent's hook is sound (ASan watches this).
    EXPECT_EQ(g_events.back(), "piece already gone");
    EXPECT_EQ(s.find("piece"), nullptr);
}

TEST_F(SceneTest, FindByPathNameAndTagAndTemplates) {
    e.registry().add("A", 0, [](Scene& s) {
        auto& root = s.create("Canvas");
        auto& panel = s.create("Panel", &root);
        s.create("Label", &panel).tag = "x";
        s.create("Label2", &root).tag = "x";
        s.addTemplate("Chip", [](Scene& sc, GameObject* parent) -> GameObject& {
            auto& c = sc.create("Chip", parent);
            c.tag = "chip";
            return c;
        });
    });
    e.loadScene("A");
    Scene& s = *e.scene();
    EXPECT_NE(s.find("Canvas/Panel/Label"), nullptr);
    EXPECT_EQ(s.find("Canvas/Label"), nullptr) << "a path names every step";
    EXPECT_EQ(s.find("Label"), s.find("Canvas/Panel/Label"));
    EXPECT_EQ(s.findByTag("x").size(), 2u);
    s.instantiate("Chip", s.find("Canvas"));
    s.instantiate("Chip");
    EXPECT_EQ(s.destroyByTag("chip"), 2);
    EXPECT_TRUE(s.findByTag("chip").empty());
}

TEST_F(SceneTest, WorldTransformComposesParentScaleAndPosition) {
    e.registry().add("A", 0, [](Scene& s) {
        auto& canvas = s.create("Canvas");
        canvas.localScale = {0.01f, 0.01f};  // children lay out in pixels
        canvas.localPosition = {1, 2};
        auto& label = s.create("Label", &canvas);
        label.localPosition = {100, -50};
        label.size = {200, 100};
    });
    e.loadScene("A");
    GameObject* label = e.scene()->find("Label");
    EXPECT_FLOAT_EQ(label->worldPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(label->worldPosition().y, 1.5f);
    EXPECT_FLOAT_EQ(label->worldRect().size.x, 2.0f);
    label->setWorldPosition({0, 0});
    EXPECT_FLOAT_EQ(label->localPosition.x, -100.0f);
}

TEST_F(SceneTest, ComponentTypeNameDropsNamespaces) {
    e.registry().add("A", 0, [](Scene& s) { s.create("r").add<Recorder>("r"); });
    e.loadScene("A");
    EXPECT_EQ(e.scene()->components().front()->typeName(), "Recorder");
}

}  // namespace
