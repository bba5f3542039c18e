// platform/desktop/desktop_http.cpp
#include "platform/desktop/desktop_http.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/services/web_address.h"

namespace ritmo {

namespace {

using Clock = std::chrono::steady_clock;

// Answers are never read, but the server is let finish: some stop their work when
// the client goes away. Past this much the rest is not worth waiting for.
constexpr std::size_t answer_limit = 64 * 1024;

class Socket {
public:
    explicit Socket(int fd = -1) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    Socket& operator=(Socket&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int fd() const { return fd_; }

private:
    int fd_;
};

// Waits for `events` on fd until the deadline; false on time-out or error.
bool wait_for(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, static_cast<int>(left));
        if (n > 0) return true;
        if (n == 0) return false;
        if (errno != EINTR) return false;
    }
}

std::string connect_to(const HttpTarget& target, Clock::time_point deadline, Socket& out) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (int e = ::getaddrinfo(target.host.c_str(), target.port.c_str(), &hints, &found); e != 0)
        return std::string("cannot resolve ") + target.host + ": " + gai_strerror(e);

    std::string reason = "no address for " + target.host;
    for (addrinfo* a = found; a; a = a->ai_next) {
        Socket s(::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol));
        if (s.fd() < 0) {
            reason = std::string("socket: ") + std::strerror(errno);
            continue;
        }
        if (::connect(s.fd(), a->ai_addr, a->ai_addrlen) != 0) {
            if (errno != EINPROGRESS) {
                reason = std::string("connect: ") + std::strerror(errno);
                continue;
            }
            if (!wait_for(s.fd(), POLLOUT, deadline)) {
                reason = "connect: timed out";
                continue;
            }
            int error = 0;
            socklen_t len = sizeof error;
            ::getsockopt(s.fd(), SOL_SOCKET, SO_ERROR, &error, &len);
            if (error != 0) {
                reason = std::string("connect: ") + std::strerror(error);
                continue;
            }
        }
        out = std::move(s);
        reason.clear();
        break;
    }
    ::freeaddrinfo(found);
    return reason;
}

std::string send_all(int fd, const std::string& data, Clock::time_point deadline) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        // MSG_NOSIGNAL: a server that hangs up must not take the game down with SIGPIPE.
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            if (!wait_for(fd, POLLOUT, deadline)) return "send: timed out";
        } else {
            return std::string("send: ") + std::strerror(errno);
        }
    }
    return {};
}

// Reads until the server closes, the limit or the deadline; returns the status line.
std::string read_status_line(int fd, Clock::time_point deadline) {
    std::string head;
    std::size_t total = 0;
    char buffer[4096];
    while (total < answer_limit) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            total += static_cast<std::size_t>(n);
            if (head.size() < 256) head.append(buffer, std::min<std::size_t>(static_cast<std::size_t>(n), 256));
        } else if (n == 0) {
            break;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
            if (!wait_for(fd, POLLIN, deadline)) break;
        } else {
            break;
        }
    }
    const std::size_t end = head.find_first_of("\r\n");
    std::string status = head.substr(0, end);
    return status.empty() ? "no answer" : printable_address(status);
}

std::string make_request(const std::string& url, std::string& status) {
    HttpTarget target;
    if (std::string bad = parse_http_address(url, target); !bad.empty()) return bad;

    const auto deadline = Clock::now() + std::chrono::seconds(PlainHttp::timeout_seconds);
    Socket socket;
    if (std::string bad = connect_to(target, deadline, socket); !bad.empty()) return bad;

    const std::string request = "GET " + target.path_and_query + " HTTP/1.1\r\n" + "Host: " + target.authority +
                                "\r\n" + "User-Agent: ritmo\r\n" + "Accept: */*\r\n" + "Connection: close\r\n\r\n";
    if (std::string bad = send_all(socket.fd(), request, deadline); !bad.empty()) return bad;
    ::shutdown(socket.fd(), SHUT_WR);
    status = read_status_line(socket.fd(), deadline);
    return {};
}

}  // namespace

std::string parse_http_address(std::string_view url, HttpTarget& out) {
    if (!has_http_scheme(url) || !is_web_address(url)) return "not an http address";
    std::string_view rest = url.substr(7);
    const std::size_t authority_end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authority_end);
    std::string_view tail = authority_end == std::string_view::npos ? std::string_view{} : rest.substr(authority_end);
    if (const std::size_t hash = tail.find('#'); hash != std::string_view::npos) tail = tail.substr(0, hash);

    // A user name and password would go over the network in the clear.
    if (authority.find('@') != std::string_view::npos) return "user names in addresses are not supported";

    std::string_view host = authority;
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return "unclosed [ in the host";
        host = authority.substr(1, close - 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return "junk after the host";
            port = after.substr(1);
        }
    } else if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.empty()) return "no host";

    out.host = std::string(host);
    out.authority = std::string(authority);
    if (!port.empty()) {
        unsigned long value = 0;
        for (char c : port) {
            if (c < '0' || c > '9' || value > 65535) return "bad port";
            value = value * 10 + static_cast<unsigned long>(c - '0');
        }
        if (value == 0 || value > 65535) return "bad port";
        out.port = std::to_string(value);
    }
    out.path_and_query = tail.empty() || tail.front() != '/' ? "/" + std::string(tail) : std::string(tail);
    return {};
}

PlainHttp::PlainHttp() : worker_([this] { run(); }) {}

PlainHttp::~PlainHttp() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_changed_.notify_all();
    worker_.join();
}

void PlainHttp::note(std::string line) {
    std::fprintf(stderr, "ritmo: http: %s\n", line.c_str());
    std::lock_guard lock(mutex_);
    messages_.push_back(std::move(line));
}

void PlainHttp::get(std::string base_address, std::string path, QueryList query) {
    std::string url = build_url(base_address, path, query);
    if (has_https_scheme(url)) {
        note("refused " + printable_address(url) + ": https needs TLS, which this build does not have");
        return;
    }
    if (!has_http_scheme(url) || !is_web_address(url)) {
        note("refused " + printable_address(url) + ": not an http address");
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(url));
    }
    work_changed_.notify_all();
}

void PlainHttp::wait_until_idle() {
    std::unique_lock lock(mutex_);
    work_changed_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

std::vector<std::string> PlainHttp::messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

void PlainHttp::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;   // stopping, and everything asked for is done
        std::string url = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();

        std::string status;
        const std::string failure = make_request(url, status);
        if (failure.empty()) {
            std::lock_guard done(mutex_);
            messages_.push_back("sent " + url + ": " + status);
        } else {
            note("failed " + url + ": " + failure);
        }

        lock.lock();
        busy_ = false;
        work_changed_.notify_all();
    }
}

}  // namespace ritmo
