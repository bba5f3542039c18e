// engine/io/file_lock_windows.cpp
// The Windows form: a file in the temporary folder named after the locked file's full
// path, opened with no sharing, so a second opener is refused until the first handle
// closes, and deleted on close, so no lock outlives its process and the save folder holds
// nothing of it.
#ifdef _WIN32

#include "engine/io/file_lock.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "engine/io/file_system.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace ritmo {

namespace {

namespace fs = std::filesystem;

// The lock file's name for a file: one name for every way of spelling the file's path (a
// junction on the way, other letter cases), as the system resolves its folder. Empty when
// the folder is not there.
std::wstring lock_name(const std::string& real_path) {
    const fs::path file = file_system::native_path(real_path);
    const fs::path folder = file.parent_path().empty() ? fs::path(L".") : file.parent_path();
    HANDLE h = CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return {};
    std::wstring full(MAX_PATH, L'\0');
    DWORD n = GetFinalPathNameByHandleW(h, full.data(), static_cast<DWORD>(full.size()), FILE_NAME_NORMALIZED);
    if (n >= full.size()) {
        full.assign(n + 1, L'\0');
        n = GetFinalPathNameByHandleW(h, full.data(), static_cast<DWORD>(full.size()), FILE_NAME_NORMALIZED);
    }
    CloseHandle(h);
    if (n == 0 || n >= full.size()) return {};
    full.resize(n);
    full += L'\\';
    full += file.filename().native();
    CharLowerBuffW(full.data(), static_cast<DWORD>(full.size()));
    std::uint64_t hash = 0xcbf29ce484222325ull;   // FNV-1a
    for (wchar_t c : full) hash = (hash ^ static_cast<std::uint16_t>(c)) * 0x100000001b3ull;
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    if (ec) return {};
    char name[40];
    std::snprintf(name, sizeof name, "ritmo-%016llx.lock", static_cast<unsigned long long>(hash));
    return (temp / name).native();
}

}  // namespace

bool FileLock::lock(const std::string& real_path, int wait_ms) {
    unlock();
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
    // No folder, no save either: nothing to wait for.
    const std::wstring held = lock_name(real_path);
    if (held.empty()) return false;
    for (;;) {
        HANDLE h = CreateFileW(held.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            handle_ = h;
            return true;
        }
        // Held by another, or being deleted as its holder lets go: wait for a turn. Any other
        // failure has nothing to wait for.
        const DWORD err = GetLastError();
        const bool taken = err == ERROR_SHARING_VIOLATION ||
                           (err == ERROR_ACCESS_DENIED && GetFileAttributesW(held.c_str()) != INVALID_FILE_ATTRIBUTES);
        if (!taken || std::chrono::steady_clock::now() >= give_up) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void FileLock::unlock() {
    if (handle_ != nullptr) {
        CloseHandle(static_cast<HANDLE>(handle_));
        handle_ = nullptr;
    }
}

}  // namespace ritmo

#endif  // _WIN32
