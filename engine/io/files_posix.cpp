// engine/io/files_posix.cpp
// Reading and writing files on POSIX systems.
#ifndef _WIN32

#include "engine/io/files.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/io/file_system.h"

namespace ritmo {

namespace fs = std::filesystem;

namespace {

// Retries a call that a signal interrupted.
template <class F>
auto retry_on_eintr(F f) {
    decltype(f()) r;
    do {
        r = f();
    } while (r == -1 && errno == EINTR);
    return r;
}

bool write_all(int fd, const std::string& contents) {
    const char* p = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        ssize_t n = retry_on_eintr([&] { return ::write(fd, p, left); });
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Sets `why` (when asked) to the system's word for the error.
bool fail(std::string* why, int err) {
    if (why) *why = std::strerror(err);
    return false;
}

// Keeps the error of the first call in a sequence that failed.
struct FirstError {
    int err = 0;
    bool operator()(bool ok) {
        if (!ok && err == 0) err = errno != 0 ? errno : EIO;
        return ok;
    }
};

// The file a path ends at once every symbolic link in its place is followed (a relative
// target is read from the link's own folder), so that writing replaces the target and
// leaves the links. Nothing when the links go round in a loop.
std::optional<std::string> link_target(const std::string& path) {
    std::string p = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::error_code ec;
        const fs::path to = fs::read_symlink(p, ec);
        if (ec || to.empty()) return p;
        p = to.is_absolute() ? to.string() : (fs::path(p).parent_path() / to).string();
    }
    return std::nullopt;
}

}  // namespace

namespace file_system {

std::string default_save_folder() {
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return (fs::path(xdg) / "ritmo").string();
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return (fs::path(home) / ".local/share/ritmo").string();
    return "./save";
}

fs::path executable_folder() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path();
}

fs::path native_path(const std::string& utf8) { return fs::path(utf8); }
std::string utf8_name(const fs::path& path) { return path.string(); }
std::string_view folder_separators() { return "/"; }

std::vector<std::string> utf8_arguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

long process_id() { return static_cast<long>(::getpid()); }
bool process_gone(long pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

bool remove_file(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool reserved_name(const std::string&) { return false; }

// After the rename the folder entry itself must reach the disk, or a crash could bring back
// the old name. A failure here leaves a correct file, so it is not reported.
void sync_folder(const std::string& folder) {
    int dfd = retry_on_eintr([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (dfd < 0) return;
    ::fsync(dfd);
    ::close(dfd);
}

}  // namespace file_system

std::optional<std::string> read_whole_file(const std::string& real_path, std::string* why) {
    // Opening a pipe without O_NONBLOCK waits for a writer; a regular file ignores the flag.
    int fd = retry_on_eintr([&] { return ::open(real_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY); });
    if (fd < 0) {
        fail(why, errno);
        return std::nullopt;
    }
    auto refuse = [&](const char* reason) -> std::optional<std::string> {
        ::close(fd);
        if (why) *why = reason;
        return std::nullopt;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        fail(why, err);
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) return refuse("not a regular file");
    static const std::string too_big = "larger than " + std::to_string(max_read_bytes >> 20) + " MB";
    if (static_cast<std::uintmax_t>(st.st_size) > max_read_bytes) return refuse(too_big.c_str());
    std::string out;
    try {
        out.reserve(static_cast<std::size_t>(st.st_size));
        char buf[16384];
        for (;;) {
            ssize_t n = retry_on_eintr([&] { return ::read(fd, buf, sizeof buf); });
            if (n < 0) {
                const int err = errno;
                ::close(fd);
                fail(why, err);
                return std::nullopt;
            }
            if (n == 0) break;
            // It may grow while it is read.
            if (out.size() + static_cast<std::size_t>(n) > max_read_bytes) return refuse(too_big.c_str());
            out.append(buf, static_cast<std::size_t>(n));
        }
    } catch (const std::bad_alloc&) {
        return refuse(not_enough_memory_to_read);
    }
    ::close(fd);
    return out;
}

bool write_file_atomic(const std::string& real_path, const std::string& contents, std::string* why) {
    const std::optional<std::string> target = link_target(real_path);
    if (!target) return fail(why, ELOOP);
    std::string folder = filename_path(*target);
    if (folder.empty()) folder = "./";

    struct stat old {};
    const bool had_mode = ::stat(target->c_str(), &old) == 0;
    // A named pipe, a device or a folder is not replaced by a file: run as root, that
    // could replace the system's /dev/null.
    if (had_mode && !S_ISREG(old.st_mode)) {
        if (why) *why = "not a regular file";
        return false;
    }

    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = *target + ".tmp-" + file_system::temp_suffix();
        fd = retry_on_eintr([&] {
            return ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        });
        if (fd < 0 && errno != EEXIST) return fail(why, errno);
    }
    if (fd < 0) return fail(why, EEXIST);

    FirstError check;
    errno = 0;
    bool ok = check(!had_mode || ::fchmod(fd, old.st_mode & 0777) == 0);
    ok = ok && check(write_all(fd, contents));
    ok = ok && check(::fsync(fd) == 0);
    ok = check(::close(fd) == 0) && ok;   // close can report a deferred write error
    ok = ok && check(::rename(temp.c_str(), target->c_str()) == 0);
    if (!ok) {
        ::unlink(temp.c_str());
        return fail(why, check.err);
    }
    file_system::sync_folder(folder);
    file_system::remove_stale_temps(*target);
    return true;
}

bool write_file_new(const std::string& real_path, const std::string& contents, unsigned mode, std::string* why) {
    int fd = retry_on_eintr([&] {
        return ::open(real_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode & 0777));
    });
    if (fd < 0) return fail(why, errno);
    FirstError check;
    errno = 0;
    bool ok = check(write_all(fd, contents));
    ok = ok && check(::fsync(fd) == 0);
    ok = check(::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(real_path.c_str());
        return fail(why, check.err);
    }
    std::string folder = filename_path(real_path);
    file_system::sync_folder(folder.empty() ? "./" : folder);
    return true;
}

}  // namespace ritmo

#endif  // _WIN32
