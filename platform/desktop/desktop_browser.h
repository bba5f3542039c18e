// platform/desktop/desktop_browser.h
// The system browser on desktops.
#pragma once

#include <string>
#include <string_view>

#include "engine/services/browser.h"

namespace ritmo {

// Starts `program` (xdg-open) with the address as its one argument, without a shell,
// and does not wait for it; on Windows the shell's "open" verb takes the address as a
// document (ShellExecuteW), no command line is made, and `program` is not used. Only
// http and https addresses are handed on.
class DesktopBrowser : public BrowserService {
public:
    explicit DesktopBrowser(std::string program = "xdg-open");
    bool open_url(std::string_view url) override;

private:
    // Hands a checked address to the system: the opener program, or the shell's verb.
    bool start_opener(std::string address);

    std::string program_;
};

}  // namespace ritmo
