// The link buttons: each opens its settings key's page after its delay, the credit links
// then load and show an interstitial in that same event; a release under the lock or off
// the button opens nothing; a button with no web address is hidden and takes no tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menus/links.h"
#include "game/state/kinds/links.h"
#include "game/state/kinds/startup.h"
#include "tests/game/menus/menu_scene.h"

namespace ritmo {
namespace {

using testing::MenuScene;

// Plays the link buttons of the main menu and of O_MENU_GANADORES against a browser and an advert
// service that only log their calls. LinkScene puts the addresses into the settings, has each call
// stamped with the world's step and then starts the room, so a test can tap a button and compare
// both what was opened and when. The delays are counted from the step of the release: none for
// O_APOYO, two steps for the other main menu links and one for the credit links. The list has 14
// keys for 15 buttons, as two of them share "videos".
const char* const link_keys[] = {"supporter", "store", "videos", "portal", "chat", "microblog", "social_messages", "web",
                                 "social", "credit_videos", "credit_microblog", "credit_studio", "credit_microblog_1",
                                 "credit_microblog_2"};

// A different address for each key, so the browser's log tells which setting a button has read.
std::string page(const std::string& key) { return "https://example.org/" + key; }

// A screen with every link's address set (or the settings given), its calls stamped with
// the step they are made in, and the opening curtain's lock let go.
struct LinkScene {
    MenuScene m;

    // The settings and the stamping are in place before start(), so the buttons are made with
    // these links and no call goes unstamped. The stamping function keeps this object's address,
    // so a LinkScene must stay where it was built and not be copied or moved.
    explicit LinkScene(const char* room, std::map<std::string, std::string> links = every_link()) {
        m.s.services().settings.links = std::move(links);
        m.s.services().stamp_calls_with([this] { return m.s.world().step_count(); });
        m.s.start(room);
        m.settle();
    }

    // Static because it serves as the constructor's default argument, where there is no object
    // yet. It returns a new map, which a test may change before passing it on.
    static std::map<std::string, std::string> every_link() {
        std::map<std::string, std::string> all;
        for (const char* key : link_keys) all[key] = page(key);
        return all;
    }

