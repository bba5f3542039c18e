// tests/platform/desktop/desktop_http_test.cpp
// DesktopHttp against a server on 127.0.0.1 that the test starts itself; nothing leaves
// the machine.
#include <gtest/gtest.h>

#include <algorithm>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <string>
#include <thread>

#include "platform/desktop/curl_library.h"
#include "platform/desktop/desktop_http.h"
#include "tests/support/loopback_server.h"

namespace ritmo {
namespace {

using testing::LoopbackServer;

TEST(DesktopHttp, SendsTheEncodedRequestLine) {
    LoopbackServer server;
    DesktopHttp http;
    http.get(server.address(), "/levels/upload.php", {{"name", "my level"}, {"data", "a=1&b/\xC3\xB1"}});

    const std::string request = server.request();
    EXPECT_EQ(request.substr(0, request.find("\r\n")),
              "GET /levels/upload.php?name=my%20level&data=a%3D1%26b%2F%C3%B1 HTTP/1.1");
    EXPECT_NE(request.find("\r\nHost: 127.0.0.1:" + std::to_string(server.port()) + "\r\n"), std::string::npos);

    http.wait_until_idle();
    const auto messages = http.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "sent " + server.address() +
                               "/levels/upload.php?name=my%20level&data=a%3D1%26b%2F%C3%B1: HTTP/1.1 200 OK");
}

TEST(DesktopHttp, ARequestAskedForJustBeforeShutdownIsStillSent) {
    LoopbackServer server;
    {
        DesktopHttp http;
        http.get(server.address(), "/bye", {});
    }
    const std::string request = server.request();
    EXPECT_EQ(request.substr(0, request.find("\r\n")), "GET /bye HTTP/1.1");
}

TEST(DesktopHttp, RefusesWhatItCannotSendSafely) {
    DesktopHttp http;
    http.get("https://user:secret@levels.example", "/up", {{"a", "b"}});
    http.get("http://127.0.0.1:1\r\nX-Injected: 1", "/", {});
    http.get("file:///etc", "/passwd", {});
    http.get("http://levels.example/#top", "/up", {{"level", "1"}});
    http.wait_until_idle();
    const auto messages = http.messages();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[3], "refused http://levels.example/#top/up?level=1: a '#' in the address would drop the path and "
                           "the query");
    EXPECT_EQ(messages[0], "refused https://user:secret@levels.example/up?a=b: user names in addresses are not supported");
    EXPECT_EQ(messages[1], "refused http://127.0.0.1:1\\x0D\\x0AX-Injected: 1/: not an http or https address");
    EXPECT_EQ(messages[2], "refused file:///etc/passwd: not an http or https address");
}

TEST(DesktopHttp, AFailedConnectionIsReportedAsAFailure) {
    // A loopback port held by a socket that never listens: the connection is refused
    // at once, and nobody else can take the port meanwhile.
    const int holder = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::getsockname(holder, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string port = std::to_string(ntohs(address.sin_port));

    // An https address is asked for like an http one, and fails the same way.
    DesktopHttp http;
    const std::string urls[] = {"http://127.0.0.1:" + port + "/x", "https://127.0.0.1:" + port + "/x"};
    for (const std::string& url : urls) http.get(url, "", {});
    http.wait_until_idle();
    ::close(holder);
    const auto messages = http.messages();
    ASSERT_EQ(messages.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(messages[i].rfind("failed " + urls[i] + ": connect: ", 0), 0u) << messages[i];
}

TEST(DesktopHttp, EveryRequestGetsItsOutcomeAsANotice) {
    LoopbackServer server;
    DesktopHttp::Options options;
    options.wait_for_outcomes = true;   // as headless runs make them
    DesktopHttp http(options);
    const int id = http.get(server.address(), "/up", {{"name", "a b"}});
    const int refused = http.get("ftp://h", "/x", {});
    EXPECT_EQ(server.request().substr(0, 22), "GET /up?name=a%20b HTT");
    std::vector<AsyncNotice> notices = http.take_notices();
    ASSERT_EQ(notices.size(), 2u);
    // Outcomes come in the order they are known: the request may be answered before the
    // refusal of the one asked for after it.
    if (notices[0].id == std::to_string(id)) std::swap(notices[0], notices[1]);
    EXPECT_EQ(notices[0].id, std::to_string(refused));
    EXPECT_EQ(notices[0].status, "refused");
    EXPECT_EQ(notices[1].id, std::to_string(id));
    EXPECT_EQ(notices[1].status, "answered");
    EXPECT_EQ(notices[1].result, "HTTP/1.1 200 OK");
    const auto& log = http.log().calls();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0], "get " + server.address() + "/up?name=a%20b");
    EXPECT_NE(std::find(log.begin() + 2, log.end(), "answered " + server.address() + "/up?name=a%20b: HTTP/1.1 200 OK"),
              log.end());
}

TEST(DesktopHttp, AServerThatNeverAnswersFailsAfterTheTimeLimit) {
    // Listening, never accepting: the connection is made and no answer ever comes.
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    DesktopHttp::Options options;
    options.timeout_seconds = 1;
    options.wait_for_outcomes = true;
    DesktopHttp http(options);
    http.get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)), "/slow", {});
    const std::vector<AsyncNotice> notices = http.take_notices();
    ::close(listener);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].status, "failed");
    EXPECT_EQ(notices[0].result.rfind("timed out", 0), 0u) << notices[0].result;
}

TEST(DesktopHttp, TheLibrarySpeaksHttps) {
    std::string why;
    const CurlLibrary* curl = curl_library(&why);
    ASSERT_NE(curl, nullptr) << why;
    const curl_version_info_data* v = curl->version_info(CURLVERSION_NOW);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->features & CURL_VERSION_SSL) << "libcurl without TLS";
    bool https = false;
    for (const char* const* p = v->protocols; p && *p; ++p) https = https || std::string(*p) == "https";
    EXPECT_TRUE(https);
}

TEST(DesktopHttp, ChecksAddressesBeforeAskingForThem) {
    for (const char* good : {"http://h", "HTTP://h:8080/a/b?c=d#frag", "http://h?x=1", "http://[::1]:81/x",
                             "http://127.0.0.1:00080", "https://h/", "HTTPS://h:8443/a?b=c"}) {
        EXPECT_EQ(request_address_problem(good), "") << good;
    }
    for (const char* bad : {"http://user:secret@h/", "https://user@h/", "http://h:0/", "http://h:99999/", "http://h:8a/",
                            "http://:80/", "http://[::1/", "http://h/a b", "http://h/\x7f", "ftp://h/", "file:///etc/passwd"}) {
        EXPECT_NE(request_address_problem(bad), "") << bad;
    }
}

}  // namespace
}  // namespace ritmo
