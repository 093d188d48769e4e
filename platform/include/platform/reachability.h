#pragma once
// Internet reachability, as a phone reports it: a verdict the main loop reads at any time
// without waiting. A worker thread probes now and then (by default a TCP connection to a
// host, with a time-out) and publishes the latest answer; a probe that hangs delays only
// the next verdict, never a frame.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

class Reachability {
public:
    /// One probe: true when the internet answered. Runs on the worker thread.
    using Probe = std::function<bool()>;

    struct Options {
        Probe probe;                  ///< required; see `tcpProbe`
        double intervalSeconds = 10;  ///< pause between two probes
        bool initial = true;          ///< the verdict before the first probe ends (optimistic)
    };

    explicit Reachability(Options options);
    /// Stops the worker. A probe still running (a slow name look-up) is not waited for
    /// beyond a moment: the worker is let go and ends by itself, so closing never hangs.
    ~Reachability();
    Reachability(const Reachability&) = delete;
    Reachability& operator=(const Reachability&) = delete;

    /// The latest verdict. Lock-free; safe on the main loop every frame.
    bool reachable() const { return state_->reachable.load(std::memory_order_acquire); }
    /// Probes finished so far (tests wait on it).
    uint64_t probes() const { return state_->probes.load(std::memory_order_acquire); }
    /// Asks for a probe now instead of at the end of the pause.
    void probeNow();

    /// A probe that opens a TCP connection to `host:port` and closes it again; false on any
    /// failure (name not resolved, refused, no answer within `timeoutSeconds`).
    static Probe tcpProbe(std::string host, uint16_t port, double timeoutSeconds = 3);
    /// "host:port" (a missing or bad port means 443); the host of a URL is taken too.
    static Probe tcpProbeTo(const std::string& address, double timeoutSeconds = 3);

private:
    /// Shared with the worker, which may outlive this object by one probe.
    struct State {
        Options options;
        std::atomic<bool> reachable{true};
        std::atomic<uint64_t> probes{0};
        std::mutex mutex;
        std::condition_variable wake;
        bool stop = false;
        bool now = false;
        bool finished = false;
    };
    static void run(const std::shared_ptr<State>& state);

    std::shared_ptr<State> state_;
    std::thread worker_;
};

}  // namespace platform
