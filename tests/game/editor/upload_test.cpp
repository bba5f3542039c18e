// The upload button: the request it makes, and the message box that says what came of it.
#include <gtest/gtest.h>

#include "engine/services/http.h"
#include "game/editor/level_files.h"
#include "game/editor/upload.h"
#include "game/state/kinds/editor.h"
#include "tests/game/editor/editor_scene.h"

namespace ritmo {
namespace {

using testing::EditorScene;

// The click is measured from the view's corner, 1360 right and 50 down, so it lands on the same
// spot of the screen wherever the view stands in the room.
void press_share(EditorScene& e) { e.click(e.view_x() + 1300 + 60, e.view_y() + 25 + 25); }

// Hands back a reference to the list the scripted dialogs keep, so it is good only while the scene
// lives, and boxes shown later turn up in it.
const std::vector<std::string>& asked(EditorScene& e) { return e.s.services().scripted_dialogs()->questions(); }

TEST(LevelUpload, SendsTheLevelsNameAndFileEncoded) {
    EditorScene e;
    e.s.services().settings.level_server = "http://127.0.0.1:8080";
    // With newlevel at 0 the press sends a request; at 1 it asks for a save first, as a later test
    // shows. The current value "0" is what becomes 0.ini in the file parameter.
    e.g().newlevel = 0;
    e.g().current = "0";
    e.g().levelnumber = 7;   // the counter is not what the request names
    // The name packs in characters that would break a query if sent raw: & would start another
    // parameter and # would end the query. The space becomes %20, not +, and ñ becomes its two
    // UTF-8 bytes, %C3%B1.
    e.g().levelname = "a b&c=d+#%\\ñ";
    // The answer has to be scripted before the press, because a request that finds none waiting is
    // failed.
    e.s.services().null_http()->script_outcome("answered", "HTTP/1.1 200 OK");
    press_share(e);
    e.s.step(2);
    ASSERT_EQ(e.s.services().null_http()->requests().size(), 1u);
    EXPECT_EQ(e.s.services().null_http()->requests()[0],
              "http://127.0.0.1:8080/Servers20/AddLevelV2.php?name=a%20b%26c%3Dd%2B%23%25%5C%C3%B1"
              "&file=ritmo%5CBrundlex%5C0.ini");
    ASSERT_EQ(asked(e).size(), 1u);
    // rfind with position 0 returns 0 only when the text begins the entry, so this pins the box's
    // first line and leaves the lines after it free to change.
    EXPECT_EQ(asked(e)[0].rfind("message Level sent\n", 0), 0u) << asked(e)[0];
}

TEST(LevelUpload, SaysWhatCameOfEachRequest) {
    struct Case {
        const char* status;
        const char* result;
        const char* first_line;
    };
    // Both 200 and 204 count as sent, while a redirect is reported by its number like an error. A
    // failure that begins with "timed out" gets a sentence of its own; the connect failure and the
    // refusal carry their detail into the message unchanged.
    for (const Case& c : {Case{"answered", "HTTP/1.1 200 OK", "Level sent"},
                          Case{"answered", "HTTP/1.1 204 No Content", "Level sent"},
                          Case{"answered", "HTTP/1.1 301 Moved Permanently", "The server answered 301"},
                          Case{"answered", "HTTP/1.1 404 Not Found", "The server answered 404"},
                          Case{"answered", "HTTP/2 500", "The server answered 500"},
                          Case{"failed", "timed out: Operation timed out", "The server did not answer in time"},
                          Case{"failed", "connect: Connection refused", "Could not reach the server: connect: Connection refused"},
                          Case{"refused", "tls: certificate", "Not sent, refused: tls: certificate"}}) {
        SCOPED_TRACE(c.result);
        // The last argument picks the language: 2 gives the English lines of the table, 1 the
        // Spanish one checked after the loop.
        EXPECT_EQ(upload_outcome_line(AsyncNotice{"http", "1", c.status, c.result}, 2), c.first_line);
    }
    EXPECT_EQ(upload_outcome_line(AsyncNotice{"http", "1", "answered", "HTTP/1.1 200 OK"}, 1), "Nivel enviado");
}

TEST(LevelUpload, TwoPressesSendTwoRequestsAndShowTwoBoxes) {
    EditorScene e;
    e.s.services().settings.level_server = "http://127.0.0.1:8080";
    e.g().newlevel = 0;
    press_share(e);
    press_share(e);
    e.s.step(2);
    // The second press comes before any step has run, so a request still under way must not
    // swallow it.
    EXPECT_EQ(e.s.services().null_http()->requests().size(), 2u);
    ASSERT_EQ(asked(e).size(), 2u);
    // The recording service fails a request it was given no answer for.
    EXPECT_EQ(asked(e)[1].rfind("message No level server is set\n", 0), 0u) << asked(e)[1];
}

TEST(LevelUpload, NothingIsSentBeforeTheFirstSaveOrWithoutAServer) {
    // Each pass lacks one condition: the first has a server but an unsaved level, the second a
    // saved level but no server. The scene is built anew inside the loop, so the counts start from
    // zero.
    for (bool saved : {false, true}) {
        EditorScene e;
        e.g().newlevel = saved ? 0 : 1;
        if (!saved) e.s.services().settings.level_server = "http://127.0.0.1:8080";
        press_share(e);
        e.s.step(2);
        EXPECT_TRUE(e.s.services().null_http()->requests().empty());
        ASSERT_EQ(asked(e).size(), 1u);
        const char* line = saved ? "message No level server is set\n" : "message Save the level before sharing it\n";
        EXPECT_EQ(asked(e)[0].rfind(line, 0), 0u) << asked(e)[0];
    }
}

TEST(LevelUpload, TheStatusCodeOfAStatusLine) {
    struct Case {
        const char* line;
        int code;
    };
    // Zero stands for "no code". The line "HTTP/1.1 2x0" gives 0 and not 2, so a partly numeric
    // code is rejected whole.
    for (const Case& c : {Case{"HTTP/1.1 200 OK", 200}, Case{"HTTP/2 204", 204}, Case{"no answer", 0}, Case{"HTTP/1.1 2x0", 0},
                          Case{"HTTP/1.1", 0}, Case{"", 0}})
        EXPECT_EQ(http_status_code(c.line), c.code) << c.line;
}

}  // namespace
}  // namespace ritmo
