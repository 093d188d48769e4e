#include "platform/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

namespace platform {

namespace {
// Enough for a long scripted session; older lines only matter to a human reading stderr.
constexpr size_t kMaxLines = 10000;

/// One stderr logger for every Log: stdout belongs to `casino play`, which prints only what
/// its script asks for. Kept out of spdlog's registry so that nothing else can replace it.
spdlog::logger& stderr_logger() {
    static const std::shared_ptr<spdlog::logger> logger = [] {
        auto l = std::make_shared<spdlog::logger>("runtime", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        l->set_pattern("[%H:%M:%S.%e] [%l] %v");
        l->set_level(spdlog::level::info);
        return l;
    }();
    return *logger;
}

}  // namespace

void Log::write(LogLevel level, std::string_view text) {
    if (echo) {
        switch (level) {
            case LogLevel::Info: stderr_logger().info("{}", text); break;
            case LogLevel::Warning: stderr_logger().warn("{}", text); break;
            case LogLevel::Error: stderr_logger().error("{}", text); break;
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

std::vector<LogLine> Log::take_new() {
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

const char* to_string(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace platform
