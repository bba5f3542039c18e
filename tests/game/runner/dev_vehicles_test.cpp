// The vehicles' development room as the command line plays it, through the start room:
// with no input the cube dies before the first portal; the committed inputs take the
// player through every vehicle in the order of the room's portals, the ship under
// reversed gravity and at the smallest size on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/real.h"
#include "game/game.h"
#include "game/state/assets.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "tests/support/replay_input.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::Scenario;

// Plays the vehicles' room with and without a script and compares the bodies that appear with the
// portals placed in it. Each test builds a Scenario, hands over a script if it has one, then calls
// enter, and looks at the portals only after that, when the play room is current. The
// vehicle_portals table serves them all: it gives the nearest portal, the places to check for
// solids and, through bodies_along, the order of bodies the replay must reproduce.
constexpr const char* room = "R_DEV_VEHICLES";

struct PortalKind {
    int portal, body;
};
// The order of the rows is free, since bodies_along sorts by x. A portal kind left out here would
// be missing from the expected order, and the replay would then show a body too many.
constexpr PortalKind vehicle_portals[] = {
    {k::OBJ_72_SHIP_PORTAL, k::O_PLAYER_02}, {k::OBJ_73_CUBE_PORTAL, k::O_PLAYER_01},
    {k::OBJ_74_UFO_PORTAL, k::O_PLAYER_03},  {k::OBJ_75_ROBOT_PORTAL, k::O_PLAYER_07},
    {k::OBJ_76_BALL_PORTAL, k::O_PLAYER_04}, {k::OBJ_78_SWING_PORTAL, k::O_PLAYER_06},
};

// The bodies the room's vehicle portals make, in their order along x, a kind that
// follows itself counted once; the cube first.
std::vector<int> bodies_along(const World& w) {
    // x comes first in the pair so that the plain sort orders by position.
    std::vector<std::pair<double, int>> portals;
    for (const PortalKind& p : vehicle_portals)
        for (const Instance* i : w.all_of(p.portal)) portals.push_back({i->x, p.body});
    std::sort(portals.begin(), portals.end());
    std::vector<int> order{k::O_PLAYER_01};
    // Only the last entry is compared: ship, ship, cube along x gives cube, ship, cube, so a later
    // return to an earlier body is kept.
    for (const auto& [x, body] : portals)
        if (order.back() != body) order.push_back(body);
    return order;
}

void enter(Scenario& s) {
    s.start(first_game_room());
    // Both conditions are needed because the start room comes first; the limit of 100 steps turns
    // a room that never arrives into a failure.
    ASSERT_TRUE(s.step_until([&] { return s.room() == room && s.first(k::O_PLAYER_01); }, 100));
}

TEST(DevVehicles, WithNoInputTheCubeDiesBeforeTheFirstPortal) {
    for (int fps : {60, 30}) {
        Scenario s(1, fps, room);
        enter(s);
        double first_portal = 1e9;
        for (const PortalKind& p : vehicle_portals)
            for (const Instance* i : s.world().all_of(p.portal)) first_portal = std::min(first_portal, static_cast<double>(i->x));
        ASSERT_TRUE(s.step_until([&] { return s.world().exists(k::O_MUERTE_01); }, 400)) << fps;
        EXPECT_LT(s.first(k::O_MUERTE_01)->x, first_portal - 100) << fps;
        EXPECT_FALSE(s.world().exists(k::O_PLAYER_02)) << fps;
    }
}

TEST(DevVehicles, EveryVehiclePortalLiesClearOfTheSolids) {
    Scenario s(1, 60, room);
    enter(s);
    const World& w = s.world();
    int portals = 0;
    for (const PortalKind& p : vehicle_portals) {
        for (const Instance* i : w.all_of(p.portal)) {
            ++portals;
            const Box b = w.shape_of(*i).bounds;
            EXPECT_FALSE(w.collision_rectangle(b.left - 50, b.top - 50, b.right + 50, b.bottom + 50, k::OBJ_0_SOLID, i))
                << "the portal at " << i->x;
        }
    }
    // The fixed count keeps the loop from passing by finding no portals.
    EXPECT_EQ(portals, 8);
}

TEST(DevVehicles, TheInputsTakeThePlayerThroughEveryVehicle) {
    for (auto [file, fps] : {std::pair{"R_DEV_VEHICLES.txt", 60}, {"R_DEV_VEHICLES-30.txt", 30}}) {
        const std::string script = testing::read_replay(file).script;
        const std::size_t at = script.rfind("# steps ");
        ASSERT_NE(at, std::string::npos) << file;
        // The marker is 8 characters long, so at + 8 is the first digit: "# steps 1200" gives
        // 1200.
        const int steps = std::stoi(script.substr(at + 8));
        Scenario s(1, fps, room);
        s.script(script);
        enter(s);
        const std::vector<int> expected = bodies_along(s.world());
        // Eight portals add six entries to the starting cube, so two of them make the body already
        // in play.
        ASSERT_EQ(expected.size(), 7u) << "the cube, the five vehicles and the cube again";
        std::vector<int> seen;
        bool reversed_ship = false, small_ship = false;
        while (s.world().step_count() < static_cast<std::uint64_t>(steps)) {
            // Sampling every ten steps is enough for a death, which stays far longer, but a body
            // must last ten steps to be sure of a place in seen.
            s.step(10);
            ASSERT_FALSE(s.world().exists(k::O_MUERTE_01)) << file << ": a death by step " << s.world().step_count();
            const Instance* body = s.world().first(k::O_CONTROL_PLAYERS_ALV_XD);
            if (!body) continue;
            if (seen.empty() || seen.back() != body->kind()) seen.push_back(body->kind());
            if (body->kind() == k::O_PLAYER_02) {
                // Both flags stay set once true and are read for the ship alone; the two states
                // need not coincide.
                reversed_ship = reversed_ship || real_eq(s.g().gravedad[0], -1);
                small_ship = small_ship || real_eq(s.g().teni[0], 0.25);
            }
        }
        EXPECT_EQ(seen, expected) << file;
        EXPECT_TRUE(reversed_ship) << file << ": the ship flies under reversed gravity";
        EXPECT_TRUE(small_ship) << file << ": and at size 0.25";
        EXPECT_TRUE(s.world().exists(k::O_GG)) << file << ": the level end was reached";
        EXPECT_DOUBLE_EQ(s.g().anuncio[0], 0) << file;
    }
}

}  // namespace
}  // namespace ritmo