    const CallLog& browser() { return m.s.services().null_browser()->log(); }
    const CallLog& adverts() { return m.s.services().null_adverts()->log(); }
};

TEST(LinkButtons, EachOpensItsPageAfterItsDelayAndTheCreditLinksAskForAnAdvert) {
    struct Case {
        int kind;
        const char* room;
        const char* key;
        int delay;
        bool advert;
    };
    for (const Case& c : {Case{k::O_APOYO, "MENU_PRINCIPAL", "supporter", 0, false},
                          Case{k::O_RATE_REAL, "MENU_PRINCIPAL", "store", 2, false},
                          Case{k::O_VIDEOS_REAL, "MENU_PRINCIPAL", "videos", 2, false},
                          Case{k::O_TIENDA_REAL, "MENU_PRINCIPAL", "portal", 2, false},
                          Case{k::O_CHAT_REAL, "MENU_PRINCIPAL", "chat", 2, false},
                          Case{k::O_MICROBLOG_REAL, "MENU_PRINCIPAL", "microblog", 2, false},
                          Case{k::O_SOCIAL_REAL, "MENU_PRINCIPAL", "social_messages", 2, false},
                          Case{k::O_WEB_REAL, "MENU_PRINCIPAL", "web", 2, false},
                          Case{k::O_INFO_AUTOR, "O_MENU_GANADORES", "social", 1, true},
                          Case{k::O_VIDEOS_AUTOR, "O_MENU_GANADORES", "videos", 1, true},
                          Case{k::O_VIDEOS_CREDITO, "O_MENU_GANADORES", "credit_videos", 1, true},
                          Case{k::O_INFO, "O_MENU_GANADORES", "credit_microblog", 1, true},
                          Case{k::O_ESTUDIO, "O_MENU_GANADORES", "credit_studio", 1, true},
                          Case{k::O_MICROBLOG_01, "O_MENU_GANADORES", "credit_microblog_1", 1, true},
                          Case{k::O_MICROBLOG_02, "O_MENU_GANADORES", "credit_microblog_2", 1, true}}) {
        SCOPED_TRACE(c.key);
        LinkScene l(c.room);
        Instance* button = l.m.first(c.kind);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->visible);
        l.m.tap(button);
        // Taken before any further step, so that it is the step of the release. If that is step
        // 40, a button with delay 2 must open its page in step 42.
        const std::uint64_t released = l.m.now();
        EXPECT_FALSE(l.m.s.world().exists(k::CLOSE)) << "no curtain";
        // One step more than the longest delay, which gives a page opened twice or too late the
        // chance to show up in the log.
        l.m.s.step(3);
        // Must stop the test on failure, since the next line reads the first entry of the log.
        ASSERT_EQ(l.browser().calls(), std::vector<std::string>{"open " + page(c.key)});
        EXPECT_EQ(l.browser().steps()[0], released + c.delay);
        if (c.advert) {
            EXPECT_EQ(l.adverts().calls(), (std::vector<std::string>{"load (not initialised)", "show (not initialised)"}));
            // The same step in which the page opens: the load and then the show come from one
            // alarm event and not from one after another.
            EXPECT_EQ(l.adverts().steps(), (std::vector<std::uint64_t>{released + 1, released + 1}));
        } else {
            EXPECT_TRUE(l.adverts().calls().empty());
        }
        EXPECT_EQ(l.m.room(), c.room);
    }
}

TEST(LinkButtons, AReleaseBeforeTheTimerFiresSetsItAgain) {
    LinkScene l("MENU_PRINCIPAL");
    Instance* web = l.m.first(k::O_WEB_REAL);
    l.m.tap(web);
    // The pointer cannot be released again a step later (it needs a press between), so
    // the second release is handed to the button as the release event would.
    l.m.s.step();
    web->on_pointer_released(1);
    // With the first release in step s, the page would have opened in s + 2. This one counts as s
    // + 1 and starts the delay afresh, so the single opening must come in s + 3.
    const std::uint64_t second = l.m.now();   // as a release in the step just run
    l.m.s.step(4);
    ASSERT_EQ(l.browser().calls(), std::vector<std::string>{"open " + page("web")}) << "once";
    EXPECT_EQ(l.browser().steps()[0], second + 2) << "two steps after the second release";
}

TEST(LinkButtons, TheSupporterPageOpensOnceForEveryRelease) {
    LinkScene l("MENU_PRINCIPAL");
    Instance* apoyo = l.m.first(k::O_APOYO);
    l.m.tap(apoyo);
    // O_APOYO has no timer that a second release could restart, so two taps make two calls, unlike
    // the delayed buttons above. No extra step is needed before the log is read.
    l.m.tap(apoyo);
    EXPECT_EQ(l.browser().calls(), std::vector<std::string>(2, "open " + page("supporter")));
    // Pushed off its first frame by hand, to see that the button's own step puts it back.
    apoyo->image_index = 1;
    l.m.s.step();
    EXPECT_EQ(apoyo->image_index, 0) << "held at its first frame";
}

TEST(LinkButtons, NothingOpensUnderTheLockOrForAReleaseOffTheButton) {
    for (bool under_lock : {true, false}) {
        SCOPED_TRACE(under_lock ? "under the lock" : "released elsewhere");
        LinkScene l("MENU_PRINCIPAL");
        Instance* store = l.m.first(k::O_RATE_REAL);
        if (under_lock) {
            // Making an OPEN takes the lock again after the scene has settled, which the next line
            // makes sure of before the tap.
            l.m.s.world().create_instance(k::OPEN, 0, 0);
            ASSERT_EQ(l.m.g().mensajes[0], 1);
            l.m.tap(store);
        } else {
            // Pressed on the button and let go away from it.
            l.m.tap_from(580, 935, 1000, 600);
        }
        l.m.s.step(3);
        // The three steps outlast the delay of two, so an empty log means that no opening was
        // started; the alarm at 0 says the same of the timer.
        EXPECT_TRUE(l.browser().calls().empty());
        EXPECT_DOUBLE_EQ(store->image_xscale, 1);
        EXPECT_EQ(store->alarm[0], 0);
    }
}

TEST(LinkButtons, AButtonWithoutAWebAddressIsHiddenAndTakesNoTap) {
    struct Case {
        const char* what;
        const char* address;   // nullptr: no key at all
    };
    for (auto [what, address] : {Case{"no key", nullptr}, Case{"empty", ""}, Case{"javascript", "javascript:alert(1)"},
                                 Case{"a file", "file:///etc/passwd"}, Case{"no host", "https://"},
                                 Case{"a line break", "https://example.org/a\nb"}}) {
        SCOPED_TRACE(what);
        auto links = LinkScene::every_link();
        // A null address removes the key, while an empty string stays as a key with no value. Both
        // must hide the button, as must another scheme, a missing host or a line break inside an
        // otherwise good address.
        if (address) links["store"] = address;
        else links.erase("store");
        LinkScene l("MENU_PRINCIPAL", links);
        Instance* store = l.m.first(k::O_RATE_REAL);
        EXPECT_FALSE(store->visible);
        EXPECT_TRUE(l.m.first(k::O_APOYO)->visible) << "the others stay";
        // Pressed by position, at the spot where the button stands, so that a hidden button still
        // accepting presses would swell.
        l.m.script_press(580, 935, 1);
        l.m.s.step();
        EXPECT_DOUBLE_EQ(store->image_xscale, 1) << "no swell";
        l.m.s.step(4);
        EXPECT_TRUE(l.browser().calls().empty());
    }
}

TEST(LinkButtons, TheShippedSettingsShowNone) {
    for (const char* room : {"MENU_PRINCIPAL", "O_MENU_GANADORES"}) {
        LinkScene l(room, {});
        int links = 0;
        // Relies on the link kinds being numbered in one run from O_APOYO to O_MICROBLOG_02; a
        // link kind numbered outside it would go unchecked.
        for (int kind = k::O_APOYO; kind <= k::O_MICROBLOG_02; ++kind) {
            for (Instance* i : l.m.s.instances(kind)) {
                ++links;
                EXPECT_FALSE(i->visible) << room << " " << kind;
            }
        }
        // The count keeps the loop from passing with nothing found: the buttons are there, 8 and 7
        // of them, and merely hidden.
        EXPECT_EQ(links, std::string(room) == "MENU_PRINCIPAL" ? 8 : 7);
    }
}

}  // namespace
}  // namespace ritmo
