#pragma once
// Silences stderr for a scope: the system libraries under SDL (ALSA, Wayland) print their own
// diagnostics while SDL probes for a device or a display, and the front end reports the
// outcome itself in one line.

#include <fcntl.h>
#include <unistd.h>

namespace platform::render {

class QuietStderr {
public:
    QuietStderr() {
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace platform::render
