// The clock check against a world-time service of our own on the loopback (HTTPS with a
// certificate made for the run), and the HTTPS client under it: what a reply, a missing
// reply or a bad one makes of the verdict, and the one log line each case writes.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "loopback_tls.h"
#include "platform/date_text.h"
#include "platform/net.h"
#include "services/clock/time_checker.h"
#include "support/casino_harness.h"

namespace casino {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackTimeServer;
using testing::TestCertificates;

const TestCertificates& certs() {
    static const TestCertificates c;
    return c;
}

constexpr const char* kFailed = "Не удалось получить время сервера: ";
constexpr const char* kUnparsed = "Ошибка парсинга времени сервера: ";
constexpr const char* kMoved = "Системное время устройства изменено.";
constexpr const char* kFine = "Системное время устройства в порядке.";

std::unique_ptr<platform::HttpClient> quickClient() {
    auto c = std::make_unique<platform::CurlHttp>();
    // The game's 10 s would make a slow test; below 2 s, a handshake that reads the system's
    // authorities on a loaded machine (or under a sanitizer) ran out of time now and then.
    c->defaults.timeoutSeconds = 2;
    return c;
}

/// The game in a harness whose clock check talks to the loopback server.
class ClockCheck : public ::testing::Test {
protected:
    void start(const std::string& host, const std::string& ca) {
        auto o = testing::gameOptions();
        o.http = quickClient;
        h_.reset();  // one engine at a time
        h_ = std::make_unique<platform::testing::Harness>(o);
        auto& e = h_->engine();
        e.settings["time_server"] = host;
        e.settings["time_server_ca"] = ca;
    }
    /// Opens a scene with a clock checker and runs frames until the check said its verdict.
    void check() {
        h_->load("Vuda Varuv");
        device_ = deviceNow();
        const auto until = std::chrono::steady_clock::now() + 5s;
        while (!verdict() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(10ms);  // few frames (and so little device time) per reply
            h_->frames(1);
            device_ = deviceNow();
        }
        ASSERT_TRUE(verdict()) << "the check never finished";
    }
    bool verdict() { return logged(kFailed) || logged(kUnparsed) || logged(kMoved) || logged(kFine); }
    bool logged(std::string_view start) {
        for (const auto& l : h_->engine().log.lines())
            if (l.text.rfind(start, 0) == 0) return true;
        return false;
    }
    std::string line(std::string_view start) {
        for (const auto& l : h_->engine().log.lines())
            if (l.text.rfind(start, 0) == 0) return l.text;
        return {};
    }
    /// The device's now, the moment the test builds a reply for it.
    platform::Ticks deviceNow() { return h_->engine().clock.utcNow(); }

    std::unique_ptr<platform::testing::Harness> h_;
    /// The device clock as of the last frame, for the server's thread: a reply built from it
    /// reaches the check a frame or two later however slow the machine is.
    std::atomic<platform::Ticks> device_{0};
};

TEST_F(ClockCheck, DeviceWithinAMinuteOfTheNetworkIsTrustedAndBeyondIsModified) {
    struct Case {
        double deviceAhead;  ///< seconds the device clock is ahead of the network
        bool modified;
    };
    const Case cases[] = {{59, false}, {61, true}, {-61, true}, {0, false}, {-59, false}};
    LoopbackTimeServer server(certs(), "loopback");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deviceAhead);
        start(server.host(), certs().trusted());
        const auto behind = static_cast<platform::Ticks>(c.deviceAhead * platform::kTicksPerSecond);
        std::atomic<platform::Ticks> sent{0};
        server.handler = [this, behind, &sent](httplib::Response& res) {
            sent = device_ - behind;
            res.set_content(nlohmann::json{{"utc_datetime", platform::isoUtc(sent)}}.dump(), "application/json");
        };
        check();
        EXPECT_EQ(TimeChecker::shared.isTimeModified, c.modified);
        EXPECT_TRUE(logged(c.modified ? kMoved : kFine));
        EXPECT_EQ(line("Server Time: "), "Server Time: " + platform::formatDateTime(sent));
        EXPECT_TRUE(logged("Device Time: "));
        const std::string diff = line("Time Difference (Seconds): ");
        ASSERT_FALSE(diff.empty());
        EXPECT_NEAR(std::stod(diff.substr(diff.find(": ") + 2)), -c.deviceAhead, 0.9);
    }
}

