// platform/desktop/desktop_browser_windows.cpp
// The browser on Windows: the address goes to the shell's "open" verb as the document to
// open, which starts the user's browser for it. No command line is made from it.
#ifdef _WIN32

#include "platform/desktop/desktop_browser.h"

#include <cstdint>
#include <cstdio>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <shellapi.h>

namespace ritmo {

bool DesktopBrowser::start_opener(std::string url) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, url.data(), static_cast<int>(url.size()), nullptr, 0);
    std::wstring address(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, url.data(), static_cast<int>(url.size()), address.data(), n);
    const auto result = reinterpret_cast<std::intptr_t>(
        ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // Values above 32 mean the shell took it.
    if (result <= 32) {
        std::fprintf(stderr, "ritmo: browser: could not open %s: error %ld\n", printable_address(url).c_str(),
                     static_cast<long>(result));
        return false;
    }
    return true;
}

}  // namespace ritmo

#endif  // _WIN32
