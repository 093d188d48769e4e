#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace platform {

namespace {

std::string sizeText(size_t bytes) {
    if (bytes % (size_t{1} << 20) == 0) return fmt::format("{} MiB", bytes >> 20);
    return fmt::format("{} bytes", bytes);
}

/// Closes the descriptor on every way out.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

bool readSmallFile(const std::filesystem::path& path, size_t most, std::string& text, std::string& error) {
    const std::string name = path.string();
    // Non-blocking, so that opening a pipe with no writer does not wait; the checks below are
    // made on the open file itself, not on the name, which could change in between.
    Fd f{::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (f.fd < 0) {
        error = fmt::format("cannot read '{}': {}", name, std::strerror(errno));
        return false;
    }
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) {
        error = fmt::format("cannot read '{}': {}", name, std::strerror(errno));
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = fmt::format("'{}' is not a regular file", name);
        return false;
    }
    if (static_cast<unsigned long long>(st.st_size) > most) {
        error = fmt::format("'{}' is larger than {}", name, sizeText(most));
        return false;
    }
    text.clear();
    text.reserve(static_cast<size_t>(st.st_size));
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(f.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = fmt::format("cannot read '{}': {}", name, std::strerror(errno));
            return false;
        }
        if (n == 0) break;
        // A file that grows while it is read is held to the same limit.
        if (text.size() + static_cast<size_t>(n) > most) {
            error = fmt::format("'{}' is larger than {}", name, sizeText(most));
            return false;
        }
        text.append(buf, static_cast<size_t>(n));
    }
    return true;
}

}  // namespace platform
