// The HTTPS client against servers of our own on the loopback: it fetches only from a server
// whose certificate a trusted authority signed for that very host and whose days are not
// over, and fetches nothing that is not https.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/net.h"
#include "loopback_tls.h"

namespace casino {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackTimeServer;
using testing::TestCertificates;

const TestCertificates& certs() {
    static const TestCertificates c;
    return c;
}

platform::HttpResult fetch(const std::string& url, const std::string& caFile) {
    platform::CurlHttp http;
    platform::HttpOptions o;
    o.caFile = caFile;
    o.timeoutSeconds = 5;
    auto req = http.get(url, o);
    for (int i = 0; i < 600 && !req->done(); ++i) {
        http.poll();
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(req->done());
    return req->result();
}

TEST(HttpsRefusal, OnlyATrustedCurrentCertificateForTheHostIsAccepted) {
    struct Case {
        const char* cert;
        bool ok;
        const char* why;
    };
    const Case cases[] = {
        {"loopback", true, ""},
        {"stranger", false, "certificate"},  // signed by nobody we trust
        {"expired", false, "certificate"},   // trusted, for this host, but out of date
        {"elsewhere", false, "host name"},   // trusted, current, for another host
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cert);
        LoopbackTimeServer server(certs(), c.cert);
        server.handler = [](httplib::Response& res) { res.set_content("{}", "application/json"); };
        const platform::HttpResult r = fetch("https://" + server.host() + "/api/timezone/Etc/UTC", certs().trusted());
        EXPECT_EQ(r.ok, c.ok) << r.error;
        if (!c.ok) {
            EXPECT_NE(r.error.find(c.why), std::string::npos) << r.error;
            EXPECT_TRUE(r.body.empty()) << "nothing of a refused server's reply reaches the caller";
        }
    }
}

TEST(HttpsRefusal, NoOtherSchemeIsFetched) {
    for (const char* url : {"http://127.0.0.1:9/", "file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/",
                            "HTTPS//127.0.0.1/", "javascript:alert(1)", ""}) {
        SCOPED_TRACE(url);
        const platform::HttpResult r = fetch(url, certs().trusted());
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.body.empty());
    }
}

}  // namespace
}  // namespace casino
