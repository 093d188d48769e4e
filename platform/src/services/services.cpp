#include "platform/services.h"

#include "platform/log.h"

#include <spawn.h>
#include <sys/wait.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

extern char** environ;

namespace platform {

void LoggingUrlOpener::open(const std::string& url) {
    opened.push_back(url);
    log_.info("Open URL: " + url);
}

namespace {

bool is_control(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

bool is_web_url(std::string_view url) {
    auto starts = [&](std::string_view p) {
        if (url.size() <= p.size()) return false;
        for (size_t i = 0; i < p.size(); ++i) {
            char c = url[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != p[i]) return false;
        }
        return true;
    };
    if (!starts("http://") && !starts("https://")) return false;
    // Control characters have no place in a link and could confuse the opener's own parsing.
    return std::none_of(url.begin(), url.end(), is_control);
}

}  // namespace

void DesktopUrlOpener::open(const std::string& url) {
    opened.push_back(url);
    if (!is_web_url(url)) {
        std::string shown = url;
        std::replace_if(shown.begin(), shown.end(), is_control, '?');  // keep the log line one line
        log_.warning("Not opening a link that is not http(s): " + shown);
        return;
    }
    log_.info("Open URL: " + url);
#ifdef __EMSCRIPTEN__
    // A new tab that cannot reach back into the game's page.
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, url.c_str());
#else
    // argv, not a shell: nothing in the URL can become a command.
    char prog[] = "xdg-open";
    std::string arg = url;
    char* argv[] = {prog, arg.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, prog, nullptr, nullptr, argv, environ);
    if (rc != 0) {
        log_.warning(std::string("Could not open the link (xdg-open: ") + std::strerror(rc) + ")");
        return;
    }
    // Not waiting for the browser. Our own earlier children are reaped here once they are done,
    // by pid only: a wildcard wait could steal a child some other part of the process waits for.
    static std::vector<pid_t> children;
    std::erase_if(children, [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; });
    children.push_back(pid);
#endif
}

void SignIn::authenticate(std::function<void(bool success)> done) {
    if (done) pending_.push_back(std::move(done));
}

void SignIn::poll() {
    if (pending_.empty()) return;
    // Callbacks may authenticate again; those wait for the next poll.
    std::vector<std::function<void(bool)>> now;
    now.swap(pending_);
    for (auto& f : now) f(succeeds);
}

}  // namespace platform
