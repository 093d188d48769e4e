#pragma once
// Generation-counted references to scene objects: a handle taken before a wait or kept in
// a tween tells, after resuming, whether its object still lives.

#include <cstdint>

namespace platform {

class GameObject;

struct ObjectHandle {
    uint32_t scene = 0;       ///< serial of the scene the object was made in (0 = none)
    uint32_t index = 0;       ///< slot in that scene's object table
    uint32_t generation = 0;  ///< bumped each time the slot is reused

    /// The object, or nullptr when it was destroyed or its scene unloaded.
    GameObject* get() const;
    bool alive() const { return get() != nullptr; }
    bool operator==(const ObjectHandle&) const = default;
};

}  // namespace platform
