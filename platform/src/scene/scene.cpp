// The scene tree: object slots with generations, the active-in-hierarchy cache and the
// lifecycle hooks, deferred destruction, and the scene registry.

#include "platform/scene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <numbers>

#include "platform/engine.h"

namespace platform {

// ---------------------------------------------------------------- ObjectHandle

GameObject* ObjectHandle::get() const {
    // Scene serial 0 marks a handle that names nothing. A handle from an earlier scene fails the
    // serial test below, even if its index and generation happen to fit a slot in the current one.
    if (scene == 0 || !Engine::exists()) return nullptr;
    Scene* s = Engine::current().scene();
    if (!s || s->serial() != scene) return nullptr;
    return s->slot(index, generation);
}

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(Scene& scene, std::string name) : name_(std::move(name)), scene_(&scene) {}

GameObject::~GameObject() = default;

namespace {

// Positive angles turn the x axis towards the y axis: {1, 0} by 90 degrees gives {0, 1}. Zero
// returns early, which also keeps unrotated points free of rounding.
Vec2 rotate(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

// Each level applies scale, then rotation, then position, going from this object up to the root.
// With scale 2, rotation 90 and position {5, 0}, the local point {1, 0} becomes {2, 0}, then {0,
// 2}, then {5, 2}.
Vec2 GameObject::toWorld(Vec2 local) const {
    Vec2 p = local;
    for (const GameObject* o = this; o; o = o->parent_) {
        p = {p.x * o->localScale.x, p.y * o->localScale.y};
        p = rotate(p, o->localRotation);
        p = p + o->localPosition;
    }
    return p;
}

Vec2 GameObject::worldPosition() const { return toWorld({0, 0}); }

Vec2 GameObject::toLocal(Vec2 world) const {
    // Undo the chain from the root down; recursion keeps it free of allocation.
    Vec2 p = parent_ ? parent_->toLocal(world) : world;
    // The three steps of toWorld in reverse order: {5, 2} in its example goes back through {0, 2}
    // and {2, 0} to {1, 0}.
    p = p - localPosition;
    p = rotate(p, -localRotation);
    // A zero scale flattens the axis and cannot be undone, so that coordinate becomes 0 instead of
    // infinity or NaN.
    return {localScale.x != 0 ? p.x / localScale.x : 0, localScale.y != 0 ? p.y / localScale.y : 0};
}

void GameObject::setWorldPosition(Vec2 p) {
    if (!parent_) {
        localPosition = p;
        return;
    }
    // The position is applied last in toWorld, after the object's own scale and rotation, so the
    // parent's space alone decides the value.
    localPosition = parent_->toLocal(p);
}

// The sum is not wrapped: two levels of 200 degrees give 400.
float GameObject::worldRotation() const {
    float r = 0;
    for (const GameObject* o = this; o; o = o->parent_) r += o->localRotation;
    return r;
}

Vec2 GameObject::worldScale() const {
    Vec2 s{1, 1};
    for (const GameObject* o = this; o; o = o->parent_) s = {s.x * o->localScale.x, s.y * o->localScale.y};
    return s;
}

// The size follows the scale but not the rotation, so a turned object still gets an upright
// rectangle. fabs keeps the size positive when a negative scale mirrors the object.
Rect GameObject::worldRect() const {
    const Vec2 s = worldScale();
    return {worldPosition(), {std::fabs(size.x * s.x), std::fabs(size.y * s.y)}};
}

// `touchable` counts for this object alone, while the ignore layer is inherited: one ancestor on
// it shuts off the whole subtree.
bool GameObject::canBeTouched() const {
    if (!touchable || !active_in_hierarchy_ || destroyed_) return false;
    for (const GameObject* o = this; o; o = o->parent_)
        if (o->layer == kIgnoreTouchLayer) return false;
    return true;
}

void GameObject::setParent(GameObject* p, bool keepWorld) {
    if (p == parent_) return;
    // A cycle would make the walks up the parent chain, such as toWorld, run forever.
    for (GameObject* a = p; a; a = a->parent_)
        assert(a != this && "setParent: an object cannot become its own descendant");
    // Measured before the relinking, since the same local position means another place under the
    // new parent.
    const Vec2 world = worldPosition();
    // Bound to the old list while `parent_` still names the old parent; a root lives in the
    // scene's list instead.
    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    from.erase(std::remove(from.begin(), from.end(), this), from.end());
    parent_ = p;
    (p ? p->children_ : scene_->roots_).push_back(this);
    // Only the position is preserved. Local rotation and scale stay as they are, so their world
    // values can change with the parent.
    if (keepWorld) setWorldPosition(world);
    // Moving between an active and an inactive parent runs the enable or disable hooks of the
    // subtree. Before the scene is live no hooks run; activate() catches up later.
    if (scene_->live()) refreshHierarchy(p ? p->active_in_hierarchy_ : true);
}

namespace {

// Every step of a path names a direct child.
GameObject* findStrict(const GameObject& from, std::string_view path) {
    // "a/b/c" splits into the head "a" and the rest "b/c". Without a slash, substr(0, npos) makes
    // the whole path the head.
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (GameObject* c : from.children()) {
        if (c->destroyed() || c->name() != head) continue;
        if (slash == std::string_view::npos) return c;
        // Siblings may share a name, so a failed match further down goes on to the next one
        // instead of ending the search.
        if (GameObject* r = findStrict(*c, path.substr(slash + 1))) return r;
    }
    return nullptr;
}

// All direct children are compared before any is entered, but the branches are then searched one
// after the other. With A/C/x and B/x, the search for "x" returns the one under A, although the
// other is less deep.
GameObject* findName(const GameObject& from, std::string_view name) {
    for (GameObject* c : from.children())
        if (!c->destroyed() && c->name() == name) return c;
    for (GameObject* c : from.children())
        if (!c->destroyed())
            if (GameObject* r = findName(*c, name)) return r;
    return nullptr;
}

// Unlike findName, this enters a child's subtree before looking at the next sibling, which gives
// plain hierarchy order.
GameObject* findDepthFirst(const GameObject& from, std::string_view name) {
    for (GameObject* c : from.children()) {
        if (c->destroyed()) continue;
        if (c->name() == name) return c;
        if (GameObject* r = findDepthFirst(*c, name)) return r;
    }
    return nullptr;
}

}  // namespace

GameObject* GameObject::find(std::string_view path) const {
    // A plain name matches any descendant, nearest first; a path names every step.
    if (path.find('/') == std::string_view::npos) return findName(*this, path);
    return findStrict(*this, path);
}

// The root's name comes first, the form in which Scene::find reads a path with slashes.
std::string GameObject::path() const {
    if (!parent_) return name_;
    return parent_->path() + "/" + name_;
}

// Takes ownership. The owner is set and the component registered before any hook, so hooks can
// already reach the object and scene. On an inactive object, or before the scene is live, the
// hooks are left to refreshHierarchy.
void GameObject::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    scene_->registerComponent(raw);
    if (scene_->live() && active_in_hierarchy_) {
        // Marked before the call, so that a hook which toggles the object's activity does not make
        // refreshHierarchy load the component again.
        raw->loaded_ = true;
        raw->onLoad();
        // Read after onLoad, so a component that disables itself there gets no onEnable.
        if (raw->enabled_ && !raw->enabled_called_) {
            raw->enabled_called_ = true;
            raw->onEnable();
        }
    }
}

void GameObject::setActive(bool on) {
    if (active_ == on) return;
    active_ = on;
    if (scene_->live()) refreshHierarchy(parent_ ? parent_->active_in_hierarchy_ : true);
}

// Updates the cached state from the parent's and runs hooks only where it changes. The flags on
// each component keep onLoad to a single call and onEnable and onDisable in pairs, even when a
// hook changes the tree and leads back here.
void GameObject::refreshHierarchy(bool parentActive) {
    const bool now = parentActive && active_ && !destroyed_;
    const bool was = active_in_hierarchy_;
    active_in_hierarchy_ = now;
    if (now && !was) {
        // Load hooks on first activation, then enable hooks, then the children.
        for (size_t i = 0; i < components_.size(); ++i) {
            // Fetched by index because a hook may attach another component and reallocate the
            // vector.
            Component* c = components_[i].get();
            if (!c->loaded_) {
                c->loaded_ = true;
                c->onLoad();
            }
        }
        // A second pass, so that the onLoad hooks of the object's components have run before its
        // first onEnable.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            // The activity is read again for each component, since an earlier hook may have
            // switched the object off.
            if (c->enabled_ && active_in_hierarchy_ && !c->enabled_called_) {
                c->enabled_called_ = true;
                c->onEnable();
            }
        }
    } else if (!now && was) {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            // Components that were disabled, and so never got the matching onEnable, are passed
            // over.
            if (c->enabled_called_) {
                c->enabled_called_ = false;
                c->onDisable();
            }
        }
    }
    // An unchanged state ends the descent. The children get the cached value instead of `now`,
    // because a hook above may have changed it in the meantime.
    if (now != was)
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshHierarchy(active_in_hierarchy_);
}

