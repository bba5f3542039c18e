// tests/engine/services/browser_test.cpp
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace ritmo
