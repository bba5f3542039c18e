// platform/desktop/desktop_http_none.cpp
// The web request of a build without libcurl: nothing is sent, and every request fails
// as it does with no level server set.
#include "platform/desktop/desktop_http.h"

namespace ritmo {

std::unique_ptr<HttpService> make_desktop_http(const DesktopHttp::Options&) { return std::make_unique<NullHttp>(); }

}  // namespace ritmo
