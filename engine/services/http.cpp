// engine/services/http.cpp
#include "engine/services/http.h"

namespace ritmo {

namespace {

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

void NullHttp::get(std::string base_address, std::string path, QueryList query) {
    requests_.push_back(build_url(base_address, path, query));
}

}  // namespace ritmo
