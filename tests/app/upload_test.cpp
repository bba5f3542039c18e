// The level upload as a player makes it, against servers on 127.0.0.1 that the test
// starts itself: a level made in the editor and saved under a name, then the upload
// button. Nothing leaves this machine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/loopback_server.h"
#include "tests/support/ritmo_process.h"
#include "tests/support/tls_loopback_server.h"

namespace ritmo {
namespace {

using testing::LoopbackServer;
using testing::TempFolder;
using testing::TlsLoopbackServer;
using testing::slurp;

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

// `more` adds lines to the settings' [editor] section.
Played play_upload(const TempFolder& dir, const std::string& server, const std::string& more = {}) {
    const std::string save = dir.file("save"), settings = dir.file("settings.ini");
    std::filesystem::create_directories(save);
    std::ofstream(settings) << "[editor]\nlevel_server=" << server << "\ntimeout_seconds=2\n" << more;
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
    LoopbackServer server;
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
        // With no answer it holds the connection past the game's time limit of 2 seconds.
        LoopbackServer server(c.answer, 3000);
        const Played p = play_upload(dir, server.address());
        ASSERT_EQ(p.outcome.status, 0) << p.outcome.err;
        server.request();
        EXPECT_EQ(p.state.find("Level sent"), std::string::npos);
        EXPECT_NE(p.state.find(std::string("\"call\":\"message ") + c.line), std::string::npos)
            << p.state.substr(p.state.find("\"services\""));
    }
}

// Over https, against a server whose certificate the test has just made: the request is
// answered only when the settings' certificate file names that very certificate. The
// certificate is checked every time, so with none named or another one named the
// handshake is broken off and nothing is sent.
TEST(Upload, OverHttpsTheCertificateFileDecidesWhetherTheServerIsTrusted) {
    struct Case {
        const char* what;
        bool named;         // ca_file names a certificate file
        bool the_servers;   // and it holds the server's own certificate
    };
    for (const Case& c : {Case{"the server's certificate named", true, true}, Case{"none named", false, false},
                          Case{"another server's certificate named", true, false}}) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        TlsLoopbackServer server(dir.file("server.pem"));
        TlsLoopbackServer other(dir.file("other.pem"));
        const std::string ca = c.named ? dir.file(c.the_servers ? "server.pem" : "other.pem") : "";
        const Played p = play_upload(dir, server.address(), "ca_file=" + ca + "\n");
        ASSERT_EQ(p.outcome.status, 0) << p.outcome.err;
        const TlsLoopbackServer::Served served = server.finish();
        const std::string services = p.state.substr(p.state.find("\"services\""));
        if (c.the_servers) {
            EXPECT_EQ(served.request.substr(0, served.request.find("\r\n")),
                      "GET /Servers20/AddLevelV2.php?name=a%20b%26c&file=ritmo%5CBrundlex%5C0.ini HTTP/1.1");
            EXPECT_NE(p.state.find("\"call\":\"answered " + server.address() + "/Servers20/"), std::string::npos)
                << services;
            EXPECT_NE(p.state.find("\"call\":\"message Level sent\\n"), std::string::npos) << services;
        } else {
            EXPECT_EQ(served.request, "") << "nothing is sent to a server that is not trusted";
            EXPECT_GE(served.broken_handshakes, 1) << "the game reached the server and refused its certificate";
            EXPECT_NE(p.state.find("\"call\":\"refused " + server.address() + "/Servers20/"), std::string::npos)
                << services;
            EXPECT_EQ(p.state.find("answered"), std::string::npos) << services;
            EXPECT_EQ(p.state.find("Level sent"), std::string::npos) << services;
        }
    }
}

}  // namespace
}  // namespace ritmo
