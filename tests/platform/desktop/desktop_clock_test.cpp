// tests/platform/desktop/desktop_clock_test.cpp
#include <gtest/gtest.h>

#include "platform/desktop/desktop_services.h"

namespace ritmo {
namespace {

TEST(DesktopClock, StampsTheLocalTimeAsDateDashTime) {
    const std::string now = desktop_services().clock->time_stamp();
    ASSERT_EQ(now.size(), 15u) << now;
    for (std::size_t i = 0; i < now.size(); ++i)
        EXPECT_TRUE(i == 8 ? now[i] == '-' : (now[i] >= '0' && now[i] <= '9')) << now;
    EXPECT_GE(now.substr(0, 4), "2024");
}

}  // namespace
}  // namespace ritmo
