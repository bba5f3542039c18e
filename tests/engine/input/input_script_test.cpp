// The --input script: its lines, its mistakes, and the frames it gives the world.
#include "engine/input/input_script.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/headless/headless.h"
#include "tests/engine/core/actor_kind.h"

namespace ritmo {
namespace {

using testing::actor_log;
using testing::EventLog;
using testing::only;

// A key's enum value is also its bit position in keys_down.
bool down(const RawInput& r, Key k) { return r.keys_down[static_cast<std::size_t>(k)]; }

// Covers the accepted grammar in one script. Lines need not be in step order, key names ignore
// case (pressed as A, released as a), and a # starts a comment except after type, where it belongs
// to the text.
TEST(InputScript, GoodLinesBecomeFramesAndAPressHoldsUntilItsRelease) {
    std::vector<std::string> problems;
    InputScript s = InputScript::parse(
        "# a comment line\n"
        "\n"
        "2 press 0 10 20\n"
        "3 hold 0 15 25   # moved while held\n"
        "5 release 0 16 26\n"
        "2 press 7:2 1.5 -3\n"
        "4 key_press A\n"
        "6 key_release a\n"
        "4 type h\xC3\xA9llo # kept: text may hold a hash\r\n"
        "  8 key_press esc\n",
        "moves.txt", problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(s.last_step(), 8u);

    // x0 is compared just where moved0 is set. In the other rows it merely repeats the last
    // position.
    struct Expect { bool left0, right7, a; double x0; bool moved0; const char* typed; };
    const Expect steps[] = {
        {false, false, false, 0, false, ""},          // 1
        {true, true, false, 10, true, ""},            // 2
        {true, true, false, 15, true, ""},            // 3
        {true, true, true, 15, false, "h\xC3\xA9llo # kept: text may hold a hash"},   // 4
        {false, true, true, 16, true, ""},            // 5
        {false, true, false, 16, false, ""},          // 6
        {false, true, false, 16, false, ""},          // 7
    };
    // Steps count from 1, so step n is checked against row n - 1. Buttons and keys carry over from
    // step to step until released, while typed text and positions last for one step.
    for (std::uint64_t step = 1; step <= 7; ++step) {
        const Expect& e = steps[step - 1];
        const RawInput& r = s.input_for(step);
        EXPECT_EQ(r.buttons_down[0][0], e.left0) << "step " << step;
        // Buttons count from 1 in a script and from 0 in the frame, so 7:2 lands in [7][1].
        // Without a number the first button is meant.
        EXPECT_EQ(r.buttons_down[7][1], e.right7) << "step " << step;
        EXPECT_FALSE(r.buttons_down[7][0]) << "step " << step;
        EXPECT_EQ(down(r, Key::a), e.a) << "step " << step;
        // Step 4 has no pointer line, so it reports no position although the button is still down.
        EXPECT_EQ(r.has_position[0], e.moved0) << "step " << step;
        if (e.moved0) {
            EXPECT_EQ(r.x[0], e.x0) << "step " << step;
            // Script positions are in room coordinates, and the flag tells the reader of the frame
            // so.
            EXPECT_TRUE(r.position_in_room[0]);
        }
        EXPECT_EQ(r.typed, e.typed) << "step " << step;
        // The key is listed on the step that presses it. In step 5 it is still down but not in the
        // list.
        EXPECT_EQ(r.pressed_order.size(), step == 4 ? 1u : 0u) << "step " << step;
    }
    EXPECT_TRUE(down(s.input_for(8), Key::escape));
}

TEST(InputScript, BadLinesAreReportedWithFileAndLineAndSkipped) {
    // Pairs of a bad line and its message without the file and line prefix, which the loop below
    // adds.
    const char* lines[][2] = {
        {"x press 0 1 2", "'x' is not a step number"},
        {"-1 type hi", "'-1' is not a step number"},
        {"5", "needs a step and an event"},
        {"5 jump 0 1 2", "unknown event 'jump'"},
        {"5 press 10 1 2", "pointer must be 0 to 9"},
        {"5 press -1 1 2", "pointer must be 0 to 9"},
        {"5 press 0:3 1 2", "bad button in '0:3'"},
        {"5 press 0:x 1 2", "bad button in '0:x'"},
        {"5 press 0 1", "press needs a pointer and a position"},
        {"5 hold 0 1 2 3", "hold needs a pointer and a position"},
        {"5 release 0 a 2", "bad position"},
        {"5 press 0 nan 2", "bad position"},
        {"5 press 0 1 inf", "bad position"},
        {"5 key_press", "key_press needs one key"},
        {"5 key_release a b", "key_release needs one key"},
        {"5 key_press banana", "unknown key 'banana'"},
    };
    std::string text = "1 key_press a\n";
    std::vector<std::string> expected;
    int line = 1;
    for (const auto& [bad, message] : lines) {
        text += std::string(bad) + "\n";
        expected.push_back("bad.txt:" + std::to_string(++line) + ": " + message);
    }
    text += "9 key_release a\n";
    std::vector<std::string> problems;
    InputScript s = InputScript::parse(text, "bad.txt", problems);
    // Compares whole lists, so a bad line must give exactly one problem and they must come in the
    // order of the text.
    EXPECT_EQ(problems, expected);
    // The good lines around them still count; nothing of the bad ones does.
    EXPECT_TRUE(down(s.input_for(1), Key::a));
    // The key pressed at step 1 has to stay down through all the bad lines. Most of those name
    // step 5, so a half-read one would show up there as a button or text.
    for (std::uint64_t step = 2; step <= 8; ++step) {
        const RawInput& r = s.input_for(step);
        EXPECT_TRUE(down(r, Key::a)) << step;
        EXPECT_FALSE(r.buttons_down[0][0]) << step;
        EXPECT_TRUE(r.typed.empty()) << step;
    }
    // The release after the bad lines still works, so parsing went on to the end.
    EXPECT_FALSE(down(s.input_for(9), Key::a));
}

// A script read from a stream, a line at a time, is the script its whole text gives,
// CRLF line ends and a last line without its break included.
TEST(InputScript, ReadALineAtATimeItIsTheSameScript) {
    const std::string text = "1 key_press a\r\n3 press 0 10 20\n# note\n4 release 0 10 20\r\n5 bad\n6 type hi there";
    std::vector<std::string> whole_problems, line_problems;
    InputScript whole = InputScript::parse(text, "s.txt", whole_problems);
    std::istringstream in(text);
    InputScript lines = InputScript::read(in, "s.txt", line_problems);
    EXPECT_EQ(line_problems, whole_problems);
    // Two empty lists would be equal as well. The one bad line makes sure that problems are really
    // compared.
    ASSERT_EQ(line_problems.size(), 1u);
    EXPECT_EQ(lines.last_step(), whole.last_step());
    for (std::uint64_t step = 1; step <= 6; ++step) {
        const RawInput& a = whole.input_for(step);
        const RawInput& b = lines.input_for(step);
        EXPECT_EQ(a.keys_down, b.keys_down) << step;
        EXPECT_EQ(a.buttons_down[0][0], b.buttons_down[0][0]) << step;
        EXPECT_EQ(a.typed, b.typed) << step;
    }
}

// A script's bytes reach the terminal only escaped.
TEST(InputScript, ControlCharactersInAProblemAreEscaped) {
    std::vector<std::string> problems;
    // Both the file name and the key carry control bytes, since either can end up in a message.
    InputScript::parse("5 key_press \x1b[2J\x07\n", "\x1b]0;t.txt", problems);
    ASSERT_EQ(problems.size(), 1u);
    // The doubled backslashes stand for plain text: the single byte 0x1B becomes the four
    // characters \x1B. Printable characters around it stay as they are.
    EXPECT_EQ(problems[0], "\\x1B]0;t.txt:1: unknown key '\\x1B[2J\\x07'");
}

TEST(InputScript, TheHeadlessBackendFeedsEachStepItsOwnLine) {
    testing::ActorWorld aw;
    aw.ew.room("R");
    // The room has to be defined before the world can start in it. The actor comes afterwards, so
    // that there is an instance to log the key events.
    World& w = aw.ew.start("R");
    aw.actor();
    HeadlessBackend backend(w);
    std::vector<std::string> problems;
    backend.set_script(InputScript::parse("3 key_press space\n5 key_release space\n", "keys.txt", problems));
    std::vector<std::uint64_t> pressed_at, released_at;
    for (int i = 0; i < 6; ++i) {
        // The log is shared by the whole test program, so it is emptied before the step to keep
        // what is found tied to that step.
        actor_log.clear();
        backend.step();
        // Read after the step, the count is already that step's own number: the first pass gives
        // 1, matching how scripts number their steps.
        if (!only(actor_log, {"key_pressed"}).empty()) pressed_at.push_back(w.step_count());
        if (!only(actor_log, {"key_released"}).empty()) released_at.push_back(w.step_count());
    }
    // A single entry also shows that holding the key through step 4 does not press it again.
    EXPECT_EQ(pressed_at, (std::vector<std::uint64_t>{3}));
    EXPECT_EQ(released_at, (std::vector<std::uint64_t>{5}));
}

}  // namespace
}  // namespace ritmo
