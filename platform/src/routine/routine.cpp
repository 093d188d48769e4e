// The routine scheduler. Each started routine gets a root record that knows the innermost
// suspended coroutine (the leaf) and when it wants to wake; nested routines resume their
// parent by symmetric transfer when they end.

#include "platform/routine.h"

#include <algorithm>

#include "platform/engine.h"

namespace platform {

RoutineScheduler* RoutineScheduler::current = nullptr;

namespace {
// Waits compare clocks that advance in 1/60 s steps; a wait of exactly nine frames must end
// on the ninth frame despite rounding.
constexpr double kTimeEpsilon = 1e-6;

using RootList = std::vector<std::unique_ptr<detail::RoutineRoot>>;

// Moves the roots that `gone` picks to the free list, keeping the order of the others.
// Destroying a top frame destroys the nested ones it holds.
template <typename Pred>
void sweep(RootList& roots, RootList& free, Pred gone) {
    size_t w = 0;
    for (size_t i = 0; i < roots.size(); ++i) {
        if (gone(*roots[i])) {
            if (roots[i]->top) roots[i]->top.destroy();
            roots[i]->top = {};
            free.push_back(std::move(roots[i]));
        } else {
            if (w != i) roots[w] = std::move(roots[i]);
            ++w;
        }
    }
    roots.resize(w);
}

}  // namespace

Transfer Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        if (p.root) p.root->leaf = p.continuation;
#ifdef __EMSCRIPTEN__
        // Nothing of this frame is touched after: the parent may destroy it as it goes on.
        p.continuation.resume();
        return;
#else
        return p.continuation;
#endif
    }
    if (p.root) p.root->done = true;
#ifndef __EMSCRIPTEN__
    return std::noop_coroutine();
#endif
}

Transfer Routine::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    h_.promise().continuation = parent;
    h_.promise().root = parent.promise().root;
    if (h_.promise().root) h_.promise().root->leaf = h_;
#ifdef __EMSCRIPTEN__
    // The child may end at once and resume the parent, which may destroy this awaiter.
    const std::coroutine_handle<> child = h_;
    child.resume();
#else
    return h_;
#endif
}

void WaitSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
    detail::RoutineRoot* root = h.promise().root;
    if (!root || !RoutineScheduler::current) return;
    root->leaf = h;
    root->wake_realtime = realtime;
    root->wake_time = RoutineScheduler::current->now(realtime) + seconds;
    root->wake_frame = RoutineScheduler::current->frame() + 1;
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
    detail::RoutineRoot* root = h.promise().root;
    if (!root || !RoutineScheduler::current) return;
    root->leaf = h;
    root->wake_realtime = false;
    root->wake_time = 0;
    root->wake_frame = RoutineScheduler::current->frame() + 1;
}

RoutineScheduler::RoutineScheduler() { current = this; }

RoutineScheduler::~RoutineScheduler() {
    clear();
    if (current == this) current = nullptr;
}

double RoutineScheduler::now(bool realtime) const {
    if (!Engine::exists()) return 0;
    const Time& t = Engine::current().time;
    return realtime ? t.realtimeSinceStartup : t.time;
}

uint64_t RoutineScheduler::frame() const { return Engine::exists() ? Engine::current().time.frameCount : 0; }

void RoutineScheduler::start(Routine r, ObjectHandle owner, const void* tag) {
    if (!r.valid()) return;
    std::unique_ptr<detail::RoutineRoot> root;
    if (!free_.empty()) {
        root = std::move(free_.back());
        free_.pop_back();
        *root = {};
    } else {
        root = std::make_unique<detail::RoutineRoot>();
    }
    root->top = r.release();
    root->top.promise().root = root.get();
    root->leaf = root->top;
    root->owner = owner;
    root->tag = tag;
    detail::RoutineRoot* raw = root.get();
    roots_.push_back(std::move(root));
    // Runs at once up to its first wait, as the game runtime does.
    resume(*raw);
}

void RoutineScheduler::resume(detail::RoutineRoot& r) {
    RoutineScheduler* previous = current;
    detail::RoutineRoot* previous_running = running_;
    current = this;
    running_ = &r;
    std::coroutine_handle<> leaf = r.leaf;
    r.wake_frame = UINT64_MAX;  // a routine that returns without waiting has no wake
    leaf.resume();
    running_ = previous_running;
    current = previous;
}

void RoutineScheduler::tick() {
    ticking_ = true;
    const uint64_t f = frame();
    // Routines started during this pass run their first step in `start` and wait for a
    // later frame, so iterating by index over the growing list is safe.
    for (size_t i = 0; i < roots_.size(); ++i) {
        detail::RoutineRoot& r = *roots_[i];
        if (r.done) continue;
        if (!r.owner.alive()) {
            r.done = true;
            continue;
        }
        if (f < r.wake_frame) continue;
        if (r.wake_time > 0 && now(r.wake_realtime) + kTimeEpsilon < r.wake_time) continue;
        resume(r);
    }
    ticking_ = false;
    sweep(roots_, free_, [](const detail::RoutineRoot& r) { return r.done; });
}

void RoutineScheduler::stop(const void* tag) {
    for (auto& r : roots_)
        if (r->tag == tag) r->done = true;
    // Outside the routine phase the frames can go at once; inside it, the tick's sweep does it.
    if (!ticking_ && !running_)
        sweep(roots_, free_, [tag](const detail::RoutineRoot& r) { return r.done && r.tag == tag; });
}

void RoutineScheduler::clear() {
    for (auto& r : roots_)
        if (r->top) r->top.destroy();
    roots_.clear();
}

}  // namespace platform
