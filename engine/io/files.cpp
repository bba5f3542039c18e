// engine/io/files.cpp
// The parts of the file functions that are the same on every system: the save folder, the
// names of temporary files and the clearing of those a killed write left. The reading and
// writing themselves are in files_posix.cpp and files_windows.cpp.
#include "engine/io/files.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdio>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/io/file_system.h"

namespace ritmo {

namespace fs = std::filesystem;

namespace {

std::string& folder_setting() {
    static std::string folder;
    return folder;
}

bool all_hex(std::string_view s) {
    return s.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Makes the folder and the ones above it that are missing. Each new folder's entry is
// flushed in its parent, so a crash just after the first start cannot take the save
// folder away with the file written in it. A failure shows later, when a file is used.
void make_folders(const fs::path& folder) {
    std::vector<fs::path> missing;
    std::error_code ec;
    for (fs::path f = folder; !f.empty() && !fs::exists(f, ec); f = f.parent_path()) {
        missing.push_back(f);
        if (f == f.parent_path()) break;
    }
    if (missing.empty()) return;
    fs::create_directories(folder, ec);
    if (ec) return;
    for (const fs::path& made : missing) {
        const fs::path parent = made.parent_path();
        file_system::sync_folder(parent.empty() ? "." : file_system::utf8_name(parent));
    }
}

}  // namespace

void set_save_folder(const std::string& dir) {
    folder_setting() = dir.empty() ? file_system::default_save_folder() : dir;
}

const std::string& save_folder() {
    std::string& folder = folder_setting();
    if (folder.empty()) folder = file_system::default_save_folder();
    return folder;
}

std::string installed_data_folder() {
    static const std::string found = [] {
        const fs::path bin = file_system::executable_folder();
        std::error_code ec;
        if (!bin.empty())
            for (const fs::path& data : {bin / "data", bin.parent_path() / "share" / "ritmo"})
                if (fs::is_directory(data / "rooms", ec)) return file_system::utf8_name(data.lexically_normal());
        return std::string();
    }();
    return found;
}

std::string save_path(const std::string& name) {
    const fs::path p = file_system::native_path(name);
    if (p.is_absolute()) return name;
    const fs::path full = file_system::native_path(save_folder()) / p;
    make_folders(full.parent_path());
    return file_system::utf8_name(full);
}

std::string make_temp_folder(const std::string& prefix) {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) return {};
    for (int attempt = 0; attempt < 16; ++attempt) {
        const fs::path folder = base / file_system::native_path(prefix + "-" + file_system::temp_suffix());
        // create_directory says false when the name was taken: then another is tried.
        if (fs::create_directory(folder, ec)) return file_system::utf8_name(folder);
        if (ec) return {};
    }
    return {};
}

bool file_exists(const std::string& name) {
    const std::string path = save_path(name);
    if (file_system::reserved_name(path)) return false;
    std::error_code ec;
    return fs::is_regular_file(file_system::native_path(path), ec);
}

bool file_delete(const std::string& name) {
    const std::string path = save_path(name);
    std::error_code ec;
    if (file_system::reserved_name(path) || fs::is_directory(file_system::native_path(path), ec)) return false;
    return file_system::remove_file(path);
}

std::string filename_path(const std::string& name) {
    const std::size_t slash = name.find_last_of(file_system::folder_separators());
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

namespace file_system {

// A name nobody else is using at the same moment: the process id tells processes apart
// (and says later whether the writer is still alive), the counter tells calls apart, the
// clock tells apart runs that reuse a process id.
std::string temp_suffix() {
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t mix = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    mix += counter.fetch_add(1) * 0xBF58476D1CE4E5B9ull;
    mix ^= mix >> 31;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%ld-%08llx", process_id(),
                  static_cast<unsigned long long>(mix & 0xFFFFFFFFull));
    return buf;
}

// Whether the text after "NAME.tmp-" is what a write that can no longer finish left: the
// twelve hex digits of older builds, or a process id and eight hex digits where that
// process is gone. Another running copy of the game may be writing its own right now.
static bool stale_temp_suffix(std::string_view rest) {
    if (rest.size() == 12 && all_hex(rest)) return true;
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || rest.size() - dash - 1 != 8 || !all_hex(rest.substr(dash + 1))) return false;
    long pid = 0;
    const auto r = std::from_chars(rest.data(), rest.data() + dash, pid);
    if (r.ec == std::errc::result_out_of_range) return true;   // no process has such an id
    if (r.ec != std::errc() || r.ptr != rest.data() + dash || pid <= 0) return false;
    if (pid > INT_MAX) return true;
    if (pid == process_id()) return false;
    return process_gone(pid);
}

void remove_stale_temps(const std::string& real_path) {
    const fs::path target = file_system::native_path(real_path);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string prefix = file_system::utf8_name(target.filename()) + ".tmp-";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = file_system::utf8_name(entry.path().filename());
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        if (!stale_temp_suffix(std::string_view(name).substr(prefix.size()))) continue;
        std::error_code type_ec;
        if (entry.symlink_status(type_ec).type() == fs::file_type::regular)
            file_system::remove_file(file_system::utf8_name(entry.path()));
    }
}

}  // namespace file_system

}  // namespace ritmo
