// The HTTPS client on libcurl, and the fake that tests and headless runs use. The browser
// build has no libcurl: its client is the page's fetch (platform/src/web/fetch_http.cpp).

#include "platform/net.h"

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#endif
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace platform {

// Fetches https addresses without blocking the caller: get hands back a request at once, and its
// result is set later, from poll. CurlHttp runs each transfer on a worker thread that writes only
// to its own job, and poll joins the finished workers and completes their requests on the thread
// that calls it. Code waiting in untilDone, which looks at the request once a frame, therefore
// goes on only if poll keeps being called. FakeHttp keeps the same two steps without threads and
// takes its replies from respond.
Routine untilDone(HttpHandle request) {
    while (request && !request->done()) co_await nextFrame();
}

namespace {

bool isHttps(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    // The scheme alone is refused too, since something must follow its 8 characters. Letter case
    // is ignored, so HTTPS passes as well.
    if (url.size() <= kScheme.size()) return false;
    for (size_t i = 0; i < kScheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
    return true;
}

#ifndef __EMSCRIPTEN__
struct Transfer {
    std::string body;
    size_t maxBytes = 0;
    bool tooLarge = false;
    std::shared_ptr<std::atomic<bool>> abort;
};

size_t onData(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Checked before appending, so the body never grows past maxBytes. With a limit of 100 and 90
    // bytes held, a chunk of 10 is kept and a chunk of 20 ends the transfer.
    if (t.body.size() + n > t.maxBytes) {
        t.tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    t.body.append(data, n);
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto& t = *static_cast<Transfer*>(user);
    // A non-zero return makes libcurl give up the transfer, which is how a worker notices that the
    // client is being destroyed.
    return t.abort->load() ? 1 : 0;
}

std::string mib(size_t bytes) {
    const size_t m = bytes >> 20;
    // Only whole mebibytes are shortened: 8388608 gives "8 MiB", while 1500000 shifts down to 1,
    // does not multiply back, and is printed in bytes.
    return m * (size_t{1} << 20) == bytes ? std::to_string(m) + " MiB" : std::to_string(bytes) + " bytes";
}

HttpResult fetch(const std::string& url, const HttpOptions& o, const std::shared_ptr<std::atomic<bool>>& abort) {
    HttpResult r;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "cannot start an HTTP transfer";
        return r;
    }
    Transfer t;
    t.maxBytes = o.maxBytes;
    t.abort = abort;
    char errbuf[CURL_ERROR_SIZE] = {};
    // At least 1 ms, because libcurl reads a time-out of 0 as no limit at all. 1.5 s becomes 1500.
    const long timeoutMs = std::max(1L, static_cast<long>(o.timeoutSeconds * 1000.0));
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!o.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, o.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads must not get SIGALRM
    // Makes a status of 400 or above a failed transfer, so an error page is not returned as a
    // body.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBytes));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    // libcurl leaves the progress callback uncalled by default; without this line the abort flag
    // would go unread.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "casino/0.1");
    const CURLcode rc = curl_easy_perform(curl);
    // Must come before the cleanup, which frees the handle. It runs for failed transfers too, so a
    // refused request still carries its status.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    curl_easy_cleanup(curl);

    if (rc == CURLE_OK) {
        r.ok = true;
        r.body = std::move(t.body);
        return r;
    }
    // Size comes first because a refusal by onData reaches here as a plain write error. The other
    // code covers a length announced by the server that is already over the limit.
    if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) r.error = "the reply is larger than " + mib(o.maxBytes);
    else if (rc == CURLE_OPERATION_TIMEDOUT)
        r.error = fmt::format("no reply within {:g} s", static_cast<double>(timeoutMs) / 1000.0);
    else if (errbuf[0]) r.error = errbuf;
    else r.error = curl_easy_strerror(rc);
    // Keep the error to one line (it goes into the log as such).
    std::replace_if(
        r.error.begin(), r.error.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    while (!r.error.empty() && r.error.back() == ' ') r.error.pop_back();
    return r;
}

#endif

}  // namespace

#ifndef __EMSCRIPTEN__
CurlHttp::CurlHttp() {
    // Not thread-safe itself, so done once before any worker exists.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

CurlHttp::~CurlHttp() {
    // The flag is shared by all transfers and is set before the first join, so they wind down
    // together and not one after another. Requests still open here are not completed.
    abort_->store(true);
    for (auto& job : jobs_)
        if (job->worker.joinable()) job->worker.join();
}

HttpHandle CurlHttp::get(const std::string& url, const HttpOptions& options) {
    auto request = std::make_shared<HttpRequest>(url);
    auto job = std::make_unique<Job>();
    job->request = request;
    // A refused address gets a finished job without a thread, so its error arrives through poll
    // like any other result and not inside get.
    if (!isHttps(url)) {
        job->result.error = "only https addresses are fetched: " + url.substr(0, 200);
        job->finished = true;
    } else {
        // The raw pointer stays valid while the unique_ptr moves between vectors, since the Job
        // itself does not move. The job must outlive its worker, so join before letting go of it.
        Job* j = job.get();
        job->worker = std::thread([j, url, options, abort = abort_] {
            j->result = fetch(url, options, abort);
            j->finished.store(true, std::memory_order_release);
        });
    }
    jobs_.push_back(std::move(job));
    return request;
}

void CurlHttp::poll() {
    if (jobs_.empty()) return;
    // Completing may start another request (a callback asks again): take the finished first.
    std::vector<std::unique_ptr<Job>> finished;
    // The acquire load pairs with the worker's release store, so the result is fully written once
    // finished reads true. Moving a job out leaves a null entry, which the erase below removes.
    for (auto& job : jobs_)
        if (job->finished.load(std::memory_order_acquire)) finished.push_back(std::move(job));
    if (finished.empty()) return;
    std::erase_if(jobs_, [](const std::unique_ptr<Job>& j) { return !j; });
    for (auto& job : finished) {
        if (job->worker.joinable()) job->worker.join();
        job->request->complete(std::move(job->result));
    }
}

#endif

HttpHandle FakeHttp::get(const std::string& url, const HttpOptions&) {
    requested.push_back(url);
    auto request = std::make_shared<HttpRequest>(url);
    pending_.push_back(request);
    return request;
}

void FakeHttp::poll() {
    if (hold || pending_.empty()) return;
    std::vector<HttpHandle> now;
    // Swapped out first, so a request made while these are being completed lands in the emptied
    // pending_ and is answered by the next poll.
    now.swap(pending_);
    for (auto& r : now) {
        HttpResult result;
        if (!isHttps(r->url())) result.error = "only https addresses are fetched: " + r->url().substr(0, 200);
        else if (respond) result = respond(r->url());
        else result.error = "Could not resolve host: no network";
        r->complete(std::move(result));
    }
}

}  // namespace platform
