// tests/platform/desktop/desktop_browser_test.cpp
#include "platform/desktop/desktop_browser.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace ritmo {
namespace {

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
