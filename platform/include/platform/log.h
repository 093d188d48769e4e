#pragma once
// The runtime log: info, warning and error lines, written through spdlog and also kept in
// memory so that tests and `casino play` can read what was said since they last looked.

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    /// Writes one line. `echo` decides whether it also goes to stderr through spdlog
    /// (the harness turns echo off so that `casino play` prints only what scripts ask for).
    void write(LogLevel level, std::string_view text);

    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }

    template <typename... A>
    void infof(fmt::format_string<A...> f, A&&... a) {
        info(fmt::format(f, std::forward<A>(a)...));
    }
    template <typename... A>
    void warningf(fmt::format_string<A...> f, A&&... a) {
        warning(fmt::format(f, std::forward<A>(a)...));
    }
    template <typename... A>
    void errorf(fmt::format_string<A...> f, A&&... a) {
        error(fmt::format(f, std::forward<A>(a)...));
    }

    /// Every line written so far (bounded: the oldest lines are dropped past 10000).
    const std::vector<LogLine>& lines() const { return lines_; }
    /// The lines written since the last call, and marks them read.
    std::vector<LogLine> takeNew();
    /// True when some line contains `needle`.
    bool contains(std::string_view needle) const;
    void clear();

    bool echo = true;  ///< also print through spdlog; default true

private:
    std::vector<LogLine> lines_;
    size_t read_ = 0;
};

const char* to_string(LogLevel level);

// ---------------------------------------------------------------- where echoed lines go
// For the whole process, every `Log` with `echo` on: by default each line goes to stderr.

/// Every echoed line goes to the file at `path` (appended; once it would pass `max_bytes`
/// it becomes `NAME.1.EXT`, the older ones move up, and at most `backups` of them are kept),
/// and only warnings and errors still reach stderr. The file is flushed at each warning and
/// at exit, so an info line costs no write of its own. Returns false, with a one-line reason
/// in `error`, when the file cannot be opened (or `path` is a link to nothing, which would
/// create a file elsewhere); stderr then still shows warnings and errors only.
bool logToFile(const std::string& path, size_t max_bytes, size_t backups, std::string* error);
/// Every echoed line to stderr again, as at start (the log file is flushed and closed).
void logToStderr();

}  // namespace platform
