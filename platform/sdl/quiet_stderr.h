// platform/sdl/quiet_stderr.h
// Standard error sent to the null device for a while. While a sound device is tried, the
// sound library and the system's sound layers below it write their own complaints
// straight to standard error (several lines on a machine with no sound card), where the
// game says the one line that matters itself. Windows' sound layers write nothing there,
// so on Windows it does nothing.
#pragma once

#include <cstdio>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace ritmo {

#ifdef _WIN32

class QuietStderr {
public:
    QuietStderr() = default;
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;
};

#else

class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null < 0) return;
        saved_ = dup(STDERR_FILENO);
        if (saved_ >= 0) dup2(null, STDERR_FILENO);
        close(null);
    }
    // Standard error comes back whatever happened meanwhile.
    ~QuietStderr() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

#endif  // _WIN32

}  // namespace ritmo
