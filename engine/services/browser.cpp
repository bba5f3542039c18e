// engine/services/browser.cpp
#include "engine/services/browser.h"

namespace ritmo {

bool NullBrowser::open_url(std::string_view url) {
    // One check decides both the word in the record and the result.
    const bool ok = is_web_address(url);
    log_.add((ok ? "open " : "refused ") + printable_address(url));
    return ok;
}

}  // namespace ritmo
