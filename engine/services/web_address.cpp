// engine/services/web_address.cpp
#include "engine/services/web_address.h"

#include "engine/io/text_lines.h"

namespace ritmo {

namespace {

// Only `text` is folded, so `lower_prefix` has to be given in lower case or it can never match.
// The length test comes first to keep the loop inside `text`.
bool starts_with_nocase(std::string_view text, std::string_view lower_prefix) {
    if (text.size() < lower_prefix.size()) return false;
    for (std::size_t i = 0; i < lower_prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower_prefix[i]) return false;
    }
    return true;
}

// The parameter is unsigned so that UTF-8 bytes from 0x80 up, negative in a signed char, are not
// taken for control characters.
bool is_control_or_space(unsigned char c) { return c <= 0x20 || c == 0x7f; }

}  // namespace

bool has_http_scheme(std::string_view url) { return starts_with_nocase(url, "http://"); }
bool has_https_scheme(std::string_view url) { return starts_with_nocase(url, "https://"); }

bool is_web_address(std::string_view url) {
    std::size_t host;
    if (has_http_scheme(url))
        host = 7;
    else if (has_https_scheme(url))
        host = 8;
    else
        return false;
    // "http://" alone, or "http:///etc/passwd", names no host to go to.
    if (host >= url.size() || url[host] == '/' || url[host] == '?' || url[host] == '#') return false;
    for (char c : url) {
        if (is_control_or_space(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

std::string printable_address(std::string_view url) { return printable_text(url); }

std::string request_base_problem(std::string_view url) {
    // This test must come first: it guarantees a "//", so the search for it below cannot fail.
    if (!is_web_address(url)) return "not an http or https address";
    if (url.find('#') != std::string_view::npos) return "it holds a fragment ('#')";
    const std::size_t host = url.find("//") + 2;
    const std::string_view authority = url.substr(host, url.find_first_of("/?", host) - host);
    if (authority.find('@') != std::string_view::npos) return "it holds a user name";
    return {};
}

}  // namespace ritmo
