#pragma once
// A reference to a component that knows when its object is gone: the pointer together with
// its object's generation-counted handle. Class-level "the live instance" fields hold one in
// place of a raw pointer, so that a reader after the scene unloaded (or after the object was
// destroyed and its slot reused by a new engine's object) gets null, never a dangling
// pointer.
//
//     static inline platform::LiveRef<Game> live;   // set in onLoad: live = *this;
//     if (Game* g = live.get()) ...                 // null once the object is destroyed

#include "platform/handle.h"
#include "platform/scene.h"

namespace platform {

template <class T>
class LiveRef {
public:
    LiveRef() = default;
    LiveRef(T& component)
        : ptr_(&component), handle_(component.gameObject().handle()) {}  // NOLINT: implicit on purpose

    /// The component, or nullptr when none was set or its object was destroyed or its scene
    /// unloaded. A component lives as long as its object.
    T* get() const { return ptr_ && handle_.get() ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    /// True when the reference was set to `component` (alive or not).
    bool refersTo(const T* component) const { return ptr_ != nullptr && ptr_ == component; }
    void reset() { *this = LiveRef{}; }

private:
    T* ptr_ = nullptr;
    ObjectHandle handle_{};
};

}  // namespace platform
