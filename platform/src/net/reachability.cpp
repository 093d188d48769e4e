// The reachability worker and the TCP probe. The probe resolves and connects on the worker
// thread only; the connection is non-blocking with a poll() time-out so that a silent
// network ends the probe in bounded time and lets the destructor join promptly.

#include "platform/reachability.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <fcntl.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>

namespace platform {

// Keeps a current answer to whether the network can be reached, by running a probe on a worker
// thread over and over with a pause between rounds. The object and the worker share one State: its
// mutex guards the stop, now and finished flags, its condition variable carries wake-ups in both
// directions, and the result and the probe count are atomics. Until the first probe ends, the
// answer is options.initial. tcpProbe and tcpProbeTo build probes that succeed when a TCP
// connection can be made.
Reachability::Reachability(Options options) : state_(std::make_shared<State>()) {
    state_->options = std::move(options);
    if (!state_->options.probe) state_->options.probe = [] { return true; };
    state_->reachable.store(state_->options.initial);
    // The worker holds its own reference to the state, so it can outlive this object. The options
    // are settled before it starts, as it reads them without the mutex.
    worker_ = std::thread([state = state_] { run(state); });
}

Reachability::~Reachability() {
    std::unique_lock lock(state_->mutex);
    state_->stop = true;
    state_->wake.notify_all();
    // Waits at most 200 ms for the worker to report its end. A worker stuck in a slow probe is
    // detached, and ends by itself when it next looks at stop.
    const bool ended = state_->wake.wait_for(lock, std::chrono::milliseconds(200), [this] { return state_->finished; });
    lock.unlock();
    if (ended) worker_.join();
    else worker_.detach();
}

void Reachability::probeNow() {
    {
        // Setting the flag under the mutex keeps the wake-up from falling between the worker's
        // test and its sleep. A call made during a probe leaves now set, so another probe follows
        // without a pause; several such calls lead to one.
        std::lock_guard lock(state_->mutex);
        state_->now = true;
    }
    state_->wake.notify_all();
}

void Reachability::run(const std::shared_ptr<State>& state) {
    // At least 10 ms, so that an interval of 0 does not turn the loop into a busy one.
    const auto pause = std::chrono::duration<double>(std::max(0.01, state->options.intervalSeconds));
    auto finish = [&state] {
        std::lock_guard lock(state->mutex);
        state->finished = true;
        state->wake.notify_all();
    };
    for (;;) {
        {
            std::lock_guard lock(state->mutex);
            if (state->stop) {
                state->finished = true;
                state->wake.notify_all();
                return;
            }
            state->now = false;
        }
        bool ok = false;
        try {
            ok = state->options.probe();
        } catch (...) {
            ok = false;  // a probe that throws says nothing good about the network
        }
        // Stored before the count goes up, so a reader that sees the new count also sees a result
        // at least that recent.
        state->reachable.store(ok, std::memory_order_release);
        state->probes.fetch_add(1, std::memory_order_acq_rel);
        std::unique_lock lock(state->mutex);
        state->wake.wait_for(lock, pause, [&state] { return state->stop || state->now; });
        if (state->stop) {
            // finish takes the same mutex, which is not recursive; calling it with the lock held
            // would hang the worker.
            lock.unlock();
            return finish();
        }
    }
}

namespace {

bool connectWithin(const addrinfo& a, int timeoutMs) {
    const int fd = ::socket(a.ai_family, a.ai_socktype | SOCK_CLOEXEC, a.ai_protocol);
    if (fd < 0) return false;
    const int flags = ::fcntl(fd, F_GETFL, 0);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    bool ok = false;
    if (::connect(fd, a.ai_addr, a.ai_addrlen) == 0) {
        ok = true;
    } else if (errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        // A result of 1 means only that the attempt is over: a refused connection wakes poll as
        // well, so SO_ERROR has to tell success from failure. A time-out gives 0 and counts as
        // unreachable.
        if (::poll(&p, 1, timeoutMs) == 1) {
            int err = 0;
            socklen_t len = sizeof err;
            ok = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
        }
    }
    ::close(fd);
    return ok;
}

}  // namespace

Reachability::Probe Reachability::tcpProbe(std::string host, uint16_t port, double timeoutSeconds) {
    // Not below 50 ms: 0 becomes 50, and 2.5 s becomes 2500.
    const int timeoutMs = static_cast<int>(std::lround(std::max(0.05, timeoutSeconds) * 1000));
    return [host = std::move(host), port, timeoutMs] {
        if (host.empty()) return false;
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* list = nullptr;
        const std::string service = std::to_string(port);
        if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &list) != 0 || !list) return false;
        bool ok = false;
        // Stops at the first address that answers. Each one gets the full time-out, so two silent
        // addresses at 3 s take about 6 s, on top of the name lookup.
        for (addrinfo* a = list; a && !ok; a = a->ai_next) ok = connectWithin(*a, timeoutMs);
        ::freeaddrinfo(list);
        return ok;
    };
}

Reachability::Probe Reachability::tcpProbeTo(const std::string& address, double timeoutSeconds) {
    std::string_view rest = address;
    if (const size_t scheme = rest.find("://"); scheme != std::string_view::npos) rest = rest.substr(scheme + 3);
    if (const size_t path = rest.find('/'); path != std::string_view::npos) rest = rest.substr(0, path);
    uint16_t port = 443;
    std::string_view host = rest;
    std::string_view portText;
    if (rest.starts_with('[')) {  // "[::1]:8443"
        const size_t close = rest.find(']');
        // For the bracketed form above, the closing bracket is at index 4, so 3 characters from
        // index 1 give "::1" and the port text starts at index 6. Without a closing bracket the
        // whole remainder is the host.
        host = rest.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
        if (close != std::string_view::npos && rest.substr(close + 1).starts_with(':'))
            portText = rest.substr(close + 2);
    } else if (const size_t colon = rest.rfind(':'); colon != std::string_view::npos) {
        host = rest.substr(0, colon);
        portText = rest.substr(colon + 1);
    }
    uint16_t p = 0;
    const auto [ptr, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), p);
    // The port text must be a whole number from 1 to 65535; "", "80x", "0" and "70000" all leave
    // the port at 443.
    if (!portText.empty() && ec == std::errc{} && ptr == portText.data() + portText.size() && p != 0) port = p;
    // The host is copied into a string because the views point into address, which the probe may
    // outlive.
    return tcpProbe(std::string(host), port, timeoutSeconds);
}

}  // namespace platform
