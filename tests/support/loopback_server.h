// tests/support/loopback_server.h
// A web server on 127.0.0.1 for one request, started by the test itself, so that nothing
// leaves the machine: it takes one connection, reads the request's head and sends its
// answer, or, with no answer, holds the connection open for `hold_ms` and closes it
// unanswered. Every wait is bounded, so a broken client fails the test instead of
// hanging it.
#pragma once

#include <future>
#include <string>
#include <thread>

namespace ritmo::testing {

// A socket listening on 127.0.0.1 at a port the system picks, and that port; -1 (and a
// test failure) when none can be had.
int listen_on_loopback(int& port);

class LoopbackServer {
public:
    static constexpr const char* ok_answer = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

    explicit LoopbackServer(std::string answer = ok_answer, int hold_ms = 0);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }
    // The request head as received, or "" when none came within the bound.
    std::string request() { return request_.get_future().get(); }

private:
    std::string serve_one();

    std::string answer_;
    int hold_ms_;
    int listener_ = -1;
    int port_ = 0;
    std::promise<std::string> request_;
    std::thread thread_;
};

}  // namespace ritmo::testing