// ---------------------------------------------------------------- Component

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On an inactive object the wish is just recorded; refreshHierarchy reads `enabled_` when the
    // object becomes active.
    if (!owner_ || !owner_->activeInHierarchy()) return;
    if (on && !enabled_called_) {
        enabled_called_ = true;
        onEnable();
    } else if (!on && enabled_called_) {
        enabled_called_ = false;
        onDisable();
    }
}

// Built on first use and kept. typeid gives the dynamic type, so a derived component reports its
// own name: "platform::InputField" becomes "InputField".
const std::string& Component::typeName() const {
    if (type_name_.empty()) {
        int status = 0;
        const char* mangled = typeid(*this).name();
        char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
        std::string full = status == 0 && demangled ? demangled : mangled;
        // __cxa_demangle allocates its result with malloc; on failure it is null, which free
        // accepts.
        std::free(demangled);
        const size_t colon = full.rfind("::");
        type_name_ = colon == std::string::npos ? full : full.substr(colon + 2);
    }
    return type_name_;
}

void Component::startRoutine(Routine r) {
    assert(owner_ && "startRoutine: the component is not attached to an object");
    // The handle lets the scheduler end the routine once the object is gone, and `this` is the tag
    // by which stopAllRoutines finds it.
    Engine::current().routines.start(std::move(r), owner_->handle(), this);
}

