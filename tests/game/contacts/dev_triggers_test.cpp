// The development rooms of the teleports, the view triggers and the colour triggers as
// the command line plays them, through the start room, with their committed input files
// at both rates: the cube reaches the level end alive, and the run stands as each room
// promises at the step its file names. And what every room file must hold for its
// teleports and its free view to work.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/real.h"
#include "engine/core/room.h"
#include "game/contacts/element_objects.h"
#include "game/contacts/o_act.h"
#include "game/game.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/element_objects.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "tests/game/body_rows.h"
#include "tests/support/level_run.h"
#include "tests/support/replay_input.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::Scenario;

using Replay = testing::ReplayInput;
using testing::read_replay;

using Promise = std::function<void(Scenario& s)>;
using Watch = std::function<void(Scenario& s)>;

// Plays one room twice, with the 60 and then the 30 steps per second recording: R_DEV_VIEW reads
// R_DEV_VIEW.txt, then R_DEV_VIEW-30.txt. The watch goes into the run and gathers what happened on
// the way; the promise is called once per rate, after the level end is reached. Both lambdas
// usually share variables of the calling test, which outlive the first run, so they have to be
// cleared between the rates.
void play(const std::string& room, const Promise& promise, const Watch& watch = {}) {
    for (auto [suffix, fps] : {std::pair{".txt", 60}, {"-30.txt", 30}}) {
        const std::string file = room + suffix;
        SCOPED_TRACE(file);
        const Replay r = read_replay(file);
        ASSERT_GT(r.steps, 20);
        Scenario s(1, fps, room);
        // A run that does not reach the level end stops the whole function, so the promise is not
        // judged on a half-played room and the other rate is not tried. An ASSERT that fails
        // inside the promise leaves only the lambda, and the next rate still plays.
        if (!testing::play_to_level_end(s, r, room, watch)) return;
        promise(s);
    }
}

// The watch turns the body's absences into arrivals: a body that vanishes marks a departure at its
// carrier, and the body's return closes it. The promise then reads the three arrivals in the order
// they happened.
TEST(DevTriggers, TheTeleportRoomGoesUpDownAndFarAhead) {
    // Each arrival: the height the body rose by (positive up) and how far ahead it went.
    struct Arrival { double rise, ahead; };
    std::vector<Arrival> arrivals;
    double left_y = 0, left_x = 0;
    bool had_body = false, started = false;
    play(
        "R_DEV_TELEPORTS",
        [&](Scenario& s) {
            EXPECT_EQ(testing::body_count(s.world()), 1);
            EXPECT_FALSE(s.world().exists(k::TELEPORT_SYSTEM) || s.world().exists(k::TELEPORT_SYSTEM_02));
            EXPECT_DOUBLE_EQ(s.g().telep[0], 1);
            EXPECT_DOUBLE_EQ(s.g().telep[1], 1);
            // This has to be an ASSERT, since the lines below index the three entries. When it
            // fails, the clearing at the end is skipped and the watch's reset at step 1 does that
            // work for the next rate.
            ASSERT_EQ(arrivals.size(), 3u);
            EXPECT_GE(arrivals[0].rise, 600) << "teleport A up";
            EXPECT_LT(arrivals[1].rise, -600) << "teleport A down";
            EXPECT_GE(arrivals[2].ahead, 2000) << "teleport B";
            arrivals.clear();
            started = false;
        },
        [&](Scenario& s) {
            if (s.world().step_count() == 1) {   // a new run
                arrivals.clear();
                // With this false the branch below sets had_body afresh before it is read, so
                // had_body needs no reset here.
                started = false;
            }
            const Instance* body = s.first(k::O_PLAYER_01);
            // From the warm-up's end, when the body of the restarted room stands.
            if (!started) {
                started = real_eq(s.g().ya[0], 1) && body;
                had_body = started;
                return;
            }
            if (!body && had_body) {
                // Either kind of carrier may hold the body. Its place is taken only in the first
                // step without a body, because had_body is false from the next step on; later
                // movement of the carrier does not shift the departure point.
                const Instance* carrier = s.first(k::TELEPORT_SYSTEM);
                if (!carrier) carrier = s.first(k::TELEPORT_SYSTEM_02);
                ASSERT_TRUE(carrier) << "a body leaves only for a carrier";
                left_x = carrier->x;
                left_y = carrier->y;
            }
            // Since y grows downward, the subtraction is turned round to make a rise positive:
            // leaving at y 900 and arriving at 250 gives 650, while 300 to 1000 gives -700.
            if (body && !had_body) arrivals.push_back({left_y - body->y, body->x - left_x});
            had_body = body != nullptr;
        });
}

