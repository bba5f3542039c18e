// platform/desktop/desktop_http.h
// The HTTP request on desktops, made by libcurl (http and https) on a worker thread of
// its own, so that play never waits for the network. Addresses are checked before
// anything is sent: http or https only, no user name or password (they would travel
// with every request), no space or control character.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/services/http.h"

namespace ritmo {

class DesktopHttp : public HttpService {
public:
    struct Options {
        // Connecting, sending and reading the answer together get this long per request.
        int timeout_seconds = 10;
        // A file of certificates (PEM) that the server's may also be checked against,
        // besides the system's; empty for the system's alone.
        std::string ca_file;
        // Headless runs: the outcomes are taken only once every request asked for has
        // one, so they reach the game at a fixed step. The window never waits.
        bool wait_for_outcomes = false;
    };

    DesktopHttp() : DesktopHttp(Options{}) {}
    explicit DesktopHttp(Options options);
    // Requests already asked for are still made (each within its time limit) before
    // the worker is joined: an upload asked for just before quitting is not lost.
    ~DesktopHttp() override;
    DesktopHttp(const DesktopHttp&) = delete;
    DesktopHttp& operator=(const DesktopHttp&) = delete;

    int get(std::string base_address, std::string path, QueryList query) override;
    std::vector<AsyncNotice> take_notices() override;

    // Blocks until every request asked for so far has been made or has failed.
    void wait_until_idle();

    // One line per request: "sent URL: HTTP/1.1 200 OK", "failed URL: reason",
    // "refused URL: reason". Safe to call from any thread.
    std::vector<std::string> messages() const;

private:
    struct Request {
        int id;
        std::string url;
    };
    void run();
    void note(std::string line);
    void outcome(const Request& r, std::string status, std::string result);

    const Options options_;
    mutable std::mutex mutex_;
    std::condition_variable work_changed_;
    std::deque<Request> queue_;
    std::vector<AsyncNotice> notices_;
    std::vector<std::string> urls_;   // by request number, from 1
    int next_id_ = 1;
    bool busy_ = false;
    bool stopping_ = false;
    std::vector<std::string> messages_;
    std::thread worker_;   // started last, once everything it uses exists
};

// The desktop's web request: a DesktopHttp, or, in a build without libcurl (the Windows
// test build of CI), the recording stand-in, whose requests all fail ("no level server").
std::unique_ptr<HttpService> make_desktop_http(const DesktopHttp::Options& options);

// Why an address may not be asked for, or "" when it may.
std::string request_address_problem(std::string_view url);

}  // namespace ritmo
