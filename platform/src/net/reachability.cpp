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

Reachability::Reachability(Options options) : options_(std::move(options)), reachable_(options_.initial) {
    if (!options_.probe) options_.probe = [] { return true; };
    worker_ = std::thread([this] { run(); });
}

Reachability::~Reachability() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void Reachability::probeNow() {
    {
        std::lock_guard lock(mutex_);
        now_ = true;
    }
    wake_.notify_all();
}

void Reachability::run() {
    const auto pause = std::chrono::duration<double>(std::max(0.01, options_.intervalSeconds));
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stop_) return;
            now_ = false;
        }
        bool ok = false;
        try {
            ok = options_.probe();
        } catch (...) {
            ok = false;  // a probe that throws says nothing good about the network
        }
        reachable_.store(ok, std::memory_order_release);
        probes_.fetch_add(1, std::memory_order_acq_rel);
        std::unique_lock lock(mutex_);
        wake_.wait_for(lock, pause, [this] { return stop_ || now_; });
        if (stop_) return;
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
        for (addrinfo* a = list; a && !ok; a = a->ai_next) ok = connectWithin(*a, timeoutMs);
        ::freeaddrinfo(list);
        return ok;
    };
}

Reachability::Probe Reachability::tcpProbe(const std::string& address, double timeoutSeconds) {
    std::string_view rest = address;
    if (const size_t scheme = rest.find("://"); scheme != std::string_view::npos) rest = rest.substr(scheme + 3);
    if (const size_t path = rest.find('/'); path != std::string_view::npos) rest = rest.substr(0, path);
    uint16_t port = 443;
    if (const size_t colon = rest.rfind(':'); colon != std::string_view::npos && rest.find(']') == std::string_view::npos) {
        const std::string_view digits = rest.substr(colon + 1);
        uint16_t p = 0;
        const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), p);
        if (ec == std::errc{} && ptr == digits.data() + digits.size() && p != 0) port = p;
        rest = rest.substr(0, colon);
    }
    return tcpProbe(std::string(rest), port, timeoutSeconds);
}

}  // namespace platform
