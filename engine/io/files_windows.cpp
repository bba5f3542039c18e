// engine/io/files_windows.cpp
// Reading and writing files on Windows. Names are UTF-8 in the game and go to the system
// through its wide-character calls, so a save folder under a user name with accents works.
#ifdef _WIN32

#include "engine/io/files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <system_error>

#include "engine/io/file_system.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <knownfolders.h>
#include <shellapi.h>
#include <shlobj.h>

namespace ritmo {

namespace fs = std::filesystem;

namespace {

std::wstring widen(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

std::string narrow(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// The system's words for an error code, without the line break it ends them with.
std::string error_text(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string out = n > 0 && text ? narrow(std::wstring(text, n)) : "error " + std::to_string(code);
    if (text) LocalFree(text);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' ' || out.back() == '.'))
        out.pop_back();
    return out;
}

bool fail(std::string* why, DWORD code) {
    if (why) *why = error_text(code);
    return false;
}

bool refuse(std::string* why, const char* reason) {
    if (why) *why = reason;
    return false;
}

const char* const reserved_reason = "a name Windows keeps for a device or does not allow";

struct Handle {
    HANDLE h = INVALID_HANDLE_VALUE;
    explicit Handle(HANDLE handle) : h(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { close(); }
    bool ok() const { return h != INVALID_HANDLE_VALUE; }
    bool close() {
        if (!ok()) return true;
        const bool done = CloseHandle(h) != 0;
        h = INVALID_HANDLE_VALUE;
        return done;
    }
};

bool write_all(HANDLE h, const std::string& contents) {
    const char* p = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
        DWORD written = 0;
        if (!WriteFile(h, p, chunk, &written, nullptr)) return false;
        if (written == 0) {
            SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        p += written;
        left -= written;
    }
    return true;
}

// The file a path ends at once every reparse point (symbolic link, junction) in its way is
// followed, so that a save replaces the target and leaves the link. The path itself when
// there is no file yet.
std::wstring final_target(const std::wstring& path) {
    Handle h(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!h.ok()) return path;
    std::wstring out(MAX_PATH, L'\0');
    for (int tries = 0; tries < 2; ++tries) {
        const DWORD n = GetFinalPathNameByHandleW(h.h, out.data(), static_cast<DWORD>(out.size()),
                                                  FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (n == 0) return path;
        if (n < out.size()) {
            out.resize(n);
            return out;
        }
        out.assign(n + 1, L'\0');
    }
    return path;
}

// Makes a new file and writes it whole to the disk; 0, or the error of the first step that
// failed (the half-written file is then removed).
DWORD write_new(const std::wstring& path, const std::string& contents, DWORD attributes) {
    Handle h(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr));
    if (!h.ok()) return GetLastError();
    DWORD err = 0;
    if (!write_all(h.h, contents) || !FlushFileBuffers(h.h)) err = GetLastError();
    if (!h.close() && err == 0) err = GetLastError();
    if (err != 0) DeleteFileW(path.c_str());
    return err;
}

}  // namespace

namespace file_system {

std::string default_save_folder() {
    PWSTR roaming = nullptr;
    std::string folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &roaming)) && roaming)
        folder = narrow(roaming);
    CoTaskMemFree(roaming);
    if (folder.empty()) {
        const wchar_t* appdata = _wgetenv(L"APPDATA");
        if (appdata != nullptr && appdata[0] != L'\0') folder = narrow(appdata);
    }
    if (folder.empty()) return "./save";
    return utf8_name(native_path(folder) / "ritmo");
}

fs::path executable_folder() {
    std::wstring name(MAX_PATH, L'\0');
    for (int tries = 0; tries < 4; ++tries) {
        const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (n == 0) return {};
        if (n < name.size()) {
            name.resize(n);
            return fs::path(name).parent_path();
        }
        name.resize(name.size() * 2);
    }
    return {};
}

fs::path native_path(const std::string& utf8) { return fs::path(widen(utf8)); }
std::string utf8_name(const fs::path& path) { return narrow(path.native()); }
std::string_view folder_separators() { return "/\\"; }

std::vector<std::string> utf8_arguments(int argc, char** argv) {
    int n = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &n);
    if (wide == nullptr || n != argc) {
        if (wide) LocalFree(wide);
        return std::vector<std::string>(argv, argv + argc);
    }
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(narrow(wide[i]));
    LocalFree(wide);
    return out;
}

long process_id() { return static_cast<long>(GetCurrentProcessId()); }

