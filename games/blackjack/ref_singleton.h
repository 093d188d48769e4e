#pragma once
// The base of the table's one-per-scene components: the scene's single instance, found once
// per scene visit and cached until its object is destroyed.

#include <mutex>
#include <string>

#include "platform/engine.h"
#include "platform/handle.h"
#include "platform/scene.h"

namespace casino::blackjack {

template <class T>
class RefSingleton : public platform::Component {
public:
    /// The scene's live T (null when there is none). The search runs under the lock, only when
    /// the cache is empty or its object was destroyed, and logs what it found.
    static T* Instance() {
        std::lock_guard<std::mutex> guard(_lock);
        if (!_instance || !_owner.get()) {
            _instance = nullptr;
            _owner = {};
            auto& e = platform::engine();
            int count = 0;
            if (platform::Scene* s = e.scene()) {
                for (platform::Component* c : s->components()) {
                    T* t = dynamic_cast<T*>(c);
                    if (!t || t->gameObject().destroyed()) continue;
                    ++count;
                    if (!_instance && t->gameObject().activeInHierarchy()) _instance = t;
                }
            }
            if (_instance) _owner = _instance->gameObject().handle();
            if (count > 1) {
                e.log.error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                    "Reopenning the scene might fix it.\n");
            } else if (_instance) {
                e.log.info("[Singleton] Using instance already created: " + _instance->gameObject().name() + "\n");
            }
        }
        return _instance;
    }

    /// Drops the cache; the next `Instance()` searches again.
    static void DestorySingleton() {
        std::lock_guard<std::mutex> guard(_lock);
        _instance = nullptr;
        _owner = {};
    }

private:
    static inline T* _instance = nullptr;
    static inline platform::ObjectHandle _owner{};  ///< guards `_instance` against a destroyed object
    static inline std::mutex _lock;
};

}  // namespace casino::blackjack
