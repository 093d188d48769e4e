// HTTPS GET through the page's fetch. The request runs in the browser's own network stack;
// its end (a reply, a failure, the time-out's abort, a body past the cap) is reported to
// `casino_fetch_done` from the page's event loop, and the next poll hands it to the request.

#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <string_view>

#include "platform/net.h"

namespace {

/// Finished fetches by id, waiting for their client's poll.
std::map<int, platform::HttpResult>& finished() {
    static std::map<int, platform::HttpResult> all;
    return all;
}

bool isHttps(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    if (url.size() <= kScheme.size()) return false;
    for (size_t i = 0; i < kScheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
    return true;
}

// clang-format off
EM_JS(void, casino_fetch_start, (int id, const char* url, int timeoutMs, int maxBytes), {
    const done = (status, ok, bytes, error) => {
        const n = bytes ? bytes.length : 0;
        const body = n ? _malloc(n) : 0;
        if (n) HEAPU8.set(bytes, body);
        const len = lengthBytesUTF8(error) + 1;
        const err = _malloc(len);
        stringToUTF8(error, err, len);
        _casino_fetch_done(id, status, ok ? 1 : 0, body, n, err);
    };
    const controller = new AbortController();
    let timedOut = false;
    const timer = setTimeout(() => { timedOut = true; controller.abort(); }, timeoutMs);
    (async () => {
        let status = 0;
        try {
            const reply = await fetch(UTF8ToString(url), { signal: controller.signal, cache: 'no-store',
                                                           credentials: 'omit', redirect: 'follow' });
            status = reply.status;
            if (!reply.ok) { done(status, false, null, 'The requested URL returned error: ' + status); return; }
            const reader = reply.body.getReader();
            const parts = [];
            let total = 0;
            for (;;) {
                const { value, done: end } = await reader.read();
                if (end) break;
                total += value.length;
                if (total > maxBytes) {
                    controller.abort();
                    done(status, false, null, 'Maximum file size exceeded');
                    return;
                }
                parts.push(value);
            }
            const bytes = new Uint8Array(total);
            let at = 0;
            for (const p of parts) { bytes.set(p, at); at += p.length; }
            done(status, true, bytes, '');
        } catch (e) {
            done(status, false, null, timedOut ? 'Timeout was reached' : ('fetch failed: ' + (e && e.message ? e.message : e)));
        } finally {
            clearTimeout(timer);
        }
    })();
});
// clang-format on

int nextId = 0;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void casino_fetch_done(int id, int status, int ok, char* body, int length,
                                                       char* error) {
    platform::HttpResult r;
    r.status = status;
    r.ok = ok != 0;
    if (r.ok && body) r.body.assign(body, static_cast<size_t>(length));
    if (!r.ok) r.error = error ? error : "fetch failed";
    std::free(body);
    std::free(error);
    finished()[id] = std::move(r);
}

namespace platform {

FetchHttp::FetchHttp() = default;

// A fetch still running ends in the page later; its result is then dropped unread.
FetchHttp::~FetchHttp() = default;

HttpHandle FetchHttp::get(const std::string& url, const HttpOptions& options) {
    auto request = std::make_shared<HttpRequest>(url);
    const int id = ++nextId;
    pending_.push_back({id, request});
    if (!isHttps(url)) {
        HttpResult r;
        r.error = "only https addresses are fetched: " + url.substr(0, 200);
        finished()[id] = std::move(r);
    } else {
        const double ms = std::clamp(options.timeoutSeconds * 1000.0, 1.0, 3600.0 * 1000.0);
        const size_t cap = std::min<size_t>(options.maxBytes, 0x7fffffff);
        casino_fetch_start(id, url.c_str(), static_cast<int>(ms), static_cast<int>(cap));
    }
    return request;
}

void FetchHttp::poll() {
    if (pending_.empty()) return;
    auto& done = finished();
    // Completing may start another request (a callback asks again): take the finished first.
    std::vector<Pending> now;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (done.count(it->id)) {
            now.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : now) {
        auto node = done.extract(p.id);
        p.request->complete(std::move(node.mapped()));
    }
}

}  // namespace platform
