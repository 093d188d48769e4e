#pragma once
// HTTPS GET off the main thread. A request runs on a worker thread of its own; its result
// reaches the main loop through `HttpClient::poll` (the engine calls it every frame), so a
// routine reads it without locks:
//
//   auto req = engine().http().get(url);
//   co_await platform::untilDone(req);
//   if (req->result().ok) ...
//
// Certificate verification is always on. Every request ends: a time-out (10 s by default) and
// a reply larger than the cap (1 MiB by default) are failures with an error text.
//
// Sections: request and result, the client interface, the libcurl client, the browser's
// client, the fake.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/routine.h"

namespace platform {

// ---------------------------------------------------------------- request and result

struct HttpResult {
    bool ok = false;    ///< a 2xx reply arrived whole
    long status = 0;    ///< HTTP status, 0 when no reply came
    std::string body;   ///< the reply body (empty on failure)
    std::string error;  ///< why it failed, one line (empty on success)
};

/// One GET. Written by its client on the main thread only; `done` becomes true once.
class HttpRequest {
public:
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}
    const std::string& url() const { return url_; }
    bool done() const { return done_; }
    /// Meaningful once `done`.
    const HttpResult& result() const { return result_; }
    /// Called by the client on the main thread.
    void complete(HttpResult r) {
        result_ = std::move(r);
        done_ = true;
    }

private:
    std::string url_;
    HttpResult result_;
    bool done_ = false;
};

using HttpHandle = std::shared_ptr<HttpRequest>;

/// Waits, a frame at a time, until the request is done.
Routine untilDone(HttpHandle request);

/// Per-request settings.
struct HttpOptions {
    double timeoutSeconds = 10;         ///< whole request, connecting included
    size_t maxBytes = size_t{1} << 20;  ///< longest body accepted (1 MiB)
    std::string caFile;                 ///< PEM file of trusted authorities; empty = the system's
};

// ---------------------------------------------------------------- the client interface

class HttpClient {
public:
    virtual ~HttpClient() = default;
    /// Starts a GET. Only https URLs are fetched; anything else fails at once (on the next poll).
    virtual HttpHandle get(const std::string& url, const HttpOptions& options) = 0;
    HttpHandle get(const std::string& url) { return get(url, defaults); }
    /// Hands finished requests their results (the main loop, every frame).
    virtual void poll() = 0;
    /// Requests not yet done.
    virtual size_t inFlight() const = 0;

    HttpOptions defaults;  ///< used by `get(url)`
};

// ---------------------------------------------------------------- the libcurl client

/// The real client: libcurl with OpenSSL, one worker thread per request. Destroying it
/// aborts the requests still running and waits for their threads.
class CurlHttp final : public HttpClient {
public:
    CurlHttp();
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    using HttpClient::get;
    HttpHandle get(const std::string& url, const HttpOptions& options) override;
    void poll() override;
    size_t inFlight() const override { return jobs_.size(); }

private:
    struct Job {
        HttpHandle request;
        std::thread worker;
        HttpResult result;  ///< written by the worker before `finished`
        std::atomic<bool> finished{false};
    };
    std::vector<std::unique_ptr<Job>> jobs_;
    std::shared_ptr<std::atomic<bool>> abort_ = std::make_shared<std::atomic<bool>>(false);
};

// ---------------------------------------------------------------- the browser's client

/// The browser build's client: the page's fetch, which verifies certificates itself. The
/// time-out aborts the fetch; a body past the cap ends it as a failure. Results arrive from
/// the page's event loop between frames and are handed over on the next poll.
class FetchHttp final : public HttpClient {
public:
    FetchHttp();
    ~FetchHttp() override;
    FetchHttp(const FetchHttp&) = delete;
    FetchHttp& operator=(const FetchHttp&) = delete;

    using HttpClient::get;
    HttpHandle get(const std::string& url, const HttpOptions& options) override;
    void poll() override;
    size_t inFlight() const override { return pending_.size(); }

private:
    struct Pending {
        int id = 0;
        HttpHandle request;
    };
    std::vector<Pending> pending_;
};

// ---------------------------------------------------------------- the fake

/// Answers from a function, on the next poll (as a real reply would come later). Records
/// every URL asked for. Without a responder every request fails with "no network".
class FakeHttp final : public HttpClient {
public:
    using Responder = std::function<HttpResult(const std::string& url)>;
    Responder respond;
    std::vector<std::string> requested;  ///< every URL, in order
    /// While true, requests stay pending (a server that does not answer).
    bool hold = false;

    using HttpClient::get;
    HttpHandle get(const std::string& url, const HttpOptions& options) override;
    void poll() override;
    size_t inFlight() const override { return pending_.size(); }

private:
    std::vector<HttpHandle> pending_;
};

}  // namespace platform
