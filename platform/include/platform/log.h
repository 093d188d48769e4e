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
    void infof(fmt::format_string<A...> f, A&&... a) { info(fmt::format(f, std::forward<A>(a)...)); }
    template <typename... A>
    void warningf(fmt::format_string<A...> f, A&&... a) { warning(fmt::format(f, std::forward<A>(a)...)); }
    template <typename... A>
    void errorf(fmt::format_string<A...> f, A&&... a) { error(fmt::format(f, std::forward<A>(a)...)); }

    /// Every line written so far (bounded: the oldest lines are dropped past 10000).
    const std::vector<LogLine>& lines() const { return lines_; }
    /// The lines written since the last call, and marks them read.
    std::vector<LogLine> take_new();
    /// True when some line contains `needle`.
    bool contains(std::string_view needle) const;
    void clear();

    bool echo = true;  ///< also print through spdlog; default true

private:
    std::vector<LogLine> lines_;
    size_t read_ = 0;
};

const char* to_string(LogLevel level);

}  // namespace platform