void Component::stopAllRoutines() { Engine::current().routines.stop(this); }

// ---------------------------------------------------------------- Scene

Scene::Scene(std::string name, int buildIndex, uint32_t serial)
    : name_(std::move(name)), build_index_(buildIndex), serial_(serial) {}

Scene::~Scene() {
    // With the scene no longer live, activity changes made by the onDestroy hooks below do not set
    // off load or enable hooks.
    live_ = false;
    for (auto& o : objects_)
        if (o && !o->destroyed_)
            for (auto& c : o->components_) c->onDestroy();
    // Components may refer to other objects in their destructors: clear the lists first.
    components_.clear();
    animated_.clear();
    objects_.clear();
}

GameObject& Scene::create(std::string name, GameObject* parent) {
    uint32_t index;
    if (!free_slots_.empty()) {
        index = free_slots_.back();
        free_slots_.pop_back();
    } else {
        index = static_cast<uint32_t>(objects_.size());
        objects_.emplace_back();
        generations_.push_back(0);
    }
    auto obj = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    // The generation goes up here and again in destroyNow. A slot's first object gets 1,
    // destruction makes it 2 and the next object gets 3, so an old handle with 1 no longer
    // matches.
    obj->handle_ = {serial_, index, ++generations_[index]};
    GameObject& ref = *obj;
    objects_[index] = std::move(obj);
    ref.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(&ref);
    // The new object has no components yet, so this only sets its cached activity; attach() then
    // runs the hooks as components are added.
    if (live_) ref.refreshHierarchy(parent ? parent->active_in_hierarchy_ : true);
    return ref;
}

// Null for an index out of range, an outdated generation or a destroyed object. While destroyNow
// runs an object's hooks, its handle still resolves, because the flag and the generation change
// after them.
GameObject* Scene::slot(uint32_t index, uint32_t generation) const {
    if (index >= objects_.size() || generations_[index] != generation) return nullptr;
    GameObject* o = objects_[index].get();
    return o && !o->destroyed_ ? o : nullptr;
}

