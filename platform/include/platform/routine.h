#pragma once
// Timed routines as C++20 coroutines, owned by a scene object.
//
//   platform::Routine InterAd() {
//       co_await platform::wait(1.0);
//       ...
//   }
//   startRoutine(InterAd());
//
// Routines are lazy: the scheduler starts them (running at once to their first wait, as a
// game runtime does) and resumes them after the frame's updates. `co_await other()` runs a
// nested routine to its end. A wait shorter than a frame lasts one frame. A routine dies
// with its owner object: it is never resumed after the object was destroyed, so anything
// it holds across a wait stays valid as long as it belongs to that object.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "platform/handle.h"

namespace platform {

/// What a routine's awaiters hand over to when one routine runs another or ends into its
/// parent: the next coroutine, resumed by a tail call (symmetric transfer). The browser
/// build's compiler gets tail calls wrong for arguments passed by value in memory, so there
/// the awaiter resumes the next coroutine itself; routines nest only a few levels deep.
#ifdef __EMSCRIPTEN__
using Transfer = void;
#else
using Transfer = std::coroutine_handle<>;
#endif

namespace detail {
struct RoutineRoot;
}

class [[nodiscard]] Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;  ///< the routine awaiting this one, if nested
        detail::RoutineRoot* root = nullptr;   ///< bookkeeping of the outermost routine

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            Transfer await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    /// Awaiting a routine runs it as a nested routine until its end.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    Transfer await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() const noexcept {}

    Handle release() { return std::exchange(h_, {}); }
    bool valid() const { return static_cast<bool>(h_); }

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

/// Suspends the routine for `seconds` of scaled time (at least one frame).
struct WaitSeconds {
    double seconds = 0;
    bool realtime = false;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept;
    void await_resume() const noexcept {}
};
inline WaitSeconds wait(double seconds) { return {seconds, false}; }
/// Suspends for `seconds` of real time (not slowed by the time scale).
inline WaitSeconds waitRealtime(double seconds) { return {seconds, true}; }

/// Suspends until the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept;
    void await_resume() const noexcept {}
};
inline NextFrame nextFrame() { return {}; }

namespace detail {
struct RoutineRoot {
    Routine::Handle top;           ///< the outermost coroutine (owned)
    std::coroutine_handle<> leaf;  ///< the innermost suspended coroutine, resumed next
    ObjectHandle owner;            ///< the routine dies with this object
    const void* tag = nullptr;     ///< the component that started it (for stopping)
    double wake_time = 0;          ///< resume when the clock reaches this...
    bool wake_realtime = false;    ///< ...the real-time clock instead of scaled time
    uint64_t wake_frame = 0;       ///< ...and not before this frame
    bool done = false;
};
}  // namespace detail

/// Runs every live routine. One per engine.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts `r` for `owner`: it runs at once up to its first wait.
    void start(Routine r, ObjectHandle owner, const void* tag = nullptr);
    /// Resumes every routine whose wait is over (the frame's routine phase).
    void tick();
    /// Stops the routines started by `tag` (a component).
    void stop(const void* tag);
    /// Stops everything (scene switch).
    void clear();
    size_t size() const { return roots_.size(); }
    /// True while a routine runs (its coroutine frame is on the stack and must not be destroyed).
    bool resuming() const { return running_ != nullptr; }

    /// The scheduler that awaiters report to (the engine's).
    static RoutineScheduler* current;
    double now(bool realtime) const;
    uint64_t frame() const;

private:
    std::vector<std::unique_ptr<detail::RoutineRoot>> roots_;
    std::vector<std::unique_ptr<detail::RoutineRoot>> free_;
    bool ticking_ = false;
    detail::RoutineRoot* running_ = nullptr;  ///< the routine being resumed, if any
    void resume(detail::RoutineRoot& r);
};

}  // namespace platform
