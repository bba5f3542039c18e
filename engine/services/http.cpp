// engine/services/http.cpp
#include "engine/services/http.h"

namespace ritmo {

namespace {

// Plain ASCII ranges, so the result does not depend on the locale as isalnum would.
bool is_unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

std::string percent_encode(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Plain char may be signed, and a negative value shifted right would index outside `hex`.
        // Byte 0xE9 gives 14 and 9, written as %E9.
        const auto c = static_cast<unsigned char>(ch);
        if (is_unreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0f];
        }
    }
    return out;
}

// An empty path leaves the base as it is, with no slash added. Otherwise "a/" with "/b" and "a"
// with "b" both give "a/b"; remove_prefix shortens only the local view.
std::string build_url(std::string_view base_address, std::string_view path, const QueryList& query) {
    std::string url(base_address);
    if (!path.empty()) {
        const bool base_slash = !url.empty() && url.back() == '/';
        const bool path_slash = path.front() == '/';
        if (base_slash && path_slash)
            path.remove_prefix(1);
        else if (!base_slash && !path_slash)
            url += '/';
        url += path;
    }
    // The search covers the base as well as the path. "up?x=1" with the pair y, 2 becomes
    // "up?x=1&y=2"; after the first pair the joiner is '&' in either case.
    char joiner = url.find('?') == std::string::npos ? '?' : '&';
    for (const auto& [name, value] : query) {
        url += joiner;
        url += percent_encode(name);
        url += '=';
        url += percent_encode(value);
        joiner = '&';
    }
    return url;
}

int http_status_code(std::string_view line) {
    // "HTTP/1.1 200 OK", "HTTP/2 204": the code stands after the first blank.
    const std::size_t blank = line.find(' ');
    // The rfind from position 0 is a prefix test. Three characters must follow the blank, so with
    // the blank at 8 the line needs at least 12, which keeps the loop inside it.
    if (line.rfind("HTTP/", 0) != 0 || blank == std::string_view::npos || line.size() < blank + 4) return 0;
    int code = 0;
    for (std::size_t i = blank + 1; i < blank + 4; ++i) {
        if (line[i] < '0' || line[i] > '9') return 0;
        // For "204" the code grows 2, 20, 204.
        code = code * 10 + (line[i] - '0');
    }
    return code;
}

// Outcomes are used up one per request, in the order scripted.
void NullHttp::script_outcome(std::string status, std::string result) {
    scripted_.emplace_back(std::move(status), std::move(result));
}

// The outcome is settled within the call: both log entries and the notice exist before the number
// is returned, though the caller sees the notice only through take_notices.
int NullHttp::get(std::string base_address, std::string path, QueryList query) {
    const int id = next_id_++;
    std::string url = build_url(base_address, path, query);
    requests_.push_back(url);
    log().add("get " + url);
    std::pair<std::string, std::string> outcome{"failed", "no level server"};
    if (!scripted_.empty()) {
        outcome = std::move(scripted_.front());
        scripted_.pop_front();
    }
    log().add(outcome.first + " " + url + ": " + outcome.second);
    notices_.push_back(AsyncNotice{"http", std::to_string(id), outcome.first, outcome.second});
    return id;
}

std::vector<AsyncNotice> NullHttp::take_notices() {
    // Swapping leaves the member empty, so no outcome is delivered twice.
    std::vector<AsyncNotice> taken;
    taken.swap(notices_);
    return taken;
}

}  // namespace ritmo
