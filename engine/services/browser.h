// engine/services/browser.h
// Opening a web page in the system browser. Only http and https addresses are ever
// handed on: an address comes from settings and level data, and anything else
// (file:, javascript:, a bare path, an address with a line break) could make the
// opener do something other than show a page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/services/call_log.h"
#include "engine/services/web_address.h"

namespace ritmo {

class BrowserService {
public:
    virtual ~BrowserService() = default;
    // False when the address is refused or the browser could not be started.
    virtual bool open_url(std::string_view url) = 0;
};

// Records "open URL" or "refused URL"; control characters in a refused address are
// written as \xNN so a record stays on one line.
class NullBrowser : public BrowserService {
public:
    bool open_url(std::string_view url) override;
    const std::vector<std::string>& calls() const { return log_.calls(); }
    CallLog& log() { return log_; }
    const CallLog& log() const { return log_; }

private:
    CallLog log_;
};

}  // namespace ritmo
