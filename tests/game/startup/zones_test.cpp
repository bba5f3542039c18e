// The jump zones and the A and D zones: their placement by layout and zoom, the lift,
// the flips and jumps they give the other vehicles, and the keys the A and D zones press.
#include <gtest/gtest.h>

#include "engine/base/real.h"
#include "game/startup/jump_zones.h"
#include "game/startup/touch_zones.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/touch_zones.h"
#include "tests/game/play_room.h"

namespace ritmo {
namespace {

using testing::PlayRoom;

TEST(JumpZones, PlatformerOffsetsByZoom) {
    struct Case { double zoom, offset; };
    for (auto [zoom, offset] : {Case{1, 250}, Case{2, 300}, Case{3, 175}, Case{4, 400}, Case{0, 250}})
        EXPECT_EQ(platformer_zone_offset(zoom), offset) << zoom;
    EXPECT_FALSE(platformer_zone_offset(5)) << "any other value leaves it where it is";
}

TEST(JumpZones, PlacedByLayoutWithEachRatesScales) {
    for (int fps : {60, 30}) {
        PlayRoom p("", fps);
        p.land();
        const int kind = fps == 60 ? k::O_CONTROL : k::O_CONTROLANDROID;
        ASSERT_TRUE(p.s.first(kind)) << "the runner made the zone of the rate";
        EXPECT_FALSE(p.s.first(fps == 60 ? k::O_CONTROLANDROID : k::O_CONTROL));
        const View& v = p.s.world().room().view;
        const Instance* zone = p.s.first(kind);
        EXPECT_DOUBLE_EQ(zone->x, v.x + 10) << "classic layout";
        EXPECT_DOUBLE_EQ(zone->image_xscale, 40);
        EXPECT_DOUBLE_EQ(zone->image_yscale, 15);
        EXPECT_DOUBLE_EQ(zone->image_alpha, 0);

        p.s.g().windows = 0;
        p.s.g().android = 1;
        p.s.step();
        const View& w = p.s.world().room().view;
        EXPECT_DOUBLE_EQ(zone->x, w.x + 250) << "platformer layout before any zoom trigger";
        EXPECT_DOUBLE_EQ(zone->y, w.y);
        EXPECT_DOUBLE_EQ(zone->image_xscale, fps == 60 ? 30 : 20);
        EXPECT_DOUBLE_EQ(zone->image_yscale, fps == 60 ? 20 : 10);
    }
}

TEST(JumpZones, ThePlatformerZoneLeavesTheLeftOfTheScreenFree) {
    PlayRoom p;
    p.land();
    p.s.g().windows = 0;
    p.s.g().android = 1;
    p.s.step();
    const View& v = p.s.world().room().view;
    const double y0 = p.cube()->vspeed;
    p.s.backend().script().add(p.s.world().step_count() + 1,
                               ScriptEvent{ScriptEvent::Type::press, 0, 0, v.x + 100, v.y + 250, Key::none, {}});
    p.s.step();
    EXPECT_DOUBLE_EQ(p.cube()->vspeed, y0) << "a touch left of the zone does not jump";
}

TEST(JumpZones, TheOtherVehiclesAtBothRates) {
    struct Case { int fps; double vehicle, gravity, play_mode; double ufo_speed, ship_pull, ship_direction, gravity_after; };
    // The UFO's speed is read after the step's motion, which adds the pull its own step
    // sets while it is free below (0.8 at 60, 3 at 30).
    const Case cases[] = {
        {60, 3, 1, 1, -11.2, 0, 0, 1},   {30, 3, 1, 1, -19, 0, 0, 1},      {60, 3, -1, 1, 11.2, 0, 0, -1},
        {60, 2, 1, 1, 0, 0.5, 90, 1},    {30, 2, -1, 1, 0, 1.51, 270, -1}, {60, 6, 1, 1, 0, 0, 0, -1},
        {60, 6, 1, 2, 0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        PlayRoom p("", c.fps);
        p.land();
        p.stop_runner();
        const double x = p.cube()->x;
        p.cube()->destroy();
        const int body = c.vehicle == 3 ? k::O_PLAYER_03 : c.vehicle == 2 ? k::O_PLAYER_02 : k::O_PLAYER_06;
        Instance& b = *p.s.world().create_instance(body, x, 100);
        p.s.g().playtes = c.vehicle;
        p.s.g().gravedad[0] = c.gravity;
        p.s.g().mododejuego = c.play_mode;
        p.press_next_step();
        p.s.step();
        if (c.vehicle == 3) {
            EXPECT_NEAR(b.vspeed, c.ufo_speed, 1e-9) << c.fps << ": in the air as on the floor";
        }
        if (c.vehicle == 2) {
            EXPECT_DOUBLE_EQ(b.gravity, c.ship_pull) << c.fps;
            EXPECT_DOUBLE_EQ(b.gravity_direction, c.ship_direction) << c.fps;
        }
        // In auto-run the swing turns gravity itself and the zone leaves it alone; in free
        // movement the zone turns it and the swing does not: either way once.
        EXPECT_DOUBLE_EQ(p.s.g().gravedad[0], c.gravity_after) << "play mode " << c.play_mode;
    }
}

TEST(TouchZones, PlacementByZoom) {
    struct Case { double zoom; TouchZonePlacement p; };
    const Case cases[] = {{1, {1, 1.4, 141, 1.3}}, {2, {1.2, 1.7, 170.4, 1.5}}, {3, {1.4, 1, 100.8, 0.8}},
                          {4, {1.6, 2.32, 230.4, 2.28}}};
    for (const Case& c : cases) {
        const auto p = touch_zone_placement(c.zoom);
        ASSERT_TRUE(p) << c.zoom;
        EXPECT_EQ(p->a_x, c.p.a_x);
        EXPECT_EQ(p->a_xscale, c.p.a_xscale);
        EXPECT_EQ(p->d_x, c.p.d_x);
        EXPECT_EQ(p->d_xscale, c.p.d_xscale);
        // Each A zone ends within 4 px of where its D zone begins (a 100 px picture).
        EXPECT_NEAR(c.p.a_x + 100 * c.p.a_xscale, c.p.d_x, 4) << c.zoom;
    }
    EXPECT_FALSE(touch_zone_placement(0)) << "no zoom trigger touched: they keep what they have";
}

TEST(TouchZones, PressesOverThemHoldTheWalkKeys) {
    PlayRoom p;
    p.land();
    p.s.g().zoom[0] = 1;
    World& w = p.s.world();
    w.create_instance(k::O_A, 0, 0);
    w.create_instance(k::O_D, 0, 0);
    p.s.step();
    const View& v = w.room().view;
    auto at = [&](ScriptEvent::Type t, int device, double dx) {
        p.s.backend().script().add(w.step_count() + 1, ScriptEvent{t, device, 0, v.x + dx, v.y + 200, Key::none, {}});
        // The zone injects in this step's begin step; the keyboard shows it from the next.
        p.s.step(2);
    };
    at(ScriptEvent::Type::press, 0, 50);   // over A
    EXPECT_TRUE(w.input().key_held(Key::a));
    at(ScriptEvent::Type::press, 1, 200);   // a second finger over D
    EXPECT_TRUE(w.input().key_held(Key::d));
    EXPECT_FALSE(w.input().key_held(Key::a)) << "the latest press decides";
    at(ScriptEvent::Type::release, 1, 200);
    EXPECT_FALSE(w.input().key_held(Key::d)) << "lifted over the zone that pressed it";
}

}  // namespace
}  // namespace ritmo