// The view triggers are told by what they set: each change of a value a trigger writes,
// in order, with its step (the spin's own turns left out).
struct Change {
    std::string what;
    double value;
    long long step;
    // The step is left out of the comparison, so the expected list can carry 0 for every step
    // while the recorded steps stay available for the timing checks.
    bool operator==(const Change& o) const { return what == o.what && value == o.value; }
};
// Lets the test framework print a readable list when two differ. The step is not printed, as it
// plays no part in equality.
std::ostream& operator<<(std::ostream& out, const Change& c) { return out << c.what << " " << c.value; }

TEST(DevTriggers, TheViewRoomEndsZoomedUnmirroredAndTurnedHalfRound) {
    std::vector<Change> changes;
    Globals last{};
    // The value -1 means not seen yet. An event that never comes fails its check in the promise,
    // because -1 is not greater than any recorded step.
    long long jumped = -1, ended = -1;
    bool first = true;
    play(
        "R_DEV_VIEW",
        [&](Scenario& s) {
            const Globals& g = s.g();
            EXPECT_DOUBLE_EQ(g.zoom[0], 2);
            EXPECT_NEAR(g.zoomalv, 1.2, 1e-9);
            EXPECT_DOUBLE_EQ(g.librevuelo[0], 0);
            EXPECT_DOUBLE_EQ(g.libreview[0], 1);
            EXPECT_DOUBLE_EQ(g.flip, 0);
            EXPECT_NEAR(g.xxx, 1, 1e-9);
            EXPECT_DOUBLE_EQ(g.rotacion[0], 0);
            EXPECT_DOUBLE_EQ(g.angle, 180);
            // The angle is checked twice, in the globals and in the room's own view, so a turn
            // that reaches only one of them fails.
            EXPECT_DOUBLE_EQ(s.world().room().view.angle, 180);
            for (int kind : {k::OBJ_45_ZOOM_1, k::OBJ_50_ZOOM_3, k::OBJ_51_ZOOM_2, k::OBJ_52_ZOOM_4, k::OBJ_55_FREE_FLIGHT_ON,
                             k::OBJ_56_FREE_FLIGHT_OFF, k::OBJ_57_FREE_VIEW_ON, k::OBJ_58_FREE_VIEW_OFF})
                EXPECT_FALSE(s.world().exists_including_inactive(kind)) << kind;
            const std::vector<Change> want = {
                {"zoom", 4, 0},       {"zoom", 3, 0},       {"zoom", 1, 0},       {"zoom", 2, 0},       {"librevuelo", 1, 0},
                {"librevuelo", 0, 0}, {"libreview", 0, 0},  {"libreview", 1, 0},  {"flip", 1, 0},       {"flip", 0, 0},
                {"angle", 25, 0},     {"angle", 90, 0},     {"angle", 135, 0},    {"angle", 180, 0},    {"angle", 225, 0},
                {"angle", 270, 0},    {"angle", 315, 0},    {"angle", 360, 0},    {"rotacion", -1, 0},  {"rotacion", 0, 0},
                {"rotacion", 1, 0},   {"rotacion", 0, 0}};
            // Order and number must match exactly, and the checks below index up to 21, so a
            // mismatch has to stop here. By index: 0 to 3 zoom, 4 and 5 free flight, 6 and 7 free
            // view, 8 and 9 mirror, 10 to 17 angle, 18 to 21 spin.
            ASSERT_EQ(changes, want);
            auto at = [&](std::size_t i) { return changes[i].step; };
            EXPECT_GT(jumped, at(4)) << "a jump with free flight on";
            EXPECT_LT(jumped, at(5));
            EXPECT_LE(at(7) - at(6), 25) << "free view let go within 250 px";
            EXPECT_GE(at(9) - at(8), 40) << "the mirror held for 40 steps";
            // Entry 20 is the spin set to 1 and entry 21 its return to 0. The angle reached in
            // that last step has no entry of its own, which is why the list ends on the spin.
            EXPECT_GE(at(21) - at(20), 120) << "the spin up for 120 steps, stopped by the angle 180";
            EXPECT_GE(ended - at(3), 30) << "the level end 30 steps after the last zoom";
            changes.clear();
            jumped = ended = -1;
            first = true;
        },
        [&](Scenario& s) {
            const Globals& g = s.g();
            const long long step = static_cast<long long>(s.world().step_count());
            if (step == 1) {   // a new run
                changes.clear();
                jumped = ended = -1;
                first = true;
            }
            // From the warm-up's end, when the room's set-up has run on the restart.
            if (!real_eq(g.ya[0], 1)) return;
            // The first step after the warm-up only gives the values to compare with, so the
            // room's starting values are not taken for changes.
            if (first) {
                last = g;
                first = false;
                return;
            }
            // Compares two neighbouring steps, so a value written twice within one step shows only
            // its last state. Changes that fall in the same step are listed in the order of the
            // calls below, not in the order the triggers acted.
            auto note = [&](const char* what, double before, double now) {
                if (before != now) changes.push_back({what, now, step});
            };
            note("zoom", last.zoom[0], g.zoom[0]);
            note("librevuelo", last.librevuelo[0], g.librevuelo[0]);
            note("libreview", last.libreview[0], g.libreview[0]);
            note("flip", last.flip, g.flip);
            note("rotacion", last.rotacion[0], g.rotacion[0]);
            // The spin's own turns are left out, the last one too, in the step a stop comes.
            if (real_eq(g.rotacion[0], 0) && real_eq(last.rotacion[0], 0)) note("angle", last.angle, g.angle);
            const Instance* c = s.first(k::O_PLAYER_01);
            // Keeps only the first step in which the body is above y 960 while free flight is on;
            // y grows downward, so smaller is higher.
            if (c && jumped < 0 && real_eq(g.librevuelo[0], 1) && c->y < 960) jumped = step;
            if (ended < 0 && s.world().exists(k::O_GG)) ended = step;
            // Must come after all the comparisons, or each step would be compared with itself and
            // no change would ever be found.
            last = g;
        });
}

