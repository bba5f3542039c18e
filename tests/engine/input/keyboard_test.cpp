// The keyboard side of the input frame: held, pressed and released from two frames,
// injected keys, and the last-key and last-character record.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "tests/engine/core/actor_kind.h"

namespace ritmo {
namespace {

using testing::Actor;
using testing::actor_log;
using testing::EventLog;
using testing::only;

// Builds a frame in which these keys are down and nothing else is set. It records no press, so
// Input has to work out presses and releases by comparing frames.
RawInput keys(std::initializer_list<Key> down) {
    RawInput raw;
    for (Key k : down) raw.keys_down.set(static_cast<std::size_t>(k));
    return raw;
}

TEST(Keyboard, PressedAndReleasedComeFromThisFrameAndTheLast) {
    // down is what the keyboard reports. The other three are the answers expected for that frame.
    struct Frame { bool down; bool held, pressed, released; };
    const Frame frames[] = {
        {false, false, false, false}, {true, true, true, false}, {true, true, false, false},
        {false, false, false, true},  {false, false, false, false}, {true, true, true, false},
        {false, false, false, true},
    };
    Input in;
    int n = 0;
    for (const Frame& f : frames) {
        // Space stays down throughout, so changes to one key are seen not to disturb another.
        in.begin_frame(f.down ? keys({Key::a, Key::space}) : keys({Key::space}));
        EXPECT_EQ(in.key_held(Key::a), f.held) << "frame " << n;
        EXPECT_EQ(in.key_pressed(Key::a), f.pressed) << "frame " << n;
        EXPECT_EQ(in.key_released(Key::a), f.released) << "frame " << n;
        EXPECT_TRUE(in.key_held(Key::space));
        // Nothing was down before the first frame, so space counts as pressed there and merely
        // held afterwards.
        EXPECT_EQ(in.key_pressed(Key::space), n == 0);
        ++n;
    }
    in.begin_frame(keys({}));
    EXPECT_FALSE(in.any_key_held());
}

TEST(Keyboard, AnInjectedPressHoldsUntilAnInjectedRelease) {
    Input in;
    in.inject_press(Key::enter);
    EXPECT_FALSE(in.key_held(Key::enter)) << "it acts at the next frame";
    in.begin_frame(keys({}));
    EXPECT_TRUE(in.key_pressed(Key::enter));
    // An injected press is recorded as the last key too, although the frame itself lists none.
    EXPECT_EQ(in.last_key, Key::enter);
    // The keyboard reports nothing down, yet the key stays held: an injected press outlives its
    // frame and needs its own release.
    in.begin_frame(keys({}));
    EXPECT_TRUE(in.key_held(Key::enter));
    EXPECT_FALSE(in.key_pressed(Key::enter));
    in.inject_release(Key::enter);
    in.begin_frame(keys({}));
    EXPECT_TRUE(in.key_released(Key::enter));
    in.begin_frame(keys({}));
    EXPECT_FALSE(in.key_held(Key::enter));
    EXPECT_FALSE(in.key_released(Key::enter));
}

TEST(Keyboard, AnInjectedReleaseHoldsTheKeyUpUntilItIsReallyLetGo) {
    Input in;
    in.begin_frame(keys({Key::a}));
    // Queued while the key is physically down, so from the next frame on the keyboard and the game
    // disagree about it.
    in.inject_release(Key::a);
    struct Frame { bool down; bool held, pressed, released; };
    // The release is reported once, in frame 0. Frames 1 and 2 still report the key down, but it
    // is ignored. Frame 3 sees it up, which ends the ignoring without a second release, so frame 4
    // counts as a new press.
    const Frame frames[] = {
        {true, false, false, true},     // let go as if by the player
        {true, false, false, false},    // still held on the keyboard: still up
        {true, false, false, false},
        {false, false, false, false},   // really let go
        {true, true, true, false},      // the next press is a press
        {true, true, false, false},
    };
    int n = 0;
    for (const Frame& f : frames) {
        in.begin_frame(f.down ? keys({Key::a}) : keys({}));
        EXPECT_EQ(in.key_held(Key::a), f.held) << "frame " << n;
        EXPECT_EQ(in.key_pressed(Key::a), f.pressed) << "frame " << n;
        EXPECT_EQ(in.key_released(Key::a), f.released) << "frame " << n;
        ++n;
    }

    // An injected press puts the key down again at once, held on the keyboard or not.
    in.inject_release(Key::a);
    in.begin_frame(keys({Key::a}));
    // The release above has put the key up while the keyboard still holds it. Without this press
    // it would stay up until really let go.
    in.inject_press(Key::a);
    in.begin_frame(keys({Key::a}));
    EXPECT_TRUE(in.key_pressed(Key::a));
}

TEST(Keyboard, TheLastKeyAndCharacterAreRecordedUntilCleared) {
    Input in;
    RawInput raw = keys({Key::a, Key::c});
    // The set of keys down has no order, so the order of presses is given separately. The last one
    // listed, c, becomes last_key.
    raw.pressed_order = {Key::a, Key::c};
    raw.typed = "ac";
    in.begin_frame(raw);
    EXPECT_EQ(in.last_key, Key::c);
    EXPECT_EQ(in.last_char, "c");
    EXPECT_EQ(in.keyboard_string, "ac");

    struct Case { const char* typed; const char* last; };
    // Text is UTF-8, where these characters take from one to four bytes. last_char must be the
    // whole last character, as its last byte alone would be broken text.
    for (auto [typed, last] : {Case{"añ", "ñ"}, {"x€", "€"}, {"🎵", "🎵"}, {"é1", "1"}}) {
        RawInput t;
        t.typed = typed;
        in.begin_frame(t);
        EXPECT_EQ(in.last_char, last) << typed;
    }
    // Typed text is appended from frame to frame, while last_char is replaced.
    EXPECT_EQ(in.keyboard_string, "acañx€🎵é1");
    EXPECT_EQ(in.last_key, Key::c) << "typing alone presses no key";

    // A text field reads and clears the record; frames with nothing new leave it clear.
    in.last_key = Key::none;
    in.last_char.clear();
    in.keyboard_string.clear();
    in.begin_frame(keys({Key::c}));   // still held, not pressed again
    EXPECT_EQ(in.last_key, Key::none);
    EXPECT_EQ(in.last_char, "");
    EXPECT_EQ(in.keyboard_string, "");
}

TEST(Keyboard, TheWorldDispatchesHeldPressedAndReleasedToEveryInstance) {
    testing::ActorWorld aw;
    aw.ew.room("R");
    World& w = aw.ew.start("R");
    // Two instances, logged as 1 and 2, show that an event reaches both and that the first handles
    // all its keys before the second.
    aw.actor();
    aw.actor();
    const RawInput frames[] = {keys({Key::up}), keys({Key::up, Key::z}), keys({Key::z}), keys({})};
    // Within an instance events are grouped by key, with held before pressed. z comes before up
    // although up went down first, so the order does not follow the presses.
    const std::vector<EventLog> expected = {
        {"1:key_held up", "1:key_pressed up", "2:key_held up", "2:key_pressed up"},
        {"1:key_held z", "1:key_pressed z", "1:key_held up", "2:key_held z", "2:key_pressed z", "2:key_held up"},
        {"1:key_held z", "1:key_released up", "2:key_held z", "2:key_released up"},
        {"1:key_released z", "2:key_released z"},
    };
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        actor_log.clear();
        // The frame has to be set before the step that is to use it.
        w.set_input(frames[i]);
        w.step();
        EXPECT_EQ(only(actor_log, {"key_held", "key_pressed", "key_released"}), expected[i]) << "step " << i + 1;
    }
    // A key injected through the world's input acts at the next step.
    w.input().inject_press(Key::f1);
    actor_log.clear();
    // No new frame is set here and the last one had no keys down, so f1 can come from the
    // injection alone.
    w.step();
    EXPECT_EQ(only(actor_log, {"key_pressed"}), (EventLog{"1:key_pressed f1", "2:key_pressed f1"}));
}

}  // namespace
}  // namespace ritmo
