// platform/desktop/desktop_browser.h
// The system browser on Linux desktops.
#pragma once

#include <string>
#include <string_view>

#include "engine/services/browser.h"

namespace ritmo {

// Starts `program` (xdg-open) with the address as its one argument, without a shell,
// and does not wait for it. Only http and https addresses are handed on.
class DesktopBrowser : public BrowserService {
public:
    explicit DesktopBrowser(std::string program = "xdg-open");
    bool open_url(std::string_view url) override;

private:
    std::string program_;
};

}  // namespace ritmo
