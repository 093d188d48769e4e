// Reachability in the browser: the page's online/offline state, which the browser keeps up
// to date and announces with events. No worker and no probe: nothing may block the page.

#include "platform/reachability.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

namespace {

/// The verdicts of the live objects, for the page's events to update.
std::vector<std::weak_ptr<std::atomic<bool>>>& listeners() {
    static std::vector<std::weak_ptr<std::atomic<bool>>> all;
    return all;
}

// clang-format off
EM_JS(int, casino_online_now, (), { return (typeof navigator === 'undefined' || navigator.onLine !== false) ? 1 : 0; });
EM_JS(void, casino_online_listen, (), {
    if (typeof window === 'undefined' || Module.casinoOnlineListening) return;
    Module.casinoOnlineListening = true;
    window.addEventListener('online', () => _casino_online_changed(1));
    window.addEventListener('offline', () => _casino_online_changed(0));
});
// clang-format on

}  // namespace

namespace platform {

Reachability::Reachability(Options options) : state_(std::make_shared<State>()) {
    state_->options = std::move(options);
    state_->reachable.store(casino_online_now() != 0);
    listeners().push_back(std::shared_ptr<std::atomic<bool>>(state_, &state_->reachable));
    casino_online_listen();
}

Reachability::~Reachability() {
    auto& all = listeners();
    all.erase(std::remove_if(all.begin(), all.end(), [](const auto& w) { return w.expired(); }), all.end());
}

void Reachability::probeNow() {
    state_->reachable.store(casino_online_now() != 0, std::memory_order_release);
    state_->probes.fetch_add(1, std::memory_order_acq_rel);
}

void Reachability::run(const std::shared_ptr<State>&) {}

Reachability::Probe Reachability::tcpProbe(std::string, uint16_t, double) {
    return [] { return casino_online_now() != 0; };
}

Reachability::Probe Reachability::tcpProbeTo(const std::string&, double) {
    return [] { return casino_online_now() != 0; };
}

}  // namespace platform

extern "C" EMSCRIPTEN_KEEPALIVE void casino_online_changed(int online) {
    for (const auto& w : listeners())
        if (auto verdict = w.lock()) verdict->store(online != 0, std::memory_order_release);
}
