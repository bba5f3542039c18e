// engine/io/file_lock.cpp
// The POSIX form: flock on the file's folder, else NAME.lock made with O_EXCL
// (file_lock_windows.cpp has the Windows one).
#ifndef _WIN32

#include "engine/io/file_lock.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <string>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

namespace ritmo {

namespace {

using Clock = std::chrono::steady_clock;

void pause_a_moment() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

// The owner written in a stand-in lock file is gone: no process has its id any more.
bool owner_gone(const std::string& held) {
    const int fd = ::open(held.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    char text[32] = {};
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0) return false;   // being written this moment, or damaged: wait it out
    char* end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    if (end == text || pid <= 0 || pid > INT_MAX) return true;
    if (pid == static_cast<long>(::getpid())) return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

enum class StandIn { made, taken, impossible };

// Makes NAME.lock with our process id in it.
StandIn make_stand_in(const std::string& held) {
    const int fd = ::open(held.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        if (errno == EINTR) return StandIn::taken;
        if (errno != EEXIST) return StandIn::impossible;
        if (owner_gone(held)) ::unlink(held.c_str());
        return StandIn::taken;
    }
    const std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
    const bool written = ::write(fd, pid.data(), pid.size()) == static_cast<ssize_t>(pid.size());
    ::close(fd);
    if (written) return StandIn::made;
    ::unlink(held.c_str());
    return StandIn::impossible;
}

}  // namespace

bool FileLock::lock(const std::string& real_path, int wait_ms) {
    unlock();
    const auto give_up = Clock::now() + std::chrono::milliseconds(wait_ms);
    const std::size_t slash = real_path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : real_path.substr(0, slash);
    int fd;
    do {
        fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    // No folder, no save either: nothing to wait for.
    if (fd < 0) return false;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            // This file system keeps no such locks (some network ones).
            ::close(fd);
            break;
        }
        if (Clock::now() >= give_up) {
            ::close(fd);
            return false;
        }
        pause_a_moment();
    }
    const std::string held = real_path + ".lock";
    for (;;) {
        const StandIn s = make_stand_in(held);
        if (s == StandIn::made) {
            made_ = held;
            return true;
        }
        if (s == StandIn::impossible || Clock::now() >= give_up) return false;
        pause_a_moment();
    }
}

void FileLock::unlock() {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
        fd_ = -1;
    }
    if (!made_.empty()) {
        ::unlink(made_.c_str());
        made_.clear();
    }
}

}  // namespace ritmo

#endif  // _WIN32
