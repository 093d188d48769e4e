#pragma once
// The scene tree: objects with a transform, a layer, an active flag and components; the
// components' hooks; scenes built by registered builder functions and switched by name or
// build index after the current frame.
//
// Sections: GameObject, Component, Scene, SceneRegistry.

#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/routine.h"

namespace platform {

class Component;
class Scene;
class Engine;

/// The layer that touch input ignores (an object on it, or below an object on it).
constexpr int kIgnoreTouchLayer = 2;

// ---------------------------------------------------------------- GameObject

class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    /// Renames the object (a pooled object that takes a new identity, say).
    void setName(std::string_view n) { name_.assign(n); }
    std::string tag;  ///< free text; default empty
    int layer = 0;    ///< 0 default; 2 = ignored by touch input

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return active_in_hierarchy_; }
    /// Activates or deactivates; runs load hooks on first activation and enable/disable hooks.
    void setActive(bool on);

    // Transform. Positions in the parent's units (world units at the root; a canvas root
    // scaled by 0.01 lets its children lay out in logical pixels). Rotation in degrees.
    Vec2 localPosition;
    float localRotation = 0;
    Vec2 localScale{1, 1};

    Vec2 worldPosition() const;
    void setWorldPosition(Vec2 p);
    float worldRotation() const;
    Vec2 worldScale() const;
    /// Maps a point from this object's local space to world space.
    Vec2 toWorld(Vec2 local) const;
    Vec2 toLocal(Vec2 world) const;

    /// Size of the object's area in its local units, centred on its position: what is drawn
    /// for shapes and images, and what touch input hits when `touchable`.
    Vec2 size;
    /// The world-space bounding box of `size` (rotation ignored).
    Rect worldRect() const;
    bool touchable = false;  ///< has a touch area (a collider or a raycast-target graphic)
    /// Touchable, active, and neither it nor an ancestor on the ignore-touch layer.
    bool canBeTouched() const;
    /// Draw order among siblings' subtrees: higher is drawn later (on top). Default 0.
    int sortingOrder = 0;
    /// An alpha over the object and everything below it, 1 unless a reduced-motion tween is
    /// fading it (see `Tweens::reducedMotion`).
    float fade = 1;

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    /// Re-parents; `keepWorld` keeps the world position.
    void setParent(GameObject* p, bool keepWorld = false);
    /// A descendant by name or by path "A/B/C" relative to this object.
    GameObject* find(std::string_view path) const;
    /// "Root/Child/Leaf".
    std::string path() const;

    /// Adds a component of type T, constructed with `args`.
    template <typename T, typename... A>
    T& add(A&&... args);
    /// The first component of type T (or derived), or nullptr.
    template <typename T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// The first component of type T on this object or its ancestors.
    template <typename T>
    T* getInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->get<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    Scene& scene() const { return *scene_; }
    ObjectHandle handle() const { return handle_; }
    bool destroyed() const { return destroyed_; }

private:
    friend class Scene;
    GameObject(Scene& scene, std::string name);
    void attach(std::unique_ptr<Component> c);
    void refreshHierarchy(bool parentActive);

    std::string name_;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    ObjectHandle handle_;
    bool active_ = true;
    bool active_in_hierarchy_ = false;  ///< set when the object joins a live scene
    bool destroyed_ = false;
};

// ---------------------------------------------------------------- Component

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Scene& scene() const { return owner_->scene(); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// Enabled and on an active object.
    bool isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

    /// The class name without namespaces ("PlayButtonChests"), used by `dump` for state.
    const std::string& typeName() const;

    /// Starts a routine owned by this component's object (see routine.h).
    void startRoutine(Routine r);
    /// Stops the routines this component started.
    void stopAllRoutines();

    // Hooks, called by the engine.
    virtual void onLoad() {}     ///< once, when the object is first live in its scene
    virtual void start() {}      ///< once, before the first update
    virtual void update() {}     ///< every frame while active and enabled
    virtual void onPress() {}    ///< the pointer went down on this object
    virtual void onRelease() {}  ///< the pointer that went down on this object went up
    virtual void onTap() {}      ///< ...and it went up over this object
    virtual void onContact(std::string_view otherName) { (void)otherName; }
    /// Every later frame while that contact lasts (see physics.h).
    virtual void onContactStay(std::string_view otherName) { (void)otherName; }
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    /// Advanced in the animation phase of the frame (animators), after tweens.
    virtual void animate(float dt) { (void)dt; }
    /// True for components whose `animate` does work (checked once when attached).
    virtual bool animates() const { return false; }
    /// Draws or reacts to pointer drags (scroll views); see input.h.
    virtual bool handlesDrag() const { return false; }
    /// The pointer went down on this object or on something it holds.
    virtual void onDragBegin() {}
    virtual void onDrag(Vec2 deltaWorld) { (void)deltaWorld; }
    virtual void onDragEnd() {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool loaded_ = false;
    bool started_ = false;
    bool enabled_called_ = false;
    mutable std::string type_name_;
};

template <typename T, typename... A>
T& GameObject::add(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "add<T>() takes a Component type");
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
}

