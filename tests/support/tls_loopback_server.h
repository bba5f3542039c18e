// tests/support/tls_loopback_server.h
// A web server over TLS on 127.0.0.1 for one request, started by the test itself with a
// certificate of its own: a new key and a self-signed certificate for 127.0.0.1, made
// when the server starts and valid for a day, written as PEM to a file the test names, so
// a client can be told to trust it. Made for the tests and nothing else. Connections whose
// handshake the client breaks off (it does not trust the certificate) are counted, and the
// server waits for the next, until one brings a request head or the server is finished.
// Every wait is bounded.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "tests/support/loopback_server.h"

namespace ritmo::testing {

class TlsLoopbackServer {
public:
    TlsLoopbackServer(const std::string& certificate_file, std::string answer = LoopbackServer::ok_answer);
    ~TlsLoopbackServer();
    TlsLoopbackServer(const TlsLoopbackServer&) = delete;
    TlsLoopbackServer& operator=(const TlsLoopbackServer&) = delete;

    std::string address() const { return "https://127.0.0.1:" + std::to_string(port_); }

    struct Served {
        std::string request;      // the request head as received, "" when none came
        int broken_handshakes = 0;   // connections whose handshake did not complete
    };
    // Takes no connection past the one in hand, and says what came.
    Served finish();

private:
    struct Tls;
    void serve();
    bool serve_connection(int client);

    std::unique_ptr<Tls> tls_;
    std::string answer_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    Served served_;
    std::thread thread_;
};

}  // namespace ritmo::testing
