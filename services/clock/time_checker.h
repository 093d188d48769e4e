#pragma once
// The clock check: once per start it compares the device's UTC clock with a network time
// service and publishes a verdict; it also records the device clock and the runtime's own
// running time at its start, so that a clock moved while the game runs shows up too. The
// rewards consult both halves before they pay and refuse while either says "moved".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace casino {

/// The reply of the time service: only the one member the check reads.
struct TimeData {
    std::string utc_datetime;
};

class TimeChecker final : public platform::Component {
public:
    /// Class-level state shared by the whole process.
    struct Shared {
        bool isTimeModified = false;            ///< verdict of the last network comparison; initial false (trusted)
        platform::Ticks initialDeviceTime = 0;  ///< device UTC clock (ticks) when a checker last started
        float initialUnscaledTime = 0;          ///< unscaled runtime seconds at that moment
        int32_t toleranceInSeconds = 60;        ///< tolerance of the running-time comparison, seconds; initial 60
        platform::Ticks serverTime = 0;         ///< the time service's UTC time at its last answer (ticks); 0: none
        double serverUnscaledTime = 0;          ///< unscaled runtime seconds at that answer; 0
        void reset() { *this = Shared{}; }
    };
    static Shared shared;  ///< defined below the class

    /// Path of the time endpoint on the configured host.
    static constexpr std::string_view kServerTimePath = "/api/timezone/Etc/UTC";
    /// Largest difference from the network time that still counts as the right time, seconds.
    static constexpr double kNetworkTolerance = 60;

    /// The endpoint: the setting "time_server" (a host, "host:port" or an https base
    /// address) followed by `kServerTimePath`.
    static std::string ServerTimeUrl();

    /// The running-time half of the clock-moved test: true when the device clock advanced
    /// more than `toleranceInSeconds` apart from the runtime's unscaled time since the last
    /// start of a checker.
    static bool runningClockMoved();

    /// The UTC time now as the check knows it, whatever the device clock says: the time
    /// service's answer carried forward on the runtime's own running time, or without an
    /// answer the device clock at the checker's start carried the same way. Nothing before a
    /// checker has started.
    static std::optional<platform::Ticks> checkedNow();

    void start() override;

private:
    platform::Routine CheckTime();
};

inline TimeChecker::Shared TimeChecker::shared{};

}  // namespace casino