TEST(DevTriggers, TheColourRoomEndsInLimeOnBackgroundEight) {
    std::vector<double> indices;
    play(
        "R_DEV_COLOURS",
        [&](Scenario& s) {
            const Globals& g = s.g();
            EXPECT_DOUBLE_EQ(g.color[0], 11);
            EXPECT_DOUBLE_EQ(g.colorrealxd, 65280);
            // Walks the kinds by number, so it relies on the colour triggers being numbered
            // without a foreign kind between the first and the last.
            for (int kind = k::OBJ_127_COLOR_1; kind <= k::OBJ_138_COLOR_11; ++kind)
                EXPECT_FALSE(s.world().exists_including_inactive(kind)) << kind;
            EXPECT_EQ(s.world().room().background.picture_name, "background8");
            // The leading 0 is the value before any trigger, as this watch takes no separate
            // baseline. Index 12 comes before 11, which agrees with the final 11 checked above.
            EXPECT_EQ(indices, (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 11}));
            for (int kind : {k::O_RESPLANDOR_XD, k::O_RESPLANDO_XD2, k::O_FONDO_ANI})
                EXPECT_EQ(s.world().count_including_inactive(kind), 1) << kind;
            EXPECT_EQ(s.world().count_including_inactive(k::O_COLOR), 2);
            indices.clear();
        },
        [&](Scenario& s) {
            if (s.world().step_count() == 1) indices.clear();   // a new run
            // Adds a value only when it differs from the last one kept: 0, 0, 1, 1, 2 becomes 0,
            // 1, 2. A return to an earlier index would be added again and break the expected
            // order.
            if (indices.empty() || indices.back() != s.g().color[0]) indices.push_back(s.g().color[0]);
        });
}

