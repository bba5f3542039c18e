// tests/engine/services/http_test.cpp
#include <gtest/gtest.h>

#include "engine/services/http.h"
#include "engine/services/plain_http.h"

namespace ritmo {
namespace {

TEST(ServicesPercentEncode, KeepsUnreservedAndEncodesEveryOtherByte) {
    struct Case { std::string_view in; const char* out; };
    for (auto [in, out] : {Case{"a b", "a%20b"},
                           {"&", "%26"},
                           {"=", "%3D"},
                           {"/", "%2F"},
                           {"\xC3\xB1", "%C3%B1"},   // n with tilde in UTF-8
                           {"AZaz09-._~", "AZaz09-._~"},
                           {"+%?#", "%2B%25%3F%23"},
                           {"\r\n", "%0D%0A"},
                           {std::string_view("\0\xff", 2), "%00%FF"},
                           {"", ""}}) {
        EXPECT_EQ(percent_encode(in), out) << "from \"" << in << "\"";
    }
}

TEST(ServicesBuildUrl, JoinsWithOneSlashAndEncodesTheQuery) {
    struct Case { const char* base; const char* path; QueryList query; const char* url; };
    const Case cases[] = {
        {"http://levels.example", "/upload.php", {{"name", "my level"}, {"data", "a=1&b/\xC3\xB1"}},
         "http://levels.example/upload.php?name=my%20level&data=a%3D1%26b%2F%C3%B1"},
        {"http://h/", "/p", {}, "http://h/p"},
        {"http://h", "p", {}, "http://h/p"},
        {"http://h/", "p", {{"k", ""}}, "http://h/p?k="},
        {"http://h", "", {{"a b", "c"}}, "http://h?a%20b=c"},
        {"http://h", "/p?fixed=1", {{"x", "2"}}, "http://h/p?fixed=1&x=2"},
    };
    for (const Case& c : cases) EXPECT_EQ(build_url(c.base, c.path, c.query), c.url) << c.base << " + " << c.path;
}

TEST(ServicesHttp, NullHttpRecordsTheBuiltAddresses) {
    NullHttp http;
    http.get("http://h", "/up", {{"n", "a&b"}});
    http.get("https://h", "", {});
    EXPECT_EQ(http.requests(), (std::vector<std::string>{"http://h/up?n=a%26b", "https://h"}));
}

TEST(ServicesHttp, SplitsHttpAddresses) {
    struct Case { const char* url; const char* host; const char* port; const char* authority; const char* path; };
    for (const Case& c : {Case{"http://h", "h", "80", "h", "/"},
                          {"HTTP://h:8080/a/b?c=d#frag", "h", "8080", "h:8080", "/a/b?c=d"},
                          {"http://h?x=1", "h", "80", "h", "/?x=1"},
                          {"http://[::1]:81/x", "::1", "81", "[::1]:81", "/x"},
                          {"http://127.0.0.1:00080", "127.0.0.1", "80", "127.0.0.1:00080", "/"}}) {
        HttpTarget t;
        ASSERT_EQ(parse_http_address(c.url, t), "") << c.url;
        EXPECT_EQ(t.host, c.host) << c.url;
        EXPECT_EQ(t.port, c.port) << c.url;
        EXPECT_EQ(t.authority, c.authority) << c.url;
        EXPECT_EQ(t.path_and_query, c.path) << c.url;
    }
    for (const char* bad : {"http://user:secret@h/", "http://h:0/", "http://h:99999/", "http://h:8a/", "http://:80/",
                            "http://[::1/", "https://h/", "http://h/a b", "ftp://h/"}) {
        HttpTarget t;
        EXPECT_NE(parse_http_address(bad, t), "") << bad;
    }
}

}  // namespace
}  // namespace ritmo
