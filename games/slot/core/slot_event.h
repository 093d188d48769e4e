#pragma once
// A multicast event: subscribers are called in subscription order, synchronously, and may
// subscribe, unsubscribe or raise events again from inside a call (a listener that spins
// the slot from inside an event must work). Raising allocates nothing.

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace casino::slot {

/// Identifies one subscription; 0 is never issued.
using SubscriptionId = uint32_t;

template <typename... Args>
class SlotEvent {
public:
    using Handler = std::function<void(Args...)>;

    /// Adds a handler; keep the id to remove it when the listener is disabled. A handler
    /// added from inside a call is first called by the next raise.
    SubscriptionId subscribe(Handler h) {
        const SubscriptionId id = ++next_;
        entries_.push_back({id, std::move(h)});
        return id;
    }
    /// Removes one subscription; safe from inside a call (the handler is not called again).
    void unsubscribe(SubscriptionId id) {
        for (auto& e : entries_)
            if (e.id == id) {
                e.id = 0;
                dirty_ = true;
            }
        compact();
    }
    /// Calls every live handler that was subscribed before this call started.
    void raise(Args... args) {
        ++depth_;
        // A deque keeps its elements in place when it grows at the end, so a handler that
        // subscribes while it runs does not move itself; erasing waits for the outermost call.
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i)
            if (entries_[i].id != 0) entries_[i].handler(args...);
        --depth_;
        compact();
    }
    void clear() {
        for (auto& e : entries_) e.id = 0;
        dirty_ = true;
        compact();
    }
    size_t count() const {
        size_t n = 0;
        for (auto& e : entries_) n += e.id != 0;
        return n;
    }

private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
    };
    void compact() {
        if (depth_ > 0 || !dirty_) return;
        std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
        dirty_ = false;
    }
    std::deque<Entry> entries_;
    SubscriptionId next_ = 0;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace casino::slot
