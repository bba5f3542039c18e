// platform/desktop/desktop_services.cpp
#include "platform/desktop/desktop_services.h"

#include "platform/desktop/desktop_browser.h"
#include "platform/desktop/desktop_clock.h"
#include "platform/desktop/desktop_http.h"

namespace ritmo {

// Fills the set of services one by one; the HTTP options are copied out of the settings first,
// because moving the settings into the result may leave the certificate path empty, and the
// request service is built from those copies.
Services desktop_services(PlatformSettings settings) {
    Services s;
    DesktopHttp::Options http;
    http.timeout_seconds = static_cast<int>(settings.upload_timeout_seconds);
    http.ca_file = settings.level_server_ca_file;
    s.settings = std::move(settings);
    s.adverts = std::make_unique<NullAdverts>();
    s.browser = std::make_unique<DesktopBrowser>();
    s.http = make_desktop_http(http);
    s.dialogs = std::make_unique<ScriptedDialogs>();
    s.clock = std::make_unique<LocalClock>();
    return s;
}

}  // namespace ritmo
