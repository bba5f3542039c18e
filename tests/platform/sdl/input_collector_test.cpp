#include "platform/sdl/input_collector.h"

#include <gtest/gtest.h>

namespace ritmo {
namespace {

bool down(const RawInput& raw, Key k) { return raw.keys_down[static_cast<std::size_t>(k)]; }

TEST(InputCollector, ATapBetweenTwoStepsIsDownForOneStep) {
    InputCollector in;
    in.key(Key::space, true);
    in.key(Key::space, false);
    in.mouse_button(0, true);
    in.mouse_button(0, false);
    RawInput first = in.take_frame();
    EXPECT_TRUE(down(first, Key::space));
    EXPECT_TRUE(first.buttons_down[0][0]);
    RawInput second = in.take_frame();
    EXPECT_FALSE(down(second, Key::space));
    EXPECT_FALSE(second.buttons_down[0][0]);
}

TEST(InputCollector, HeldKeysStayDownAndPressesComeInOrderWithTheTypedText) {
    InputCollector in;
    in.key(Key::up, true);
    in.key(Key::a, true);
    in.key(Key::up, true);   // a repeat of a key already down is no new press
    in.text("añ");
    const RawInput first = in.take_frame();
    EXPECT_TRUE(down(first, Key::up) && down(first, Key::a));
    EXPECT_EQ(first.pressed_order, (std::vector<Key>{Key::up, Key::a}));
    EXPECT_EQ(first.typed, "añ");
    const RawInput second = in.take_frame();
    EXPECT_TRUE(down(second, Key::up));
    EXPECT_TRUE(second.pressed_order.empty());
    EXPECT_TRUE(second.typed.empty());
    in.key(Key::none, true);
    EXPECT_TRUE(in.take_frame().pressed_order.empty()) << "keys the game has no name for are dropped";
}

TEST(InputCollector, TheMouseIsDevice0InRawWindowPixels) {
    InputCollector in;
    in.mouse_position(120, 80);
    in.mouse_button(1, true);
    const RawInput raw = in.take_frame();
    EXPECT_TRUE(raw.has_position[0]);
    EXPECT_FALSE(raw.position_in_room[0]);
    EXPECT_DOUBLE_EQ(raw.x[0], 120);
    EXPECT_DOUBLE_EQ(raw.y[0], 80);
    EXPECT_FALSE(raw.buttons_down[0][0]);
    EXPECT_TRUE(raw.buttons_down[0][1]);
    for (int d = 1; d < pointer_devices; ++d) EXPECT_FALSE(raw.has_position[static_cast<std::size_t>(d)]);
}

TEST(InputCollector, FingersTakeTheLowestFreeDevices) {
    InputCollector in;
    in.finger_down(501, 10, 10);
    in.finger_down(502, 20, 20);
    in.finger_down(503, 30, 30);
    EXPECT_EQ(in.finger_device(501), 0);
    EXPECT_EQ(in.finger_device(502), 1);
    EXPECT_EQ(in.finger_device(503), 2);
    in.take_frame();
    in.finger_up(501);
    in.finger_down(504, 40, 40);
    EXPECT_EQ(in.finger_device(504), 0) << "the first finger's device is free again";
    in.finger_move(502, 25, 26);
    const RawInput raw = in.take_frame();
    EXPECT_TRUE(raw.buttons_down[0][0] && raw.buttons_down[1][0] && raw.buttons_down[2][0]);
    EXPECT_DOUBLE_EQ(raw.x[1], 25);
    EXPECT_DOUBLE_EQ(raw.y[1], 26);
    EXPECT_DOUBLE_EQ(raw.x[0], 40);
}

TEST(InputCollector, AnEleventhFingerIsIgnored) {
    InputCollector in;
    for (int f = 0; f < pointer_devices; ++f) in.finger_down(f, f, f);
    in.finger_down(99, 5, 5);
    EXPECT_EQ(in.finger_device(99), -1);
    in.finger_up(99);   // and letting it go changes nothing
    const RawInput raw = in.take_frame();
    for (int d = 0; d < pointer_devices; ++d) EXPECT_TRUE(raw.buttons_down[static_cast<std::size_t>(d)][0]) << d;
}

TEST(InputCollector, AFingerOnDevice0GivesItsPositionOverTheMouse) {
    InputCollector in;
    in.mouse_position(300, 300);
    in.finger_down(1, 50, 60);
    RawInput raw = in.take_frame();
    EXPECT_DOUBLE_EQ(raw.x[0], 50);
    EXPECT_TRUE(raw.buttons_down[0][0]);
    in.finger_up(1);
    in.take_frame();
    in.mouse_position(310, 300);
    raw = in.take_frame();
    EXPECT_DOUBLE_EQ(raw.x[0], 310) << "with no finger down the mouse has device 0 back";
    EXPECT_FALSE(raw.buttons_down[0][0]);
}

TEST(InputCollector, LosingFocusLetsEverythingGo) {
    InputCollector in;
    in.key(Key::right, true);
    in.mouse_button(0, true);
    in.finger_down(3, 1, 1);
    in.take_frame();
    in.release_all();
    const RawInput raw = in.take_frame();
    EXPECT_FALSE(down(raw, Key::right));
    EXPECT_FALSE(raw.buttons_down[0][0]);
    EXPECT_EQ(in.finger_device(3), -1);
}

}  // namespace
}  // namespace ritmo