// ---------------------------------------------------------------- Scene

class Scene {
public:
    Scene(std::string name, int buildIndex, uint32_t serial);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return build_index_; }
    uint32_t serial() const { return serial_; }

    /// Creates an object (active by default) under `parent`, or at the root.
    GameObject& create(std::string name, GameObject* parent = nullptr);
    /// By path "A/B/C" from a root, or else the first object of that name in hierarchy order.
    GameObject* find(std::string_view nameOrPath) const;
    std::vector<GameObject*> findByTag(std::string_view tag) const;
    /// Destroys at the end of the frame (at once when no frame, scene activation or routine
    /// runs), with its children.
    void destroy(GameObject& obj);
    /// Destroys every object with the tag; returns how many.
    int destroyByTag(std::string_view tag);

    /// Registers a template: a function that builds one copy under a parent.
    void addTemplate(std::string name, std::function<GameObject&(Scene&, GameObject* parent)> build);
    /// Builds a copy of the template; asserts when there is none of that name.
    GameObject& instantiate(std::string_view templateName, GameObject* parent = nullptr);
    /// True when a template of that name is registered.
    bool hasTemplate(std::string_view templateName) const;

    const std::vector<GameObject*>& roots() const { return roots_; }
    /// Every object in hierarchy order (parents before children), including inactive ones.
    void forEach(const std::function<void(GameObject&)>& fn) const;
    /// Every live component, in the order they were added.
    const std::vector<Component*>& components() const { return components_; }

    /// Quick play speeds this scene up (`Engine::quickSteps`): a game's scene, not the lobby's.
    bool quickPlay = false;
    /// Held by a component while the scene's clock is the game itself, which the player acts
    /// against (Crash's climb): its frames then run at normal speed.
    bool holdQuickPlay = false;

    // Engine side.
    /// Runs load and enable hooks of the objects built so far (after the builder).
    void activate();
    bool live() const { return live_; }
    void startAndUpdate();
    /// Runs the start-up hooks still pending, so that a component's first input event
    /// (a tap in the frame its scene appears) never reaches it before its start-up hook.
    void startPending();
    void animate(float dt);
    void flushDestroyed();
    GameObject* slot(uint32_t index, uint32_t generation) const;

    /// The tree is being walked (a frame, or the load hooks) while it lives: destructions
    /// asked for meanwhile wait until the walk is over. Nested guards restore what they found.
    class FrameGuard {
    public:
        explicit FrameGuard(Scene& s) : scene_(s), was_(s.in_frame_) { s.in_frame_ = true; }
        ~FrameGuard() { scene_.in_frame_ = was_; }
        FrameGuard(const FrameGuard&) = delete;
        FrameGuard& operator=(const FrameGuard&) = delete;

    private:
        Scene& scene_;
        bool was_;
    };
    bool inFrame() const { return in_frame_; }

private:
    bool in_frame_ = false;
    friend class GameObject;
    void destroyNow(GameObject& obj);
    void forEachFrom(GameObject& o, const std::function<void(GameObject&)>& fn) const;
    void registerComponent(Component* c);

    std::string name_;
    int build_index_ = 0;
    uint32_t serial_ = 0;
    bool live_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;  ///< owned; indices are slots
    /// Objects destroyed during the current outermost `destroyNow`: a parent's hooks run after
    /// its children's and may still look at them (`destroyed()`), so their memory waits.
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    int destroy_depth_ = 0;
    std::vector<uint32_t> generations_;
    std::vector<uint32_t> free_slots_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;
    std::vector<Component*> animated_;
    /// By handle, not pointer: a hook run by an earlier destruction may create an object
    /// at the address of one already freed.
    std::vector<ObjectHandle> pending_destroy_;
    std::vector<std::pair<std::string, std::function<GameObject&(Scene&, GameObject*)>>> templates_;
};

// ---------------------------------------------------------------- SceneRegistry

using SceneBuilder = std::function<void(Scene&)>;

/// Scenes by name and build index.
class SceneRegistry {
public:
    void add(std::string name, int buildIndex, SceneBuilder build);
    const SceneBuilder* find(std::string_view name) const;
    /// The name of the scene with that build index, or empty.
    std::string nameOf(int buildIndex) const;
    int indexOf(std::string_view name) const;  ///< -1 when unknown
    std::vector<std::string> names() const;

private:
    struct Entry {
        std::string name;
        int index;
        SceneBuilder build;
    };
    std::vector<Entry> entries_;
};

}  // namespace platform
