// engine/services/web_address.h
// The one test of what counts as a web address, shared by the browser and the HTTP
// request: both take addresses from settings and level data.
#pragma once

#include <string>
#include <string_view>

namespace ritmo {

// True for "http://" or "https://" (scheme in any case) followed by a host, with no
// space or control character anywhere in the address. A line break in an address
// could otherwise add lines to a request or arguments to an opener.
bool is_web_address(std::string_view url);

// Scheme tests in any case: "HTTP://x" is an http address.
bool has_http_scheme(std::string_view url);
bool has_https_scheme(std::string_view url);

// The address with control characters written as \xNN, for records and messages.
std::string printable_address(std::string_view url);

// Why an address cannot be the base of the game's requests, or empty when it can: it must
// be a web address (above) with no user info ("name:secret@", sent with every request and
// over http in the clear) and no fragment (a '#' would swallow the path and the query
// joined after it, so the server would get neither).
std::string request_base_problem(std::string_view url);

}  // namespace ritmo