GameObject* Scene::find(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    const std::string_view head = nameOrPath.substr(0, slash);
    // A path starts at a root. Roots of the same name are tried in turn until one holds the rest
    // of the path.
    if (slash != std::string_view::npos) {
        for (GameObject* r : roots_)
            if (!r->destroyed_ && r->name_ == head)
                if (GameObject* o = findStrict(*r, nameOrPath.substr(slash + 1))) return o;
        return nullptr;
    }
    // First in hierarchy order (depth first), as the object list of `dump` shows them.
    for (GameObject* r : roots_) {
        if (r->destroyed_) continue;
        if (r->name_ == nameOrPath) return r;
        if (GameObject* o = findDepthFirst(*r, nameOrPath)) return o;
    }
    return nullptr;
}

// A destroyed object hides its whole subtree. The child count is read again on each step, so
// children that `fn` adds to this object are visited too.
void Scene::forEachFrom(GameObject& o, const std::function<void(GameObject&)>& fn) const {
    if (o.destroyed_) return;
    fn(o);
    for (size_t i = 0; i < o.children_.size(); ++i) forEachFrom(*o.children_[i], fn);
}

void Scene::forEach(const std::function<void(GameObject&)>& fn) const {
    for (size_t i = 0; i < roots_.size(); ++i) forEachFrom(*roots_[i], fn);
}

// Inactive objects are included. The result is a snapshot of pointers; keep handles if destruction
// may come in between.
std::vector<GameObject*> Scene::findByTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    forEach([&](GameObject& o) {
        if (o.tag == tag) out.push_back(&o);
    });
    return out;
}

void Scene::destroy(GameObject& obj) {
    if (obj.destroyed_) return;
    // A routine's first step can run outside a frame; its own object must outlive the step.
    if (!in_frame_ && !Engine::current().routines.resuming()) {
        destroyNow(obj);
        return;
    }
    // Handles are queued instead of pointers, so flushDestroyed can tell when an object has
    // already gone. A repeated request is kept once.
    if (std::find(pending_destroy_.begin(), pending_destroy_.end(), obj.handle_) == pending_destroy_.end())
        pending_destroy_.push_back(obj.handle_);
}

int Scene::destroyByTag(std::string_view tag) {
    auto found = findByTag(tag);
    for (GameObject* o : found) destroy(*o);
    return static_cast<int>(found.size());
}

// Runs the hooks, then unlinks the object and frees its slot. Each child removes itself from
// `children_` as it goes, which is what ends the loop over them.
void Scene::destroyNow(GameObject& obj) {
    if (obj.destroyed_) return;
    // Counts nested calls, from children or from hooks that destroy something; memory is released
    // when the outermost one finishes.
    ++destroy_depth_;
    // Children first, so that hooks see their parent still in place.
    while (!obj.children_.empty()) destroyNow(*obj.children_.back());
    for (auto& c : obj.components_) {
        // onDisable comes before onDestroy, and just for components whose onEnable has run.
        if (c->enabled_called_) {
            c->enabled_called_ = false;
            c->onDisable();
        }
        c->onDestroy();
        // Stopped by tag before the component is freed, so none of its routines resumes with a
        // dangling pointer.
        Engine::current().routines.stop(c.get());
    }
    Engine::current().tweens.killFor(obj);
    obj.destroyed_ = true;
    obj.active_in_hierarchy_ = false;
    auto& siblings = obj.parent_ ? obj.parent_->children_ : roots_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &obj), siblings.end());
    // The scene's lists hold raw pointers, so they must drop the components before the object is
    // freed.
    for (auto& c : obj.components_) {
        components_.erase(std::remove(components_.begin(), components_.end(), c.get()), components_.end());
        animated_.erase(std::remove(animated_.begin(), animated_.end(), c.get()), animated_.end());
    }
    const uint32_t index = obj.handle_.index;
    ++generations_[index];
    free_slots_.push_back(index);
    // Moved out of its slot, which create() may reuse at once, while the object itself stays in
    // memory until the outermost call ends.
    graveyard_.push_back(std::move(objects_[index]));
    if (--destroy_depth_ == 0) {
        // Freed only now, and through a local, in case a destructor destroys something else.
        std::vector<std::unique_ptr<GameObject>> dead;
        dead.swap(graveyard_);
    }
}

void Scene::flushDestroyed() {
    // Hooks may queue more destructions, so the list is walked by index. An object whose
    // parent went earlier in the list is already gone: its handle finds nothing.
    for (size_t i = 0; i < pending_destroy_.size(); ++i) {
        // A copy, because hooks run by destroyNow may append to the list and move its storage.
        const ObjectHandle h = pending_destroy_[i];
        if (GameObject* o = slot(h.index, h.generation)) destroyNow(*o);
    }
    pending_destroy_.clear();
}

