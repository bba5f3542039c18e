// engine/io/files.cpp
#include "engine/io/files.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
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
        if (n <= 0) return false;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// A name nobody else is using at the same moment: the process id tells processes apart,
// the counter tells calls apart, the clock tells apart runs that reuse a process id.
std::string temp_suffix() {
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t mix = static_cast<std::uint64_t>(::getpid()) * 0x9E3779B97F4A7C15ull;
    mix ^= static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    mix += counter.fetch_add(1) * 0xBF58476D1CE4E5B9ull;
    char buf[24];
    std::snprintf(buf, sizeof buf, "%012llx", static_cast<unsigned long long>(mix & 0xFFFFFFFFFFFFull));
    return buf;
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

std::optional<std::string> read_whole_file(const std::string& real_path) {
    int fd = retry_on_eintr([&] { return ::open(real_path.c_str(), O_RDONLY | O_CLOEXEC); });
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[16384];
    for (;;) {
        ssize_t n = retry_on_eintr([&] { return ::read(fd, buf, sizeof buf); });
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

bool write_file_atomic(const std::string& real_path, const std::string& contents) {
    std::string folder = filename_path(real_path);
    if (folder.empty()) folder = "./";

    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = real_path + ".tmp-" + temp_suffix();
        fd = retry_on_eintr([&] {
            return ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        });
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;

    bool ok = write_all(fd, contents);
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;   // close can report a deferred write error
    ok = ok && ::rename(temp.c_str(), real_path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    sync_folder(folder);
    return true;
}

}  // namespace ritmo
