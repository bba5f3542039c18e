// tests/engine/services/services_test.cpp
#include <gtest/gtest.h>

#include "engine/services/services.h"

namespace ritmo {
namespace {

TEST(ServicesCallLog, KeepsTheLatestCallsOnly) {
    CallLog log;
    std::uint64_t step = 0;
    log.stamp_with([&] { return step; });
    const std::size_t asked = CallLog::kept + 250;
    for (step = 1; step <= asked; ++step) log.add("load " + std::to_string(step));
    ASSERT_EQ(log.calls().size(), CallLog::kept);
    ASSERT_EQ(log.steps().size(), CallLog::kept);
    EXPECT_EQ(log.dropped(), 250u);
    EXPECT_EQ(log.calls().front(), "load 251");
    EXPECT_EQ(log.steps().front(), 251u);
    EXPECT_EQ(log.calls().back(), "load " + std::to_string(asked));
}

TEST(ServicesSettings, TheShippedFileGivesTheDefaults) {
    std::vector<std::string> problems;
    const PlatformSettings s = load_platform_settings(default_settings_path(), &problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(s.os, OsKind::desktop);
    EXPECT_EQ(s.advert_unit_id, "");
    EXPECT_EQ(s.advert_unit_ids_beat[0], "");
    EXPECT_EQ(s.advert_unit_ids_beat[1], "");
    EXPECT_EQ(s.level_server, "");
    // Every link button's key stands in the file, and none holds an address.
    EXPECT_EQ(s.links.size(), 23u);
    for (const char* key : {"supporter", "store", "videos", "portal", "chat", "microblog", "social_messages", "web",
                            "social", "credit_videos", "credit_microblog", "credit_studio", "credit_microblog_1",
                            "credit_microblog_2", "beat_maker_desktop", "beat_maker_mobile", "beat_profile_1",
                            "beat_profile_2", "beat_profile_3", "beat_profile_4", "beat_profile_5", "beat_profile_6",
                            "beat_video"}) {
        ASSERT_TRUE(s.links.count(key)) << key;
        EXPECT_EQ(s.links.at(key), "") << key;
    }
}

TEST(ServicesSettings, ReadsEveryKey) {
    const PlatformSettings s = parse_platform_settings(
        "[platform]\nos = Mobile\n"
        "[adverts]\nunit_id=ca-app-1\nbeat_unit_id_1=ca-app-2\nbeat_unit_id_2=\"ca-app-3\"\n"
        "[editor]\nlevel_server=http://levels.example\n"
        "[links]\nyoutube=https://example.com/channel#top\ndiscord=https://example.com/d\n");
    EXPECT_EQ(s.os, OsKind::mobile);
    EXPECT_EQ(s.advert_unit_id, "ca-app-1");
    EXPECT_EQ(s.advert_unit_ids_beat[0], "ca-app-2");
    EXPECT_EQ(s.advert_unit_ids_beat[1], "ca-app-3");
    EXPECT_EQ(s.level_server, "http://levels.example");
    EXPECT_EQ(s.links, (std::map<std::string, std::string>{{"discord", "https://example.com/d"},
                                                            {"youtube", "https://example.com/channel#top"}}));
}

TEST(ServicesSettings, BadOrMissingSettingsGiveDefaults) {
    std::vector<std::string> problems;
    EXPECT_EQ(parse_platform_settings("[platform]\nos=tablet\n", &problems).os, OsKind::desktop);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("tablet"), std::string::npos);

    const PlatformSettings junk = parse_platform_settings(std::string("\x01\x02[adv\nunit_id\n=x\n\0", 20));
    EXPECT_EQ(junk.os, OsKind::desktop);
    EXPECT_EQ(junk.advert_unit_id, "");

    EXPECT_EQ(load_platform_settings("/nonexistent/ritmo/settings.ini").level_server, "");
}

// The level server takes the query of every upload: an address that would lose it, or
// send a password with it, is refused at once, in one line, and uploads stay off.
TEST(ServicesSettings, ALevelServerThatWouldLoseTheQueryIsRefused) {
    struct Case { const char* address; const char* why; };
    for (const auto& [address, why] : {Case{"http://levels.example/up#top", "fragment"},
                                       {"https://name:secret@levels.example/", "user name"},
                                       {"http://user@levels.example", "user name"},
                                       {"ftp://levels.example/", "not an http or https address"},
                                       {"file:///etc/passwd", "not an http or https address"},
                                       {"levels.example", "not an http or https address"}}) {
        std::vector<std::string> problems;
        const PlatformSettings s =
            parse_platform_settings(std::string("[editor]\nlevel_server=") + address + "\n", &problems);
        EXPECT_EQ(s.level_server, "") << address;
        ASSERT_EQ(problems.size(), 1u) << address;
        EXPECT_NE(problems[0].find(why), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find("level_server"), std::string::npos) << problems[0];
    }
    for (const char* good : {"http://levels.example", "https://levels.example:8443/api?v=2", "http://h/a@b"}) {
        std::vector<std::string> problems;
        EXPECT_EQ(parse_platform_settings(std::string("[editor]\nlevel_server=") + good + "\n", &problems).level_server,
                  good);
        EXPECT_TRUE(problems.empty()) << good;
    }
}

TEST(ServicesBundle, NullMakesTheRecordingVersions) {
    PlatformSettings settings;
    settings.os = OsKind::mobile;
    Services s = Services::null(settings);
    EXPECT_EQ(s.settings.os, OsKind::mobile);
    ASSERT_NE(s.null_adverts(), nullptr);
    ASSERT_NE(s.null_browser(), nullptr);
    ASSERT_NE(s.null_http(), nullptr);
    ASSERT_NE(s.scripted_dialogs(), nullptr);

    s.browser->open_url("https://example.com");
    s.http->get("http://h", "/p", {{"q", "a b"}});
    EXPECT_EQ(s.null_browser()->calls().back(), "open https://example.com");
    EXPECT_EQ(s.null_http()->requests().back(), "http://h/p?q=a%20b");
}

TEST(ServicesBundle, TheClockIsFixedForTests) {
    EXPECT_EQ(Services::null().clock->time_stamp(), "20000101-000000");
}

TEST(ServicesBundle, NoticesComeFromEveryServiceInOneCall) {
    Services s = Services::null();
    s.dialogs->ask_yes_no("Quit?");
    s.adverts->initialise("ca-app-xxx");
    s.null_adverts()->queue_loaded_notice();
    const auto notices = s.take_notices();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].type, "interstitial_load");
    EXPECT_EQ(notices[1].type, "dialog");
    EXPECT_TRUE(s.take_notices().empty());
}

}  // namespace
}  // namespace ritmo
