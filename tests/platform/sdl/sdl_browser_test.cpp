/*
 * Checks that open_url returns false for local paths, non-web schemes, option-like or empty text,
 * and web addresses containing a space or newline.
 */
#include <gtest/gtest.h>

#include "platform/sdl/sdl_app.h"

namespace ritmo {
namespace {

TEST(SdlBrowser, RefusesAnythingButAWebAddressBeforeSdlSeesIt) {
    SdlBrowser browser;
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "-e sh", "",
                            "http://example.com/\nsecond line", "https://a b", "mailto:x@y.z", "ftp://example.com"}) {
        EXPECT_FALSE(browser.open_url(url)) << url;
    }
}

}  // namespace
}  // namespace ritmo