TEST_F(ClockCheck, ReplyThatCannotBeReadMarksTheClockModified) {
    struct Case {
        const char* what;
        std::string body;
        const char* shown;  ///< the text after the parse-error line's prefix
    };
    std::string garbage(4096, '\0');
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 131 + 7) % 256);
    const Case cases[] = {
        {"no utc_datetime", R"({"datetime":"2026-12-23T11:04:04+00:00"})", ""},
        {"a number instead", R"({"utc_datetime":17})", ""},
        {"an unreadable date", R"({"utc_datetime":"half past noon"})", "half past noon"},
        {"a date of year ten thousand", R"({"utc_datetime":"10000-01-01T00:00:00Z"})", "10000-01-01T00:00:00Z"},
        {"binary garbage", garbage, ""},
    };
    LoopbackTimeServer server(certs(), "loopback");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(server.host(), certs().trusted());
        const std::string body = c.body;
        server.handler = [body](httplib::Response& res) { res.set_content(body, "application/json"); };
        check();
        EXPECT_TRUE(TimeChecker::shared.isTimeModified);
        EXPECT_EQ(line(kUnparsed), std::string(kUnparsed) + c.shown);
        EXPECT_FALSE(logged(kFine));
    }
}

TEST_F(ClockCheck, FailedRequestLeavesTheVerdictAsItWasWithOneLogLine) {
    struct Case {
        const char* what;
        const char* cert;  ///< the server's certificate ("" = no server: refused)
        bool trustOwnCa;
        int status;
        size_t bytes;  ///< body size (0 = a good time reply)
        bool slow;
        const char* reason;  ///< part of the logged error text
    };
    const Case cases[] = {
        {"an HTTP error", "loopback", true, 500, 0, false, "500"},
        {"a refused connection", "", true, 200, 0, false, "onnect"},
        {"no reply in time", "loopback", true, 200, 0, true, "no reply within"},
        {"a certificate nobody trusts", "stranger", true, 200, 0, false, "certificate"},
        {"the system's authorities only", "loopback", false, 200, 0, false, "certificate"},
        {"a certificate for another host", "elsewhere", true, 200, 0, false, "host name"},
        {"a reply of 10 MB", "loopback", true, 200, 10u << 20, false, "larger than 1 MiB"},
    };
    for (bool before : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (before ? ", already modified" : ""));
            std::unique_ptr<LoopbackTimeServer> server;
            std::string host;
            if (*c.cert) {
                server = std::make_unique<LoopbackTimeServer>(certs(), c.cert);
                host = server->host();
            } else {
                host = LoopbackTimeServer(certs(), "loopback").host();  // closed again at once
            }
            start(host, c.trustOwnCa ? certs().trusted() : "");
            TimeChecker::shared.isTimeModified = before;
            if (server) {
                LoopbackTimeServer* s = server.get();
                const platform::Ticks now = deviceNow();
                server->handler = [c, s, now](httplib::Response& res) {
                    if (c.slow)
                        for (int i = 0; i < 200 && !s->stopping; ++i) std::this_thread::sleep_for(20ms);
                    res.status = c.status;
                    res.set_content(c.bytes ? std::string(c.bytes, 'x')
                                            : nlohmann::json{{"utc_datetime", platform::isoUtc(now)}}.dump(),
                                    "application/json");
                };
            }
            check();
            EXPECT_EQ(TimeChecker::shared.isTimeModified, before);
            const std::string said = line(kFailed);
            EXPECT_NE(said.find(c.reason), std::string::npos) << said;
            EXPECT_FALSE(logged("Server Time: "));
            h_.reset();
        }
    }
}

TEST(HttpsClient, ResultArrivesOnlyThroughTheMainLoopsPoll) {
    LoopbackTimeServer server(certs(), "loopback");
    server.handler = [](httplib::Response& res) { res.set_content("{}", "application/json"); };
    platform::CurlHttp http;
    platform::HttpOptions o;
    o.caFile = certs().trusted();
    auto req = http.get("https://" + server.host() + "/api/timezone/Etc/UTC", o);
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(req->done()) << "a worker thread must not touch what the main loop reads";
    for (int i = 0; i < 250 && !req->done(); ++i) {
        http.poll();
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_TRUE(req->done());
    EXPECT_TRUE(req->result().ok) << req->result().error;
    EXPECT_EQ(req->result().status, 200);
    EXPECT_EQ(req->result().body, "{}");
    EXPECT_EQ(http.inFlight(), 0u);
}

TEST(HttpsClient, PlainHttpIsNeverFetched) {
    platform::CurlHttp http;
    auto req = http.get("http://127.0.0.1:9/api/timezone/Etc/UTC");
    http.poll();
    ASSERT_TRUE(req->done());
    EXPECT_FALSE(req->result().ok);
    EXPECT_NE(req->result().error.find("only https"), std::string::npos);
}

TEST(HttpsClient, ClosingWithARequestInFlightAbortsItWithoutWaitingForTheServer) {
    LoopbackTimeServer server(certs(), "loopback");
    server.handler = [&server](httplib::Response& res) {
        for (int i = 0; i < 250 && !server.stopping; ++i) std::this_thread::sleep_for(20ms);
        res.set_content("{}", "application/json");
    };
    const auto started = std::chrono::steady_clock::now();
    {
        platform::CurlHttp http;
        platform::HttpOptions o;
        o.caFile = certs().trusted();
        auto req = http.get("https://" + server.host() + "/api/timezone/Etc/UTC", o);
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
}

}  // namespace
}  // namespace casino
