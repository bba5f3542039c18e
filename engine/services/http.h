// engine/services/http.h
// The one web request the game makes: a GET whose body nobody reads (the editor's level
// upload). Every query name and value is percent-encoded, so level text can never break
// out of its parameter. A request returns its number at once; its outcome comes later as
// a notice { "http", number, status, result }:
//   "answered"  the server answered; result is its status line ("HTTP/1.1 200 OK")
//   "failed"    no answer (no connection, the time limit passed); result is the reason
//   "refused"   the address was not asked for; result is the reason
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/call_log.h"
#include "engine/services/notices.h"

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
    // Returns the request's number at once; the request is made elsewhere.
    virtual int get(std::string base_address, std::string path, QueryList query) = 0;

    // Outcomes that arrived since the last call, oldest first.
    virtual std::vector<AsyncNotice> take_notices() = 0;

    // Every request and outcome, in order: "get URL", then "answered URL: STATUS LINE",
    // "failed URL: REASON" or "refused URL: REASON".
    CallLog& log() { return log_; }
    const CallLog& log() const { return log_; }

private:
    CallLog log_;
};

// The status code of a status line ("HTTP/1.1 204 No Content" -> 204); 0 when none.
int http_status_code(std::string_view status_line);

// Records the addresses it would have asked for and answers each from a script:
// with nothing scripted a request fails ("no level server").
class NullHttp : public HttpService {
public:
    // The next request's outcome: status "answered", "failed" or "refused" and its text.
    void script_outcome(std::string status, std::string result);

    int get(std::string base_address, std::string path, QueryList query) override;
    std::vector<AsyncNotice> take_notices() override;
    const std::vector<std::string>& requests() const { return requests_; }

private:
    std::vector<std::string> requests_;
    std::deque<std::pair<std::string, std::string>> scripted_;
    std::vector<AsyncNotice> notices_;
    int next_id_ = 1;
};

}  // namespace ritmo
