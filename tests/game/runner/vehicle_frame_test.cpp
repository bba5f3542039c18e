// What the five new bodies take from the frame every body shares, by their rows of its
// tables: the shape each gives a size, the frontal probes of auto-run, the hand-over to a
// teleport, and a switch from any body to any other leaving exactly one icon, its own.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/real.h"
#include "game/contacts/collision_parent.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/vehicle_icons.h"
#include "tests/game/play_room.h"

namespace ritmo {
namespace {

using testing::PlayRoom;

// One row per vehicle the tests loop over. The number is what a teleport entry must write to
// telep, and it also picks out the rows with their own rule: 1 is skipped there, 2 keeps its
// angle, 6 has the reduced form.
struct Vehicle {
    const char* name;
    int body, icon, number;
};
// The rows are not in number order, the wave (5) being last, so look a vehicle up by its number
// and not by its index.
const Vehicle vehicles[] = {
    {"cube", k::O_PLAYER_01, k::O_CUBE_PRIMARIO, 1},  {"ship", k::O_PLAYER_02, k::O_NAVE_PRIMARIO, 2},
    {"UFO", k::O_PLAYER_03, k::O_UFO_PRIMARIO, 3},    {"ball", k::O_PLAYER_04, k::O_GRAVITY_PRIMARIO, 4},
    {"swing", k::O_PLAYER_06, k::O_SWING_PRIMARIO, 6}, {"robot", k::O_PLAYER_07, k::O_ROBOT_PRIMARIO, 7},
    {"wave", k::O_PLAYER_05, k::O_WAVE_PRIMARIO, 5},
};

// The spider's icon is counted too, though the spider has no row above, so a stray one would still
// spoil the count.
constexpr int icon_kinds[] = {k::O_CUBE_PRIMARIO,  k::O_NAVE_PRIMARIO, k::O_UFO_PRIMARIO,  k::O_GRAVITY_PRIMARIO,
                              k::O_WAVE_PRIMARIO,  k::O_SWING_PRIMARIO, k::O_ROBOT_PRIMARIO, k::O_ARANA_PRIMARIO};

// Adds up the icons of every kind in the list. A total of 1 together with a count of 1 for the
// expected kind proves that no icon of an earlier body is left.
int icons(const World& w) {
    int n = 0;
    for (int kind : icon_kinds) n += w.count(kind);
    return n;
}

// The cast is unchecked, so the instance must be one of the player bodies that derive from
// O_CONTROL_PLAYERS_ALV_XD.
double size_of(const Instance& body) { return static_cast<const O_CONTROL_PLAYERS_ALV_XD&>(body).tamano; }

// Shape and icon part ways here: a UFO at size 0.25 must end with a shape of 0.22 while its icon
// is scaled 0.25, and a swing at 0.75 keeps 0.45 under an icon of 0.75.
TEST(VehicleFrame, EachBodysShapeAndIconBySize) {
    struct Case {
        int body, icon;
        double size, shape;
    };
    // The UFO takes the creation ladder at every end of step; the swing keeps its shape
    // of creation; the others take the size itself.
    const Case cases[] = {
        {k::O_PLAYER_02, k::O_NAVE_PRIMARIO, 0.25, 0.25},   {k::O_PLAYER_02, k::O_NAVE_PRIMARIO, 0.75, 0.75},
        {k::O_PLAYER_03, k::O_UFO_PRIMARIO, 0.25, 0.22},    {k::O_PLAYER_03, k::O_UFO_PRIMARIO, 0.5, 0.45},
        {k::O_PLAYER_03, k::O_UFO_PRIMARIO, 0.75, 0.7},     {k::O_PLAYER_04, k::O_GRAVITY_PRIMARIO, 0.25, 0.25},
        {k::O_PLAYER_04, k::O_GRAVITY_PRIMARIO, 0.75, 0.75}, {k::O_PLAYER_06, k::O_SWING_PRIMARIO, 0.25, 0.45},
        {k::O_PLAYER_06, k::O_SWING_PRIMARIO, 0.75, 0.45},  {k::O_PLAYER_07, k::O_ROBOT_PRIMARIO, 0.25, 0.25},
        {k::O_PLAYER_07, k::O_ROBOT_PRIMARIO, 0.75, 0.75},  {k::O_PLAYER_05, k::O_WAVE_PRIMARIO, 0.25, 0.25},
        {k::O_PLAYER_05, k::O_WAVE_PRIMARIO, 0.75, 0.75},
    };
    for (const Case& c : cases) {
        PlayRoom p;
        p.land();
        Instance& body = p.still_body(c.body, 200);
        p.s.step();
        // Each body starts at 0.5, so writing 0.25 or 0.75 below is a real change, made after its
        // creation has already chosen a shape.
        EXPECT_DOUBLE_EQ(size_of(body), 0.5);
        static_cast<O_CONTROL_PLAYERS_ALV_XD&>(body).tamano = c.size;
        p.s.step(2);
        EXPECT_DOUBLE_EQ(p.s.g().teni[0], c.size);
        EXPECT_DOUBLE_EQ(body.image_xscale, c.shape) << c.body << " at " << c.size;
        EXPECT_DOUBLE_EQ(body.image_yscale, c.shape) << c.body << " at " << c.size;
        const Instance* icon = p.s.first(c.icon);
        ASSERT_TRUE(icon) << c.body;
        EXPECT_DOUBLE_EQ(icon->image_xscale, c.size) << "the icon follows the size: " << c.body;
    }
}

// The step handlers are called by hand because a whole step would show only the unmirrored shape
// left at its end. Direction and gravity are set before the ship is made, since its creation
// already reads them.
TEST(VehicleFrame, AShipRunsMirroredInItsBeginStepAndUnmirroredAtItsEnd) {
    PlayRoom p;
    p.land();
    p.s.g().dimension[0] = 1;
    p.s.g().gravedad[0] = -1;
    Instance& ship = p.still_body(k::O_PLAYER_02, 250);
    EXPECT_DOUBLE_EQ(ship.image_xscale, -0.5) << "its creation takes the mirrored running ladder";
    EXPECT_DOUBLE_EQ(ship.image_yscale, -0.5);
    ship.on_begin_step();
    EXPECT_DOUBLE_EQ(ship.image_xscale, -0.5);
    EXPECT_DOUBLE_EQ(ship.image_yscale, -0.5);
    ship.on_end_step();
    EXPECT_DOUBLE_EQ(ship.image_xscale, 0.5);
    EXPECT_DOUBLE_EQ(ship.image_yscale, 0.5);
}

// A floor piece or block `gap` px beyond the body's front, on the side it runs to.
void put_ahead(PlayRoom& p, const Instance& body, int kind, double gap, double dimension) {
    // The bodies' shape is 100 px at scale 1 (the UFO's is a little smaller than the others').
    const double half = std::abs(static_cast<double>(body.image_xscale)) * 50;
    // x is the piece's left edge, so on the left its own 50 px come off as well. With the body at
    // 100, scale 0.5 and gap 9, the piece starts at 134 on the right, or at 16 on the left, where
    // its right edge is 66, 9 px short of the body's 75.
    const double x = dimension == 0 ? body.x + half + gap : body.x - half - gap - 50;
    // Taking 25 off centres a 50 px piece on the body's height; a floor piece sits 1 px lower than
    // a block.
    p.s.world().create_instance(kind, x, body.y - 25 + (kind == k::O_PISO_01 ? 1 : 0));
}

// Each row gets a fresh room and lets the body live one step with nothing ahead. The piece then
// appears and a single step decides, so a death can come only from that step.
TEST(VehicleFrame, TheFrontalProbes) {
    struct Case {
        int body, kind;
        double gap, play_mode, dimension, modo;
        bool dies;
        const char* what;
    };
    // The gaps tell the reaches apart: 5 px is inside both probes, while 9 px is beyond a reach of
    // 8 but inside one of 10. A changed reach should therefore flip a 9 px row.
    const Case cases[] = {
        {k::O_PLAYER_02, k::O_PISO_01, 5, 1, 0, 0, true, "ship: floor piece at 8, begin step"},
        {k::O_PLAYER_02, k::O_PISO_01, 5, 1, 0, 2, false, "ship: not in a dash"},
        {k::O_PLAYER_02, k::O_PISO_01, 9, 1, 0, 0, false, "ship: 9 px is beyond 8"},
        {k::O_PLAYER_02, k::OBJ_0_SOLID, 9, 1, 0, 0, true, "ship: block at 10"},
        {k::O_PLAYER_02, k::OBJ_0_SOLID, 9, 1, 1, 0, true, "ship: running left"},
        {k::O_PLAYER_02, k::OBJ_0_SOLID, 9, 2, 0, 0, false, "ship: free movement"},
        {k::O_PLAYER_03, k::O_PISO_01, 9, 1, 0, 0, true, "UFO: floor piece at 10"},
        {k::O_PLAYER_03, k::O_PISO_01, 9, 1, 1, 0, true, "UFO: running left"},
        {k::O_PLAYER_03, k::O_PISO_01, 9, 2, 0, 0, false, "UFO: free movement"},
        {k::O_PLAYER_03, k::OBJ_0_SOLID, 5, 1, 0, 0, false, "UFO: blocks only on landing"},
        {k::O_PLAYER_04, k::O_PISO_01, 9, 1, 0, 0, true, "ball: floor piece at 10"},
        {k::O_PLAYER_04, k::O_PISO_01, 9, 2, 1, 0, false, "ball: free movement"},
        {k::O_PLAYER_06, k::O_PISO_01, 5, 1, 0, 0, true, "swing: floor piece at 8"},
        {k::O_PLAYER_06, k::O_PISO_01, 9, 1, 0, 0, false, "swing: 9 px is beyond 8"},
        {k::O_PLAYER_06, k::O_PISO_01, 5, 1, 1, 0, true, "swing: running left"},
        {k::O_PLAYER_07, k::O_PISO_01, 5, 1, 0, 0, false, "robot: no probe in its steps"},
        {k::O_PLAYER_07, k::OBJ_0_SOLID, 5, 1, 0, 0, false, "robot: nor of blocks in the air"},
    };
    for (const Case& c : cases) {
        PlayRoom p;
        p.land();
        p.s.g().dimension[0] = c.dimension;
        Instance& body = p.still_body(c.body, 200);
        p.s.step();
        p.s.g().mododejuego = c.play_mode;
        p.s.g().modo[0] = c.modo;
        put_ahead(p, body, c.kind, c.gap, c.dimension);
        p.s.step();
        // Both signs are needed: the body gone and the death object present. A body that vanished
        // for another reason would pass the first check alone.
        EXPECT_EQ(p.body() == nullptr, c.dies) << c.what;
        EXPECT_EQ(p.s.world().exists(k::O_MUERTE_01), c.dies) << c.what;
    }
}

// No step runs between making the ship and the checks, so the death has to happen inside its
// creation. The floor piece must therefore exist first.
TEST(VehicleFrame, AShipMadeBeforeAFloorPieceDiesAtOnceInEitherPlayMode) {
    for (double play_mode : {1.0, 2.0}) {
        PlayRoom p;
        p.land();
        p.stop_runner();
        p.s.g().mododejuego = play_mode;
        const double x = p.runner()->x, y = 200;
        // 25 is half the ship's 100 px shape at scale 0.5, which leaves a gap of 9 px. That gap
        // spares a ship in the step probe of 8 above, but kills it here.
        p.s.world().create_instance(k::O_PISO_01, x + 25 + 9, y - 25 + 1);
        p.s.world().create_instance(k::O_PLAYER_02, x, y);
        EXPECT_FALSE(p.s.world().exists(k::O_PLAYER_02)) << play_mode;
        EXPECT_TRUE(p.s.world().exists(k::O_MUERTE_01)) << play_mode;
        EXPECT_FALSE(p.s.world().exists(k::O_NAVE_PRIMARIO)) << "its destruction took its icon";
    }
}

// The body must be gone with no death object, its carrier present, and its number in telep, at
// index 0 for entry A and 1 for entry B.
TEST(VehicleFrame, TeleportEntriesHandEachBodyToItsCarrier) {
    for (const Vehicle& v : vehicles) {
        if (v.number == 1) continue;   // the cube's is the frame's own test
        for (bool to_b : {false, true}) {
            PlayRoom p;
            p.land();
            p.s.g().particulitas[0] = 1;
            p.s.g().dash[0] = 0;
            p.s.g().pobre[0] = 0;
            Instance& body = p.still_body(v.body, 200);
            p.s.step();
            World& w = p.s.world();
            // Counted before the entry is made, so that the checks below measure only what the
            // teleport adds.
            const int bursts = w.count(k::O_DECO_ORBE_AMARILLA), rays = w.count(k::O_RAYITO_XD);
            w.create_instance(to_b ? k::OBJ_48_TELEPORT_B : k::OBJ_46_TELEPORT_A, body.x - 10, body.y - 25);
            // Reversed only now, just before the deciding step, so that a body which puts gravity
            // back to 1 as it ends can be told from one that leaves it at -1.
            p.s.g().gravedad[0] = -1;
            p.s.step();
            EXPECT_FALSE(p.body()) << v.name;
            EXPECT_FALSE(w.exists(k::O_MUERTE_01)) << v.name;
            EXPECT_TRUE(w.exists(to_b ? k::TELEPORT_SYSTEM_02 : k::TELEPORT_SYSTEM)) << v.name;
            EXPECT_DOUBLE_EQ(p.s.g().telep[to_b ? 1 : 0], v.number) << v.name;
            // The swing's reduced form: no burst, no ray; and its end puts gravity back.
            const bool full = v.number != 6;
            EXPECT_EQ(w.count(k::O_DECO_ORBE_AMARILLA), bursts + (full ? 1 : 0)) << v.name;
            EXPECT_GE(w.count(k::O_RAYITO_XD), rays + (full ? 1 : 0)) << v.name;
            EXPECT_DOUBLE_EQ(p.s.g().gravedad[0], full ? -1 : 1) << v.name;
        }
    }
}

// The vehicle portal of each body kind.
int portal_of(int body) {
    // The robot is the default, so a kind with no case here gets the robot's portal without any
    // error. A new row in the vehicles table needs its own case.
    switch (body) {
        case k::O_PLAYER_01: return k::OBJ_73_CUBE_PORTAL;
        case k::O_PLAYER_02: return k::OBJ_72_SHIP_PORTAL;
        case k::O_PLAYER_03: return k::OBJ_74_UFO_PORTAL;
        case k::O_PLAYER_04: return k::OBJ_76_BALL_PORTAL;
        case k::O_PLAYER_06: return k::OBJ_78_SWING_PORTAL;
        case k::O_PLAYER_05: return k::OBJ_77_WAVE_PORTAL;
        default: return k::OBJ_75_ROBOT_PORTAL;
    }
}

// Runs all 49 pairs, including a body meeting its own portal, which must also end with one body
// and one icon.
TEST(VehicleFrame, ASwitchFromAnyBodyToAnyLeavesOneIconItsOwn) {
    for (const Vehicle& from : vehicles) {
        for (const Vehicle& to : vehicles) {
            PlayRoom p;
            p.land();
            Instance& body = p.still_body(from.body, 200);
            p.s.step(2);
            World& w = p.s.world();
            ASSERT_EQ(icons(w), 1) << from.name;
            // The portal takes its place from the old body before the step. After that step the
            // switch may have destroyed the body, so its reference must not be used again.
            Instance* portal = w.create_instance(portal_of(to.body), body.x, body.y);
            p.s.step();
            // Gone before it can meet the new body again.
            portal->destroy();
            // Counting by the parent kind covers every vehicle, so 1 here and the new kind's
            // existence below together mean that the old body is gone.
            EXPECT_EQ(w.count(k::O_CONTROL_PLAYERS_ALV_XD), 1) << from.name << " to " << to.name;
            ASSERT_TRUE(w.exists(to.body)) << from.name << " to " << to.name;
            // The icons are counted one step later than the bodies, once the new body has had a
            // further step.
            p.s.step();
            EXPECT_EQ(icons(w), 1) << from.name << " to " << to.name;
            EXPECT_EQ(w.count(to.icon), 1) << from.name << " to " << to.name;
        }
    }
}

// The angle is read straight after the body is made, with no step between, so the zero comes from
// the creation and not from a later tilt. 33 only has to differ from zero.
TEST(VehicleFrame, OnlyTheShipKeepsTheAngleAtItsCreation) {
    for (const Vehicle& v : vehicles) {
        PlayRoom p;
        p.land();
        p.stop_runner();
        p.s.g().xang[0] = 33;
        p.become(v.body, p.runner()->x, 200);
        EXPECT_DOUBLE_EQ(p.s.g().xang[0], v.number == 2 ? 33 : 0) << v.name;
    }
}

}  // namespace
}  // namespace ritmo
