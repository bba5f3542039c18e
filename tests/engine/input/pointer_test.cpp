// The pointer side of the input frame: instance and global events, both buttons, and the
// ten devices' positions through view 0.
#include <gtest/gtest.h>

#include "engine/draw/sprites.h"
#include "tests/engine/core/actor_kind.h"

namespace ritmo {
namespace {

using testing::Actor;
using testing::actor_log;
using testing::EventLog;
using testing::only;

RawInput pointer_at(int device, double x, double y, bool left, bool right = false) {
    RawInput raw;
    raw.buttons_down[device] = {left, right};
    raw.has_position[device] = raw.position_in_room[device] = true;
    raw.x[device] = x;
    raw.y[device] = y;
    return raw;
}

class Pointer : public ::testing::Test, public testing::ActorWorld {
protected:
    Pointer() {
        box = ew.sprites.add(SpriteInfo{"S_BOX", 32, 32, 0, 0, 1, full_mask(32, 32), 0});
        ew.room("R", 800, 600);
    }
    EventLog step_with(const RawInput& raw) {
        actor_log.clear();
        w().set_input(raw);
        w().step();
        return only(actor_log, {"pointer_held", "pointer_pressed", "pointer_released", "pointer_leave",
                                "global_held", "global_pressed", "global_released"});
    }
    int box = -1;
};

TEST_F(Pointer, InstanceAndGlobalEventsFollowTheButtonsAndThePlace) {
    ew.start("R");
    Actor* a = actor(100, 100);
    a->sprite_index = box;
    struct Frame { RawInput raw; EventLog events; };
    const Frame frames[] = {
        {pointer_at(0, 110, 110, true),
         {"1:pointer_held 1", "1:pointer_pressed 1", "1:global_held 1", "1:global_pressed 1"}},
        {pointer_at(0, 120, 100, true), {"1:pointer_held 1", "1:global_held 1"}},
        {pointer_at(0, 120, 100, false), {"1:pointer_released 1", "1:global_released 1"}},
        {pointer_at(0, 300, 300, false), {"1:pointer_leave"}},
        {pointer_at(0, 300, 300, false), {}},
        {pointer_at(0, 300, 300, true), {"1:global_held 1", "1:global_pressed 1"}},
        {pointer_at(0, 110, 110, true), {"1:pointer_held 1", "1:global_held 1"}},   // moved on while held
        {pointer_at(0, 300, 300, false), {"1:pointer_leave", "1:global_released 1"}},
        {pointer_at(0, 131, 131, false, true),
         {"1:pointer_held 2", "1:pointer_pressed 2", "1:global_held 2", "1:global_pressed 2"}},
        {pointer_at(0, 132, 120, false, false), {"1:pointer_leave", "1:global_released 2"}},   // right edge is outside
    };
    int n = 0;
    for (const Frame& f : frames) EXPECT_EQ(step_with(f.raw), f.events) << "frame " << n++;
}

// A control hidden by a scale of 0 on either axis (or -0) has no shape: the pointer over
// its place leaves it at once and reaches it again only when it is shown.
TEST_F(Pointer, AControlScaledToNothingIsLeftAndNotReached) {
    ew.start("R");
    Actor* a = actor(100, 100);
    a->sprite_index = box;
    struct Scale { double x, y; };
    for (auto [sx, sy] : {Scale{0, 1}, {1, 0}, {-0.0, 1}, {1, -0.0}, {0, 0}}) {
        a->image_xscale = a->image_yscale = 1;
        step_with(pointer_at(0, 110, 110, false));
        a->image_xscale = sx;
        a->image_yscale = sy;
        EXPECT_EQ(step_with(pointer_at(0, 110, 110, true)), (EventLog{"1:pointer_leave", "1:global_held 1", "1:global_pressed 1"}))
            << sx << " by " << sy;
        EXPECT_EQ(step_with(pointer_at(0, 110, 110, false)), EventLog{"1:global_released 1"}) << sx << " by " << sy;
        a->image_xscale = a->image_yscale = 1;
        EXPECT_EQ(step_with(pointer_at(0, 110, 110, true)),
                  (EventLog{"1:pointer_held 1", "1:pointer_pressed 1", "1:global_held 1", "1:global_pressed 1"}))
            << sx << " by " << sy;
        step_with(pointer_at(0, 110, 110, false));
    }
}

TEST_F(Pointer, OnlyDeviceZeroActsOnInstancesButEveryDeviceIsRead) {
    ew.start("R");
    Actor* a = actor(100, 100);
    a->sprite_index = box;
    for (int d = 1; d < pointer_devices; ++d) {
        EXPECT_EQ(step_with(pointer_at(d, 110, 110, true)), EventLog{}) << "device " << d;
        const PointerState& p = w().input().pointer(d);
        EXPECT_TRUE(p.pressed[0]) << d;
        EXPECT_TRUE(p.held[0]) << d;
        EXPECT_EQ(p.room_x, 110) << d;
        step_with(pointer_at(d, 110, 110, false));
        EXPECT_TRUE(w().input().pointer(d).released[0]) << d;
    }
}

TEST_F(Pointer, PositionsAreDerivedThroughViewZero) {
    // A 400x250 view at (100, 50) on an 800x500 screen layer in a 1600x1000 window:
    // the screen layer is twice the room, the window twice the screen layer.
    RoomDesc& r = ew.room("VIEWED", 2000, 2000);
    r.view = View{};
    r.view.x = 100;
    r.view.y = 50;
    r.view.width = 400;
    r.view.height = 250;
    r.screen_width = 800;
    r.screen_height = 500;
    ew.start("VIEWED");
    w().window_width = 1600;
    w().window_height = 1000;

    // The mirror is set in a draw begin, as the game's rule sets it, so every drawing has it.
    Actor* mirror_rule = actor();
    for (double mirror : {1.0, -1.0}) {
        mirror_rule->hooks["draw_begin"] = [mirror](Actor& a) { a.world().room().view.projection_xscale = mirror; };
        w().room().view.projection_xscale = mirror;   // as the last drawing left it
        for (int d = 0; d < pointer_devices; ++d) {
            const double rx = 150 + 10 * d, ry = 100 + 5 * d;
            double sx = (rx - 100) * 2, sy = (ry - 50) * 2;
            if (mirror < 0) sx = 800 - sx;
            step_with(pointer_at(d, rx, ry, false));
            const PointerState& p = w().input().pointer(d);
            EXPECT_DOUBLE_EQ(p.room_x, rx) << d << " mirror " << mirror;
            EXPECT_DOUBLE_EQ(p.screen_x, sx) << d << " mirror " << mirror;
            EXPECT_DOUBLE_EQ(p.screen_y, sy) << d << " mirror " << mirror;
            EXPECT_DOUBLE_EQ(p.raw_x, sx * 2) << d << " mirror " << mirror;
            EXPECT_DOUBLE_EQ(p.raw_y, sy * 2) << d << " mirror " << mirror;

            // The window's own form, raw pixels, comes back to the same room point.
            RawInput raw;
            raw.has_position[d] = true;
            raw.x[d] = sx * 2;
            raw.y[d] = sy * 2;
            step_with(raw);
            EXPECT_NEAR(p.room_x, rx, 1e-9) << d << " mirror " << mirror;
            EXPECT_NEAR(p.room_y, ry, 1e-9) << d << " mirror " << mirror;
            EXPECT_DOUBLE_EQ(p.screen_x, sx) << d << " mirror " << mirror;
        }
    }
}

// The mirror moves the projection's horizontal scale gradually between 1 and -1: the
// picture's width is scaled about the screen's centre, and a pointer's offset from the
// centre is divided by the same scale on the way back.
TEST_F(Pointer, TheMirrorScaleActsOnBothMappings) {
    // A 400x250 view at (100, 50) on an 800x500 screen layer: two screen pixels a room pixel.
    RoomDesc& r = ew.room("VIEWED", 2000, 2000);
    r.view = View{};
    r.view.x = 100;
    r.view.y = 50;
    r.view.width = 400;
    r.view.height = 250;
    r.screen_width = 800;
    r.screen_height = 500;
    ew.start("VIEWED");
    struct Case { double scale, rx, sx; };
    for (auto [scale, rx, sx] : {Case{1, 350, 500}, {0.4, 350, 440}, {-0.4, 350, 360}, {-1, 350, 300},
                                 {0.02, 350, 402}, {-0.02, 250, 402}}) {
        w().room().view.projection_xscale = scale;
        double gx, gy;
        w().room_to_screen(rx, 100, gx, gy);
        EXPECT_NEAR(gx, sx, 1e-9) << "scale " << scale;
        EXPECT_NEAR(gy, 100, 1e-9) << "scale " << scale << ": the height is left alone";
        w().screen_to_room(sx, 100, gx, gy);
        EXPECT_NEAR(gx, rx, 1e-9) << "scale " << scale;
        EXPECT_NEAR(gy, 100, 1e-9) << "scale " << scale;
    }
    // Near 0 the screen's edge would lie thousands of pixels off; it is held inside view 0.
    for (double scale : {0.02, -0.02, 0.4}) {
        w().room().view.projection_xscale = scale;
        double rx, ry;
        w().screen_to_room(800, 100, rx, ry);
        EXPECT_DOUBLE_EQ(rx, scale > 0 ? 500 : 100) << "scale " << scale;
        w().screen_to_room(0, 100, rx, ry);
        EXPECT_DOUBLE_EQ(rx, scale > 0 ? 100 : 500) << "scale " << scale;
    }
    // At 0 nothing is drawn, and everything maps to the centre.
    w().room().view.projection_xscale = 0;
    double x, y;
    w().room_to_screen(120, 100, x, y);
    EXPECT_DOUBLE_EQ(x, 400);
    w().screen_to_room(700, 100, x, y);
    EXPECT_DOUBLE_EQ(x, 300);
    EXPECT_DOUBLE_EQ(y, 100);

    // Through a step: a press near the screen's edge lands inside the view.
    w().room().view.projection_xscale = 0.02;
    w().window_width = 800;
    w().window_height = 500;
    RawInput raw;
    raw.has_position[0] = true;
    raw.x[0] = 790;
    raw.y[0] = 100;
    raw.buttons_down[0][0] = true;
    step_with(raw);
    const PointerState& p = w().input().pointer(0);
    EXPECT_TRUE(p.pressed[0]);
    EXPECT_GE(p.room_x, 100);
    EXPECT_LE(p.room_x, 500);
}

// The turn maps a point by the view's angle of the moment, whichever angles came before.
TEST_F(Pointer, ATurnedViewMapsByItsPresentAngle) {
    // A 400x250 view at (100, 50) on an 800x500 screen layer, its centre at (300, 175).
    RoomDesc& r = ew.room("TURNED", 2000, 2000);
    r.view = View{};
    r.view.x = 100;
    r.view.y = 50;
    r.view.width = 400;
    r.view.height = 250;
    r.screen_width = 800;
    r.screen_height = 500;
    ew.start("TURNED");
    // 50 room pixels right of the centre: 100 screen pixels from the screen's centre.
    struct Case { double angle, sx, sy; };
    for (auto [angle, sx, sy] : {Case{90, 400, 150}, {90, 400, 150}, {-90, 400, 350}, {180, 300, 250}, {90, 400, 150},
                                 {0, 500, 250}, {-90, 400, 350}}) {
        w().room().view.angle = angle;
        double gx, gy;
        w().room_to_screen(350, 175, gx, gy);
        EXPECT_NEAR(gx, sx, 1e-9) << "angle " << angle;
        EXPECT_NEAR(gy, sy, 1e-9) << "angle " << angle;
        w().screen_to_room(sx, sy, gx, gy);
        EXPECT_NEAR(gx, 350, 1e-9) << "angle " << angle;
        EXPECT_NEAR(gy, 175, 1e-9) << "angle " << angle;
    }
}

// A rule that wants the mirror sets the scale in its draw begin, for that drawing; before
// the next drawing's draw begin it is 1 again.
TEST_F(Pointer, TheMirrorScaleIsPutBackBeforeEachDrawing) {
    ew.start("R");
    Actor* a = actor(0, 0);
    w().room().view.projection_xscale = -1;
    w().step();
    EXPECT_EQ(w().room().view.projection_xscale, 1);
    double seen_in_step = 0;
    a->hooks["step"] = [&seen_in_step](Actor& self) { seen_in_step = self.world().room().view.projection_xscale; };
    a->hooks["draw_begin"] = [](Actor& self) { self.world().room().view.projection_xscale = 0.4; };
    w().step();
    EXPECT_EQ(seen_in_step, 1);
    EXPECT_EQ(w().room().view.projection_xscale, 0.4) << "the drawing is made with it";
    a->hooks["draw_begin"] = nullptr;
    w().step();
    EXPECT_EQ(seen_in_step, 0.4) << "the step after sees the view of the last drawing";
    EXPECT_EQ(w().room().view.projection_xscale, 1);
}

TEST_F(Pointer, APointerStaysOnItsScreenSpotWhileTheViewMoves) {
    RoomDesc& r = ew.room("WIDE", 2000, 600);
    r.view.width = 800;
    r.view.height = 600;
    r.screen_width = 800;
    r.screen_height = 600;
    ew.start("WIDE");
    w().set_input(pointer_at(0, 300, 200, true));
    w().step();
    EXPECT_EQ(w().input().pointer(0).room_x, 300);
    // The backend says nothing new: the finger has not moved on the glass.
    for (int s = 1; s <= 3; ++s) {
        w().room().view.x += 10;
        w().step();
        const PointerState& p = w().input().pointer(0);
        EXPECT_DOUBLE_EQ(p.screen_x, 300) << s;
        EXPECT_DOUBLE_EQ(p.room_x, 300 + 10 * s) << s;
        EXPECT_TRUE(p.held[0]) << s;
        EXPECT_FALSE(p.pressed[0]) << s;
    }
}

}  // namespace
}  // namespace ritmo
