// The world-time service's reply, whatever a server (or something posing as one) sends: the
// body is read as JSON, its date text in every form the clock check accepts, and the check
// itself runs on it through the scene that holds it. Nothing crashes, and a date read from
// the reply writes and reads back as the same instant.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/game_harness.h"
#include "platform/date_text.h"
#include "platform/net.h"
#include "platform/testing/harness.h"

namespace {

void checkDate(std::string_view text) {
    for (const char* culture : {"en-US", "de-DE", "ru-RU", "ja-JP"}) {
        const auto t = platform::parseDateTime(text, culture);
        if (!t) continue;
        (void)platform::formatDateTime(*t);
        const std::string iso = platform::isoUtc(*t);
        const auto again = platform::parseDateTime(iso, "en-US");
        // The written form keeps microseconds: the instant comes back to within one.
        if (!again || *again / 10 != *t / 10) std::abort();
    }
}

platform::testing::Harness& harness() {
    static auto h = [] {
        auto o = casino::app::gameHarnessOptions();
        auto x = std::make_unique<platform::testing::Harness>(std::move(o));
        x->engine().log.echo = false;
        return x;
    }();
    return *h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    const std::string body(reinterpret_cast<const char*>(data), size);
    const nlohmann::json j = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (j.is_object()) {
        const auto it = j.find("utc_datetime");
        if (it != j.end() && it->is_string()) checkDate(it->get_ref<const std::string&>());
    }
    checkDate(body);

    // One input in eight also goes through the clock check as the game runs it.
    if (size == 0 || data[0] % 8 != 0) return 0;
    platform::testing::Harness& h = harness();
    platform::FakeHttp* http = h.http();
    if (!http) std::abort();
    http->respond = [&body](const std::string&) {
        platform::HttpResult r;
        r.ok = true;
        r.status = 200;
        r.body = body;
        return r;
    };
    h.engine().log.clear();
    h.load("Vuda Varuv");
    h.frames(3);
    return 0;
}
