#pragma once
// The base of the table's one-per-scene components: the scene's single instance, found once
// per scene visit and cached until its object is destroyed.

#include <mutex>
#include <string>

#include "platform/engine.h"
#include "platform/live_ref.h"
#include "platform/scene.h"

namespace casino::blackjack {

template <class T>
class RefSingleton : public platform::Component {
public:
    /// The scene's live T (null when there is none). The search runs under the lock, only when
    /// the cache is empty or its object was destroyed, and logs what it found.
    static T* Instance() {
        std::lock_guard<std::mutex> guard(_lock);
        T* found = _instance.get();
        if (!found) {
            _instance.reset();
            auto& e = platform::engine();
            int count = 0;
            if (platform::Scene* s = e.scene()) {
                for (platform::Component* c : s->components()) {
                    T* t = dynamic_cast<T*>(c);
                    if (!t || t->gameObject().destroyed()) continue;
                    ++count;
                    if (!found && t->gameObject().activeInHierarchy()) found = t;
                }
            }
            if (found) _instance = *found;
            if (count > 1) {
                e.log.error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                    "Reopenning the scene might fix it.\n");
            } else if (found) {
                e.log.info("[Singleton] Using instance already created: " + found->gameObject().name() + "\n");
            }
        }
        return found;
    }

    /// Drops the cache; the next `Instance()` searches again.
    static void DestorySingleton() {
        std::lock_guard<std::mutex> guard(_lock);
        _instance.reset();
    }

private:
    /// The cached instance; reads null once its object is destroyed.
    static inline platform::LiveRef<T> _instance;
    static inline std::mutex _lock;
};

}  // namespace casino::blackjack
