// platform/desktop/desktop_http.h
// The HTTP request over plain POSIX sockets, made on a worker thread of its own so
// that play never waits for the network. Only http:// addresses: there is no TLS
// library in the build, so an https address is refused with a message rather than
// sent in the clear.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/http.h"

namespace ritmo {

class PlainHttp : public HttpService {
public:
    // Connecting, sending and reading the answer together get this long per request.
    static constexpr int timeout_seconds = 10;

    PlainHttp();
    // Requests already asked for are still made (each within its time limit) before
    // the worker is joined: an upload asked for just before quitting is not lost.
    ~PlainHttp() override;
    PlainHttp(const PlainHttp&) = delete;
    PlainHttp& operator=(const PlainHttp&) = delete;

    void get(std::string base_address, std::string path, QueryList query) override;

    // Blocks until every request asked for so far has been made or has failed.
    void wait_until_idle();

    // One line per request: "sent URL: HTTP/1.1 200 OK", "failed URL: reason",
    // "refused URL: reason". Safe to call from any thread.
    std::vector<std::string> messages() const;

private:
    void run();
    void note(std::string line);

    mutable std::mutex mutex_;
    std::condition_variable work_changed_;
    std::deque<std::string> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::vector<std::string> messages_;
    std::thread worker_;   // last, so it starts after everything it uses exists
};

// Where one request goes, split from its address; public so the parsing can be tested.
struct HttpTarget {
    std::string host;            // without brackets for an IPv6 literal
    std::string port = "80";
    std::string authority;       // for the Host header, as written in the address
    std::string path_and_query;  // "/" at least; the fragment is dropped
};

// Splits an http:// address; returns an empty string on success, else the reason.
std::string parse_http_address(std::string_view url, HttpTarget& out);

}  // namespace ritmo