// The end state alone can't show a press, a turn or a crossing that happened on the way, so the
// watch keeps each as a flag that stays true once set, and the promise reads them beside the
// objects' final places.
TEST(DevTriggers, TheObjectsRoomLaysOneBridgeAndDropsThePlatformCrossed) {
    bool orb_taken = false, walker_turned = false, platform_crossed = false;
    double walker_speed = 0;
    play(
        "R_DEV_OBJECTS",
        [&](Scenario& s) {
            World& w = s.world();
            // Exactly one is required before the pointer below is used; a second bridge from a
            // repeated spawn would fail here too.
            ASSERT_EQ(w.count_including_inactive(k::object471), 1);
            const Instance* bridge = w.first_including_inactive(k::object471);
            EXPECT_DOUBLE_EQ(bridge->x, 5400);
            EXPECT_DOUBLE_EQ(bridge->y, 800);
            EXPECT_FALSE(w.exists_including_inactive(k::OBJ_557_SPAWN_TRIGGER));
            const Instance* platform = w.first_including_inactive(k::object393);
            ASSERT_TRUE(platform);
            // Falling raises y, so a value above ystart means the platform sits lower than where
            // it was placed.
            EXPECT_GT(platform->y, platform->ystart) << "it fell after the cube crossed it";
            EXPECT_TRUE(orb_taken) << "the orb was spent by a press";
            EXPECT_TRUE(platform_crossed);
            EXPECT_TRUE(walker_turned) << "the enemy paced between its blocks";
            // Every object of the family stands in the room.
            for (int kind : {k::O_07, k::object548, k::O_BLOQUE_AQUIA, k::T_BLANCO, k::object395, k::O_GEN_PART,
                             k::O_VELOCIDAD, k::O_ENE_04_new, k::O_ENE_07_new, k::O_ENE_16_new, k::O_ENE_18_new,
                             k::O_ENE_19_new, k::O_ENE_20_new, k::O_ENE_ESP_01, k::O_PORTAL_NAVE, k::O_VELOCIDAD_X0,
                             k::O_ORBE_01, k::PC_XD, k::O_PATH_01, k::O_PATH_05_02, k::O_FLYNG_ON, k::O_BLOQUES_001})
                EXPECT_TRUE(w.exists_including_inactive(kind)) << kind;
            orb_taken = walker_turned = platform_crossed = false;
        },
        [&](Scenario& s) {
            World& w = s.world();
            if (w.step_count() == 1) {   // a new run
                orb_taken = walker_turned = platform_crossed = false;
                walker_speed = 0;
            }
            if (const Instance* orb = w.first(k::O_ORBE_01); orb && real_eq(s.g().ya[0], 1))
                orb_taken = orb_taken || !element_armed(*orb);
            if (const Instance* walker = w.first(k::O_ENE_ESP_01)) {
                // A stored speed of 0 stands for none seen yet, so setting off from rest is no
                // turn. Going from 3 to -3 sets the flag.
                if (walker_speed != 0 && walker->hspeed != walker_speed) walker_turned = true;
                walker_speed = walker->hspeed;
            }
            // The crossing is a field of the concrete type, hence the cast. With no platform found
            // the cast gives null and the step is skipped.
            if (const auto* platform = dynamic_cast<const object393*>(w.first(k::object393)))
                platform_crossed = platform_crossed || truthy(platform->laquesea);
        });
}

// Every room file: a free view held off (58) is let go (57) within 250 px ahead, before
// the body runs into the band beyond the view that the culling puts to sleep; every
// teleport A entry has an exit in its column, every teleport B entry an exit somewhere.
TEST(DevTriggers, EveryRoomFileGivesItsTeleportsExitsAndItsFreeViewAnEnd) {
    // No room is played here; the scenario only supplies the table that turns kind names into
    // numbers.
    Scenario game;
    const KindTable& kinds = game.world().kinds();
    int rooms = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data_folder() + "/rooms")) {
        if (entry.path().extension() != ".room") continue;
        ++rooms;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::vector<RoomProblem> problems;
        const RoomDesc room = parse_room(text.str(), entry.path().string(), problems);
        const std::string name = entry.path().filename().string();
        // Gathers the instances of a kind and of its sub-kinds. The pointers refer into the parsed
        // room, so they are good only within this pass of the loop.
        auto all = [&](int kind) {
            std::vector<const PlacedInstance*> out;
            for (const PlacedInstance& p : room.instances) {
                // Placed by name or by number.
                int number = kinds.number_of(p.kind_name);
                // A name the table doesn't know is read as a number when it starts with a digit,
                // so "46" gives kind 46. The cast is needed because isdigit is undefined for
                // negative char values.
                if (number == no_kind && !p.kind_name.empty() && std::isdigit(static_cast<unsigned char>(p.kind_name[0])))
                    number = std::stoi(p.kind_name);
                if (kinds.is_a(number, kind)) out.push_back(&p);
            }
            return out;
        };
        for (const PlacedInstance* off : all(k::OBJ_58_FREE_VIEW_OFF)) {
            bool let_go = false;
            for (const PlacedInstance* on : all(k::OBJ_57_FREE_VIEW_ON))
                let_go = let_go || (on->x > off->x && on->x - off->x <= 250);
            EXPECT_TRUE(let_go) << name << ": the 58 at x " << off->x;
        }
        for (const PlacedInstance* a : all(k::OBJ_46_TELEPORT_A)) {
            bool exit = false;
            // The column is less than 50 px to either side: an entry at x 500 accepts an exit at
            // 549 but not at 550. The height is not looked at.
            for (const PlacedInstance* e : all(k::OBJ_47_TELEPORT_A_EXIT)) exit = exit || std::fabs(e->x - a->x) < 50;
            EXPECT_TRUE(exit) << name << ": the 46 at x " << a->x;
        }
        for (const PlacedInstance* b : all(k::OBJ_48_TELEPORT_B))
            EXPECT_FALSE(all(k::OBJ_49_TELEPORT_B_EXIT).empty()) << name << ": the 48 at x " << b->x;
    }
    // Without this a missing or nearly empty set of room files would pass, since the checks above
    // run only for files that are found.
    EXPECT_GT(rooms, 3);
}

}  // namespace
}  // namespace ritmo
