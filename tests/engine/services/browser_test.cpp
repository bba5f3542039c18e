// tests/engine/services/browser_test.cpp
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/services/browser.h"

namespace ritmo {
namespace {

TEST(ServicesBrowser, OpensOnlyWebAddresses) {
    struct Case { std::string_view url; bool opens; };
    for (auto [url, opens] : {Case{"http://example.com", true},
                              {"https://example.com/a?b=c#d", true},
                              {"HTTPS://EXAMPLE.COM/", true},
                              {"hTtP://example.com:8080/\xC3\xB1", true},
                              {"file:///etc/passwd", false},
                              {"javascript:alert(1)", false},
                              {"/relative/path", false},
                              {"example.com", false},
                              {"http://example.com/a\nb", false},
                              {"http://example.com/a\rb", false},
                              {"http://example.com/a b", false},
                              {"http://example.com/\x7f", false},
                              {std::string_view("http://example.com/\0x", 21), false},
                              {" http://example.com", false},
                              {"http://", false},
                              {"http:///etc/passwd", false},
                              {"https:example.com", false},
                              {"ftp://example.com", false},
                              {"", false}}) {
        NullBrowser browser;
        EXPECT_EQ(browser.open_url(url), opens) << "\"" << url << "\"";
        EXPECT_EQ(is_web_address(url), opens) << "\"" << url << "\"";
    }
}

TEST(ServicesBrowser, NullBrowserRecordsOpenedAndRefusedAddresses) {
    NullBrowser browser;
    browser.open_url("https://example.com/x");
    browser.open_url("file:///etc/passwd");
    browser.open_url("http://example.com/a\nb");
    EXPECT_EQ(browser.calls(), (std::vector<std::string>{"open https://example.com/x", "refused file:///etc/passwd",
                                                          "refused http://example.com/a\\x0Ab"}));
}

// An opener that writes how many arguments it got, and the first, into a file.
class FakeOpener {
public:
    FakeOpener() {
        dir_ = std::filesystem::temp_directory_path() / ("ritmo_browser_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        program_ = (dir_ / "opener").string();
        output_ = dir_ / "seen";
        std::ofstream(program_) << "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > \"" << output_.string()
                                << ".tmp\"\nmv \"" << output_.string() << ".tmp\" \"" << output_.string() << "\"\n";
        ::chmod(program_.c_str(), 0755);
    }
    ~FakeOpener() { std::filesystem::remove_all(dir_); }

    const std::string& program() const { return program_; }
    // What the opener saw; waits a bounded while for it to run.
    std::string seen() const {
        for (int i = 0; i < 1000 && !std::filesystem::exists(output_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(output_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path dir_;
    std::filesystem::path output_;
    std::string program_;
};

TEST(ServicesBrowser, DesktopBrowserPassesTheAddressAsOneArgument) {
    FakeOpener opener;
    DesktopBrowser browser(opener.program());
    // Shell syntax that would run commands if the address ever reached a shell.
    const std::string url = "https://example.com/?a=1&b=$(id);c=`id`|d>e";
    ASSERT_TRUE(browser.open_url(url));
    EXPECT_EQ(opener.seen(), "1\n" + url + "\n");
}

TEST(ServicesBrowser, DesktopBrowserReportsWhatItCouldNotDo) {
    FakeOpener opener;
    DesktopBrowser browser(opener.program());
    EXPECT_FALSE(browser.open_url("file:///etc/passwd"));

    DesktopBrowser missing("ritmo-no-such-opener");
    EXPECT_FALSE(missing.open_url("https://example.com"));
}

}  // namespace
}  // namespace ritmo
