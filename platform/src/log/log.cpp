#include "platform/log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace platform {

namespace {
// Enough for a long scripted session; older lines only matter to a human reading stderr.
constexpr size_t kMaxLines = 10000;

/// One logger for every Log: stdout belongs to `casino play`, which prints only what its
/// script asks for. Kept out of spdlog's registry so that nothing else can replace it.
std::shared_ptr<spdlog::logger> make_logger(std::vector<spdlog::sink_ptr> sinks) {
    auto l = std::make_shared<spdlog::logger>("runtime", sinks.begin(), sinks.end());
    l->set_pattern("[%H:%M:%S.%e] [%l] %v");
    l->set_level(spdlog::level::info);
    return l;
}

std::shared_ptr<spdlog::logger> stderr_only() {
    return make_logger({std::make_shared<spdlog::sinks::stderr_color_sink_mt>()});
}

std::shared_ptr<spdlog::logger>& logger() {
    static std::shared_ptr<spdlog::logger> l = stderr_only();
    return l;
}

spdlog::logger& stderr_logger() { return *logger(); }

}  // namespace

void Log::write(LogLevel level, std::string_view text) {
    if (echo) {
        switch (level) {
            case LogLevel::Info:
                stderr_logger().info("{}", text);
                break;
            case LogLevel::Warning:
                stderr_logger().warn("{}", text);
                break;
            case LogLevel::Error:
                stderr_logger().error("{}", text);
                break;
        }
    }
    if (lines_.size() >= kMaxLines) {
        // Drop the oldest tenth at once so that a chatty loop does not shift the vector every line.
        const size_t drop = kMaxLines / 10;
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(drop));
        read_ = read_ > drop ? read_ - drop : 0;
    }
    lines_.push_back(LogLine{level, std::string(text)});
}

std::vector<LogLine> Log::takeNew() {
    std::vector<LogLine> out(lines_.begin() + static_cast<std::ptrdiff_t>(read_), lines_.end());
    read_ = lines_.size();
    return out;
}

bool Log::contains(std::string_view needle) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(needle) != std::string::npos; });
}

void Log::clear() {
    lines_.clear();
    read_ = 0;
}

bool logToFile(const std::string& path, size_t max_bytes, size_t backups, std::string* error) {
    namespace fs = std::filesystem;
    std::vector<spdlog::sink_ptr> sinks;
    auto terminal = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    terminal->set_level(spdlog::level::warn);
    sinks.push_back(terminal);
    bool opened = false;
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(path, ec);
    if (!ec && fs::is_symlink(st) && !fs::exists(path, ec)) {
        if (error) *error = "the log file " + path + " is a link to nothing; no file is made through it";
    } else {
        if (const fs::path parent = fs::path(path).parent_path(); !parent.empty()) fs::create_directories(parent, ec);
        try {
            sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, max_bytes, backups));
            opened = true;
        } catch (const spdlog::spdlog_ex& e) {
            if (error) *error = std::string("cannot open the log file: ") + e.what();
        }
    }
    // Without the file the terminal still shows only warnings and errors: what an info line
    // says may not be for the person at the terminal.
    std::shared_ptr<spdlog::logger> l = make_logger(std::move(sinks));
    l->flush_on(spdlog::level::warn);
    logger()->flush();
    logger() = std::move(l);
    return opened;
}

void logToStderr() {
    logger()->flush();
    logger() = stderr_only();
}

const char* to_string(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

}  // namespace platform
