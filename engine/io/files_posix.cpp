// engine/io/files.cpp
#include "engine/io/files.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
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

namespace ritmo {

namespace fs = std::filesystem;

namespace {

std::string default_save_folder() {
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return (fs::path(xdg) / "ritmo").string();
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return (fs::path(home) / ".local/share/ritmo").string();
    return "./save";
}

std::string& folder_setting() {
    static std::string folder;
    return folder;
}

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

// A name nobody else is using at the same moment: the process id tells processes apart
// (and says later whether the writer is still alive), the counter tells calls apart, the
// clock tells apart runs that reuse a process id.
std::string temp_suffix() {
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t mix = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    mix += counter.fetch_add(1) * 0xBF58476D1CE4E5B9ull;
    mix ^= mix >> 31;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%ld-%08llx", static_cast<long>(::getpid()),
                  static_cast<unsigned long long>(mix & 0xFFFFFFFFull));
    return buf;
}

bool all_hex(std::string_view s) {
    return s.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Whether the text after "NAME.tmp-" is what a write that can no longer finish left: the
// twelve hex digits of older builds, or a process id and eight hex digits where that
// process is gone. Another running copy of the game may be writing its own right now.
bool stale_temp_suffix(std::string_view rest) {
    if (rest.size() == 12 && all_hex(rest)) return true;
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || rest.size() - dash - 1 != 8 || !all_hex(rest.substr(dash + 1))) return false;
    long pid = 0;
    const auto r = std::from_chars(rest.data(), rest.data() + dash, pid);
    if (r.ec == std::errc::result_out_of_range) return true;   // no process has such an id
    if (r.ec != std::errc() || r.ptr != rest.data() + dash || pid <= 0) return false;
    if (pid > INT_MAX) return true;
    if (pid == static_cast<long>(::getpid())) return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

void remove_stale_temps(const std::string& real_path) {
    const fs::path target(real_path);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string prefix = target.filename().string() + ".tmp-";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        if (!stale_temp_suffix(std::string_view(name).substr(prefix.size()))) continue;
        std::error_code type_ec;
        if (entry.symlink_status(type_ec).type() == fs::file_type::regular) ::unlink(entry.path().c_str());
    }
}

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

// After the rename the folder entry itself must reach the disk, or a crash could bring back
// the old name. A failure here leaves a correct file, so it is not reported.
void sync_folder(const std::string& folder) {
    int dfd = retry_on_eintr([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (dfd < 0) return;
    ::fsync(dfd);
    ::close(dfd);
}

}  // namespace

void set_save_folder(const std::string& dir) {
    folder_setting() = dir.empty() ? default_save_folder() : dir;
}

const std::string& save_folder() {
    std::string& folder = folder_setting();
    if (folder.empty()) folder = default_save_folder();
    return folder;
}

std::string save_path(const std::string& name) {
    fs::path p(name);
    if (p.is_absolute()) return name;
    fs::path full = fs::path(save_folder()) / p;
    std::error_code ec;
    fs::create_directories(full.parent_path(), ec);   // a failure shows later, when the file is used
    return full.string();
}

bool file_exists(const std::string& name) {
    std::error_code ec;
    return fs::is_regular_file(save_path(name), ec);
}

bool file_delete(const std::string& name) {
    std::string path = save_path(name);
    std::error_code ec;
    if (fs::is_directory(path, ec)) return false;
    return ::unlink(path.c_str()) == 0;
}

std::string filename_path(const std::string& name) {
    std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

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
        return refuse("not enough memory to read it");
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
    const bool had_mode = ::stat(target->c_str(), &old) == 0 && S_ISREG(old.st_mode);

    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = *target + ".tmp-" + temp_suffix();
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
    sync_folder(folder);
    remove_stale_temps(*target);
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
    sync_folder(folder.empty() ? "./" : folder);
    return true;
}

}  // namespace ritmo
