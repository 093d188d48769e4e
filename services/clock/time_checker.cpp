/*
 * Judges whether the device clock can be believed, in two independent ways. `start` records the
 * device clock and the running time as a pair, then `CheckTime` fetches the network time once and
 * sets `isTimeModified`. `runningClockMoved` compares later readings with the recorded pair and
 * needs no network. `checkedNow` carries the best known instant forward on the running time, so
 * later changes to the device clock do not affect it.
 */
#include "services/clock/time_checker.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/date_text.h"
#include "platform/engine.h"
#include "platform/net.h"

namespace casino {

namespace {

double seconds(platform::Ticks t) { return static_cast<double>(t) / static_cast<double>(platform::kTicksPerSecond); }

/// The reply's date text; nothing when the body is not a JSON object with a string member.
std::optional<TimeData> readReply(const std::string& body) {
    // With exceptions off, malformed text yields a discarded value, which is not an object and so
    // fails the next test.
    const nlohmann::json j = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (!j.is_object()) return std::nullopt;
    const auto it = j.find("utc_datetime");
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return TimeData{it->get<std::string>()};
}

/// A reply text fit for one log line: control characters (a binary reply) shown as '?', cut short.
std::string printable(std::string_view text) {
    constexpr size_t kLongest = 80;
    size_t cut = std::min(text.size(), kLongest);
    // Never in the middle of a character: back up over continuation bytes.
    while (cut < text.size() && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    std::string out;
    for (char c : text.substr(0, cut)) out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    // The mark is added only to shortened text, so the result has at most 83 bytes.
    if (cut < text.size()) out += "...";
    return out;
}

}  // namespace

std::string TimeChecker::ServerTimeUrl() {
    std::string base = platform::engine().setting("time_server", "worldtimeapi.org");
    while (!base.empty() && base.back() == '/') base.pop_back();
    // A bare host such as "host:8080" gets the https scheme, while a base that already names a
    // scheme keeps it. Trailing slashes are gone by now because the path starts with one.
    if (base.find("://") == std::string::npos) base = "https://" + base;
    return base + std::string(kServerTimePath);
}

bool TimeChecker::runningClockMoved() {
    auto& e = platform::engine();
    // Until a checker has started, `initialDeviceTime` is 0 and this difference spans centuries,
    // so the result is true. Later, a device clock that gains 3700 seconds over 100 seconds of
    // running time is 3600 apart, well over the tolerance of 60.
    const double device = seconds(e.clock.utcNow() - shared.initialDeviceTime);
    const double running = e.time.unscaledTime - static_cast<double>(shared.initialUnscaledTime);
    return std::fabs(device - running) > shared.toleranceInSeconds;
}

std::optional<platform::Ticks> TimeChecker::checkedNow() {
    const double unscaled = platform::engine().time.unscaledTime;
    const auto since = [&](double then) {
        return static_cast<platform::Ticks>((unscaled - then) * static_cast<double>(platform::kTicksPerSecond));
    };
    // Zero marks "no answer yet". An answer received at running second 12 and asked for at second
    // 72 comes back 60 seconds later than it was.
    if (shared.serverTime != 0) return shared.serverTime + since(shared.serverUnscaledTime);
    if (shared.initialDeviceTime != 0)
        return shared.initialDeviceTime + since(static_cast<double>(shared.initialUnscaledTime));
    return std::nullopt;
}

void TimeChecker::start() {
    auto& e = platform::engine();
    shared.initialDeviceTime = e.clock.utcNow();
    shared.initialUnscaledTime = static_cast<float>(e.time.unscaledTime);
    startRoutine(CheckTime());
}

platform::Routine TimeChecker::CheckTime() {
    auto& e = platform::engine();
    platform::HttpOptions options = e.http().defaults;
    options.caFile = e.setting("time_server_ca");
    platform::HttpHandle request = e.http().get(ServerTimeUrl(), options);
    co_await platform::untilDone(request);

    const platform::HttpResult& reply = request->result();
    // A failed request leaves the verdict as it was, unlike an unreadable date below, which sets
    // it to moved.
    if (!reply.ok) {
        e.log.info("Не удалось получить время сервера: " + reply.error);
        co_return;
    }
    const std::optional<TimeData> data = readReply(reply.body);
    const std::optional<platform::Ticks> server =
        data ? platform::parseDateTime(data->utc_datetime, e.locale().deviceCulture()) : std::nullopt;
    if (!server) {
        // A reply without the member reads as an empty text, as a lenient JSON reader leaves it.
        e.log.info("Ошибка парсинга времени сервера: " + printable(data ? data->utc_datetime : std::string()));
        shared.isTimeModified = true;
        co_return;
    }
    // Read after the reply has arrived, so the time spent waiting for it does not count as the
    // device clock running ahead.
    const platform::Ticks device = e.clock.utcNow();
    shared.serverTime = *server;
    shared.serverUnscaledTime = e.time.unscaledTime;
    e.log.info("Server Time: " + platform::formatDateTime(*server));
    e.log.info("Device Time: " + platform::formatDateTime(device));
    const double d = seconds(*server - device);
    e.log.info(fmt::format("Time Difference (Seconds): {}", d));
    // The sign is irrelevant: 75 seconds ahead or behind both count as moved, while exactly 60
    // still passes.
    if (std::fabs(d) > kNetworkTolerance) {
        shared.isTimeModified = true;
        e.log.info("Системное время устройства изменено.");
    } else {
        shared.isTimeModified = false;
        e.log.info("Системное время устройства в порядке.");
    }
}

}  // namespace casino
