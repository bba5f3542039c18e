// The level upload as a player makes it, against servers on 127.0.0.1 that the test
// starts itself: a level made in the editor and saved under a name, then the upload
// button. Nothing leaves this machine.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>

#include "tests/support/ritmo_process.h"

namespace ritmo {
namespace {

using testing::TempFolder;
using testing::slurp;

// Takes one connection and answers it with `answer` (nothing: it never answers, and
// holds the connection until the bound).
class OneShotServer {
public:
    explicit OneShotServer(std::string answer) : answer_(std::move(answer)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 4) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "cannot listen on 127.0.0.1";
            return;
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { request_.set_value(serve_one()); });
    }
    ~OneShotServer() {
        if (thread_.joinable()) thread_.join();
        if (listener_ >= 0) ::close(listener_);
    }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string request() { return request_.get_future().get(); }

private:
    static constexpr int bound_ms = 8000;
    std::string serve_one() {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, bound_ms) <= 0) return "";
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) return "";
        std::string head;
        char buffer[1024];
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384) {
            pollfd c{client, POLLIN, 0};
            if (::poll(&c, 1, bound_ms) <= 0) break;
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            head.append(buffer, static_cast<std::size_t>(n));
        }
        if (answer_.empty()) {
            pollfd c{client, POLLIN, 0};
            ::poll(&c, 1, 3000);   // past the game's time limit of 2 seconds
        } else {
            ::send(client, answer_.data(), answer_.size(), MSG_NOSIGNAL);
        }
        ::close(client);
        return head;
    }
    std::string answer_;
    int listener_ = -1;
    int port_ = 0;
    std::promise<std::string> request_;
    std::thread thread_;
};

// The hub's new level, a block, the save button with a typed name, then the upload.
constexpr const char* upload_walk =
    "20 press 0 960 420\n21 release 0 960 420\n"
    "160 press 0 475 875\n161 release 0 475 875\n170 press 0 825 725\n171 release 0 825 725\n"
    "180 press 0 75 962\n181 release 0 75 962\n190 type a b&c\n195 key_press enter\n196 key_release enter\n"
    "230 press 0 1360 250\n231 release 0 1360 250\n";

struct Played {
    std::string state;
    testing::Outcome outcome;
};

Played play_upload(const TempFolder& dir, const std::string& server) {
    const std::string save = dir.file("save"), settings = dir.file("settings.ini");
    std::filesystem::create_directories(save);
    std::ofstream(settings) << "[editor]\nlevel_server=" << server << "\ntimeout_seconds=2\n";
    std::ofstream(dir.file("walk.txt")) << upload_walk;
    Played p;
    p.outcome = testing::run_ritmo({"--headless", "--room", "O_MENU_ARCHIVEMENTS", "--steps", "240", "--input",
                                    dir.file("walk.txt"), "--save-dir", save, "--settings", settings, "--state",
                                    dir.file("state.json")},
                                   dir);
    p.state = slurp(dir.file("state.json"));
    return p;
}

TEST(Upload, TheServerReceivesTheLevelsNameAndFileAndTheBoxSaysItWasSent) {
    TempFolder dir;
    OneShotServer server("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    const Played p = play_upload(dir, server.address());
    ASSERT_EQ(p.outcome.status, 0) << p.outcome.err;
    const std::string request = server.request();
    EXPECT_EQ(request.substr(0, request.find("\r\n")),
              "GET /Servers20/AddLevelV2.php?name=a%20b%26c&file=ritmo%5CBrundlex%5C0.ini HTTP/1.1");
    EXPECT_EQ(request.find(dir.path()), std::string::npos) << "no part of the save folder's path";
    EXPECT_NE(p.state.find("\"call\":\"get " + server.address() + "/Servers20/AddLevelV2.php?name=a%20b%26c"),
              std::string::npos);
    EXPECT_NE(p.state.find("\"call\":\"answered " + server.address()), std::string::npos);
    EXPECT_NE(p.state.find("\"call\":\"message Level sent\\n"), std::string::npos) << p.state.substr(p.state.find("\"services\""));
}

TEST(Upload, AFailureNeverSaysSent) {
    struct Case {
        const char* answer;
        const char* line;
    };
    for (const Case& c : {Case{"HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n", "The server answered 500"},
                          Case{"", "The server did not answer in time"}}) {
        SCOPED_TRACE(c.line);
        TempFolder dir;
        OneShotServer server(c.answer);
        const Played p = play_upload(dir, server.address());
        ASSERT_EQ(p.outcome.status, 0) << p.outcome.err;
        server.request();
        EXPECT_EQ(p.state.find("Level sent"), std::string::npos);
        EXPECT_NE(p.state.find(std::string("\"call\":\"message ") + c.line), std::string::npos)
            << p.state.substr(p.state.find("\"services\""));
    }
}

}  // namespace
}  // namespace ritmo
