// platform/desktop/desktop_browser.cpp
// The browser on every desktop refuses what is not a web address; on POSIX systems the
// opener program is started without a shell (desktop_browser_windows.cpp has Windows').
#include "platform/desktop/desktop_browser.h"

#include <cstdio>

namespace ritmo {

DesktopBrowser::DesktopBrowser(std::string program) : program_(std::move(program)) {}

bool DesktopBrowser::open_url(std::string_view url) {
    if (!is_web_address(url)) {
        std::fprintf(stderr, "ritmo: browser: refused to open \"%s\": not an http or https address\n",
                     printable_address(url).c_str());
        return false;
    }
    return start_opener(std::string(url));
}

}  // namespace ritmo

#ifndef _WIN32

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>

extern char** environ;

namespace ritmo {

bool DesktopBrowser::start_opener(std::string address) {
    // The address is one argv entry of its own; no shell ever sees it, so nothing in it
    // can be read as a command. It starts with "http", so it cannot pass for an option.
    char* argv[] = {program_.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        std::fprintf(stderr, "ritmo: browser: could not start %s: %s\n", program_.c_str(), std::strerror(error));
        return false;
    }
    // The opener may stay until the browser closes, so it is reaped by a waiter of its
    // own: the game never waits, and no SIGCHLD handler is needed for a zombie-free exit.
    try {
        std::thread([pid] {
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // The page still opens; the opener stays a zombie until the game exits.
    }
    return true;
}

}  // namespace ritmo

#endif  // _WIN32
