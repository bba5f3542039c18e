// engine/services/http.h
// The one web request the game makes: a GET whose answer nobody reads (the editor's
// level upload). Every query name and value is percent-encoded, so level text can
// never break out of its parameter.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ritmo {

using QueryList = std::vector<std::pair<std::string, std::string>>;

// Keeps the unreserved characters (A-Z a-z 0-9 - . _ ~) and writes every other byte
// as %XX with upper-case hex digits; UTF-8 text is encoded byte by byte.
std::string percent_encode(std::string_view text);

// base + path + "?name=value&..." with names and values encoded. Exactly one '/'
// joins base and path; with no query there is no '?'; a path that already carries a
// query gets the new pairs after '&'. The base and the path are used as written.
std::string build_url(std::string_view base_address, std::string_view path, const QueryList& query);

class HttpService {
public:
    virtual ~HttpService() = default;
    // Returns at once; the request is made elsewhere and its answer is ignored.
    virtual void get(std::string base_address, std::string path, QueryList query) = 0;
};

// Records the addresses it would have asked for.
class NullHttp : public HttpService {
public:
    void get(std::string base_address, std::string path, QueryList query) override;
    const std::vector<std::string>& requests() const { return requests_; }

private:
    std::vector<std::string> requests_;
};

}  // namespace ritmo