bool process_gone(long pid) {
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (h == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;   // no process has that id
    DWORD code = 0;
    const bool ended = GetExitCodeProcess(h, &code) && code != STILL_ACTIVE;
    CloseHandle(h);
    return ended;
}

bool remove_file(const std::string& path) { return DeleteFileW(widen(path).c_str()) != 0; }

// Windows writes names through its own rules: the devices (CON, PRN, AUX, NUL, COM1-9,
// LPT1-9, also with an extension or trailing spaces) are no files, and a trailing dot or
// space is dropped from a name, so "data.ini." would be "data.ini".
bool reserved_name(const std::string& path) {
    std::string part;
    auto check = [](std::string name) {
        if (name.empty() || name == "." || name == "..") return false;
        if (name.back() == '.' || name.back() == ' ') return true;
        const std::size_t dot = name.find('.');
        std::string base = name.substr(0, dot);
        while (!base.empty() && base.back() == ' ') base.pop_back();
        for (char& c : base) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL" || base == "CONIN$" || base == "CONOUT$")
            return true;
        return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
               base[3] >= '1' && base[3] <= '9';
    };
    // The "\\?\" and "\\.\" prefixes and a drive's "C:" are not names in a folder.
    std::size_t start = 0;
    if (path.rfind("\\\\?\\", 0) == 0 || path.rfind("\\\\.\\", 0) == 0) start = 4;
    for (std::size_t i = start; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/' || path[i] == '\\') {
            const bool drive = part.size() == 2 && part[1] == ':';
            if (!drive && check(part)) return true;
            part.clear();
        } else {
            part += path[i];
        }
    }
    return false;
}

// MOVEFILE_WRITE_THROUGH already waits until the rename is on the disk.
void sync_folder(const std::string&) {}

}  // namespace file_system

std::optional<std::string> read_whole_file(const std::string& real_path, std::string* why) {
    if (file_system::reserved_name(real_path)) {
        refuse(why, reserved_reason);
        return std::nullopt;
    }
    Handle h(CreateFileW(widen(real_path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!h.ok()) {
        fail(why, GetLastError());
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(h.h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h.h, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        refuse(why, "not a regular file");
        return std::nullopt;
    }
    static const std::string too_big = "larger than " + std::to_string(max_read_bytes >> 20) + " MB";
    const std::uintmax_t size = (static_cast<std::uintmax_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if (size > max_read_bytes) {
        refuse(why, too_big.c_str());
        return std::nullopt;
    }
    std::string out;
    try {
        out.reserve(static_cast<std::size_t>(size));
        char buf[16384];
        for (;;) {
            DWORD n = 0;
            if (!ReadFile(h.h, buf, sizeof buf, &n, nullptr)) {
                fail(why, GetLastError());
                return std::nullopt;
            }
            if (n == 0) break;
            // It may grow while it is read.
            if (out.size() + n > max_read_bytes) {
                refuse(why, too_big.c_str());
                return std::nullopt;
            }
            out.append(buf, n);
        }
    } catch (const std::bad_alloc&) {
        refuse(why, not_enough_memory_to_read);
        return std::nullopt;
    }
    return out;
}

bool write_file_atomic(const std::string& real_path, const std::string& contents, std::string* why) {
    if (file_system::reserved_name(real_path)) return refuse(why, reserved_reason);
    const std::wstring target = final_target(widen(real_path));
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return refuse(why, "not a regular file");
    // Windows itself refuses to move a file over a read-only one; said here so that every
    // system that runs the game (Wine replaces it) keeps the file the player protected.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return refuse(why, "the file is read-only");

    std::wstring temp;
    DWORD err = ERROR_FILE_EXISTS;
    for (int attempt = 0; attempt < 16 && err == ERROR_FILE_EXISTS; ++attempt) {
        temp = target + widen(".tmp-" + file_system::temp_suffix());
        err = write_new(temp, contents, FILE_ATTRIBUTE_NORMAL);
    }
    if (err != 0) return fail(why, err);
    // The old file or the new one, never a mix: the rename replaces the entry in one step.
    if (!MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD err = GetLastError();
        DeleteFileW(temp.c_str());
        return fail(why, err);
    }
    file_system::remove_stale_temps(narrow(target));
    return true;
}

bool write_file_new(const std::string& real_path, const std::string& contents, unsigned mode, std::string* why) {
    if (file_system::reserved_name(real_path)) return refuse(why, reserved_reason);
    // Windows has no file modes; a file nobody may write to becomes read-only.
    const DWORD attributes = (mode & 0200) != 0 ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
    const DWORD err = write_new(widen(real_path), contents, attributes);
    return err == 0 || fail(why, err);
}

}  // namespace ritmo

#endif  // _WIN32
