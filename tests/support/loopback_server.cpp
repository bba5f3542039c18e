/*
 * Serves one plain HTTP exchange from a background thread. The constructor is already listening
 * when it starts the thread, so a client can connect as soon as the object exists. The head read
 * by the thread passes through a promise to request(), and the destructor joins the thread before
 * it closes the listener the thread polls.
 */
#include "tests/support/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace ritmo::testing {

namespace {
constexpr int bound_ms = 10000;
}

int listen_on_loopback(int& port) {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 4) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ADD_FAILURE() << "cannot listen on 127.0.0.1";
        if (listener >= 0) ::close(listener);
        return -1;
    }
    port = ntohs(address.sin_port);
    return listener;
}

LoopbackServer::LoopbackServer(std::string answer, int hold_ms) : answer_(std::move(answer)), hold_ms_(hold_ms) {
    listener_ = listen_on_loopback(port_);
    if (listener_ < 0) return;
    thread_ = std::thread([this] { request_.set_value(serve_one()); });
}

LoopbackServer::~LoopbackServer() {
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
}

std::string LoopbackServer::serve_one() {
    pollfd p{listener_, POLLIN, 0};
    if (::poll(&p, 1, bound_ms) <= 0) return "";
    const int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) return "";
    std::string head;
    char buffer[1024];
    // The blank line that ends a head may arrive split between two reads, so all the text so far
    // is searched. The size is tested before a read of up to 1024 bytes, so a head can reach 16383
    // + 1024 = 17407 bytes.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384) {
        pollfd c{client, POLLIN, 0};
        if (::poll(&c, 1, bound_ms) <= 0) break;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        head.append(buffer, static_cast<std::size_t>(n));
    }
    if (answer_.empty()) {
        // The poll also ends when the client closes its side or sends more, so hold_ms_ is the
        // longest hold, not a fixed one.
        pollfd c{client, POLLIN, 0};
        ::poll(&c, 1, hold_ms_);
    } else {
        ::send(client, answer_.data(), answer_.size(), MSG_NOSIGNAL);
    }
    ::close(client);
    return head;
}

}  // namespace ritmo::testing
