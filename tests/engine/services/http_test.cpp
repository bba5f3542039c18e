// tests/engine/services/http_test.cpp
#include <gtest/gtest.h>

#include "engine/services/http.h"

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

}  // namespace
}  // namespace ritmo