void Scene::addTemplate(std::string name, std::function<GameObject&(Scene&, GameObject*)> build) {
    templates_.emplace_back(std::move(name), std::move(build));
}

// The first template of that name wins. The builder creates the object itself and receives the
// parent, which may be null for a root.
GameObject& Scene::instantiate(std::string_view templateName, GameObject* parent) {
    for (auto& [n, build] : templates_)
        if (n == templateName) return build(*this, parent);
    assert(false && "instantiate: no template of that name; register it with addTemplate in the scene builder");
    // Reached when asserts are compiled out: there is no object to return a reference to.
    std::abort();
}

bool Scene::hasTemplate(std::string_view templateName) const {
    for (auto& [n, build] : templates_)
        if (n == templateName) return true;
    return false;
}

void Scene::registerComponent(Component* c) {
    components_.push_back(c);
    // animates() is asked once, at registration, so a later change of its answer has no effect.
    if (c->animates()) animated_.push_back(c);
}

void Scene::activate() {
    // Set before the walk, so that objects and components created by the hooks become active at
    // once.
    live_ = true;
    // Load and enable hooks run while the tree is walked: destructions they ask for wait
    // until the walk is over, as they do during a frame.
    {
        FrameGuard walking(*this);
        // Roots that hooks add during the walk are reached too; create() has already refreshed
        // them, so the second call finds no change and runs nothing.
        for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->refreshHierarchy(true);
    }
    // When the scene is activated inside a frame, the queue is left for a later flush.
    if (!in_frame_) flushDestroyed();
}

void Scene::startPending() {
    const size_t count = components_.size();
    // `count` leaves out components added by the hooks, and the second bound guards against a list
    // that has become shorter.
    for (size_t i = 0; i < count && i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->start();
        }
    }
}

void Scene::startAndUpdate() {
    // Every pending start-up hook runs before any update of the frame; components that become
    // live during this frame start on the next one.
    const size_t count = components_.size();
    // If there are five components and a start hook attaches a sixth, `count` stays 5 and the new
    // one waits for the next frame.
    for (size_t i = 0; i < count && i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->start();
        }
    }
    for (size_t i = 0; i < count && i < components_.size(); ++i) {
        Component* c = components_[i];
        // A component enabled by a hook after its turn in the first loop is active but not
        // started, so it gets no update yet.
        if (c->started_ && c->isActiveAndEnabled()) c->update();
    }
}

// `started_` is not checked, so a component can be animated before its start hook has run.
void Scene::animate(float dt) {
    for (size_t i = 0; i < animated_.size(); ++i) {
        Component* c = animated_[i];
        if (c->isActiveAndEnabled()) c->animate(dt);
    }
}

// ---------------------------------------------------------------- SceneRegistry

void SceneRegistry::add(std::string name, int buildIndex, SceneBuilder build) {
    // The loop consists of asserts, so without them `e` is unused and duplicates are accepted; the
    // lookups below then return the first match.
    for ([[maybe_unused]] auto& e : entries_) {
        assert(e.name != name && "SceneRegistry::add: a scene of that name is already registered");
        assert(e.index != buildIndex && "SceneRegistry::add: that build index is already taken");
    }
    entries_.push_back({std::move(name), buildIndex, std::move(build)});
}

// The pointer refers to the registry's own entry, so the caller does not own it. An unknown name
// gives null.
const SceneBuilder* SceneRegistry::find(std::string_view name) const {
    for (auto& e : entries_)
        if (e.name == name) return &e.build;
    return nullptr;
}

// An unknown index gives an empty string, and indexOf answers an unknown name with -1.
std::string SceneRegistry::nameOf(int buildIndex) const {
    for (auto& e : entries_)
        if (e.index == buildIndex) return e.name;
    return {};
}

int SceneRegistry::indexOf(std::string_view name) const {
    for (auto& e : entries_)
        if (e.name == name) return e.index;
    return -1;
}

// Names come in the order of registration, not sorted by build index.
std::vector<std::string> SceneRegistry::names() const {
    std::vector<std::string> out;
    for (auto& e : entries_) out.push_back(e.name);
    return out;
}

}  // namespace platform
