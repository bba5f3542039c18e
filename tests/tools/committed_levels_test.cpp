// The committed level rooms held to what a player of the genre asks of them, from the
// files alone (no search of the automatic player): both inputs of a level ride every
// vehicle whose portal it places for two seconds or more; every element family stands in three
// levels at least; and the table of levels that the generator keeps beside the inputs has
// a row for every level, true to its input, within its pack's difficulty row and the
// windows a person can hit, the packs rising in the order a player meets them and the
// hard level the hardest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/state/assets.h"
#include "game/state/elements.h"
#include "game/state/kinds/element_objects.h"
#include "game/state/vehicles.h"
#include "tests/support/replay_input.h"
#include "tests/support/scenario.h"
#include "tools/difficulty.h"
#include "tools/level_table.h"
#include "tools/packs.h"
#include "tools/ride_check.h"
#include "tools/ridden.h"
#include "tools/vehicle_sections.h"

namespace ritmo {
namespace {

// The narrowest window of a press at 60 that a person hits, pack by pack, in the order a
// player meets the packs; at 30 half as many rounded up, and never fewer than two at
// either rate.
struct PersonsWindow {
    const char* pack;
    int at_60;
};
constexpr PersonsWindow persons_windows[] = {
    {"story", 6}, {"worlds", 6}, {"gold", 5}, {"classic", 5}, {"br", 4},   {"ql", 4},
    {"dn", 3},    {"sp", 3},     {"sw", 3},   {"special", 2}, {"hard", 2},
};

// What the committed courses do not meet yet, each listed so that it cannot be forgotten:
// a case here that starts to hold fails its test until it is taken off the list.
// Rooms that keep their old flat courses: the generator found no sectioned course within
// their rows, so the table has no row for them.
const std::set<std::string> still_flat = {"DN_ROCKIN", "R_NIVEL_PRUEBA"};
// Packs whose mean press rate is not yet above the pack before them.
const std::set<std::pair<std::string, std::string>> not_rising_yet = {{"dn", "sp"}};
// Whether the hard level is the narrowest level and above every other level's press rate
// (a walker waits at block faces, which widened its windows until its faces were guarded).
constexpr bool hard_is_hardest_yet = true;

int persons_window(const std::string& pack, int fps) {
    for (const PersonsWindow& p : persons_windows)
        if (pack == p.pack) return std::max(2, fps == 60 ? p.at_60 : (p.at_60 + 1) / 2);
    ADD_FAILURE() << "no person's window for the pack " << pack;
    return 2;
}

const LevelTable& committed_table() {
    static const LevelTable table(testing::slurp(level_table_path(data_folder())));
    return table;
}

// A cell "a/b" as its two figures, at 60 and at 30; a cell of one figure gives it twice.
struct Both {
    double at_60 = 0, at_30 = 0;
    double at(int fps) const { return fps == 60 ? at_60 : at_30; }
};

Both both(const std::string& room, const std::string& column) {
    const std::string cell = committed_table().cell(room, column);
    Both b;
    const int read = std::sscanf(cell.c_str(), "%lf/%lf", &b.at_60, &b.at_30);
    EXPECT_GE(read, 1) << room << ": no figure under \"" << column << "\": \"" << cell << "\"";
    if (read == 1) b.at_30 = b.at_60;
    return b;
}

// The figures the pack's row judges, as the table gives them at a rate.
Figures judged(const std::string& room, int fps) {
    Figures f;
    f.taps_per_second = both(room, "taps per second (60/30)").at(fps);
    f.narrowest = static_cast<int>(both(room, "judged window (60/30)").at(fps));
    f.p10 = static_cast<int>(both(room, "judged 10th percentile (60/30)").at(fps));
    f.vehicle_share = both(room, "vehicle share (60/30)").at(fps);
    return f;
}

// Why no figures that round to those the table writes (presses a second to two decimals,
// the vehicles' share to three) fall within the row; "" when some do.
std::string outside_as_written(const Figures& f, const DifficultyRow& row, double along, int fps, bool with_vehicle) {
    for (double taps : {0.0, -0.005, 0.005})
        for (double share : {0.0, -0.0005, 0.0005}) {
            Figures nudged = f;
            nudged.taps_per_second += taps;
            nudged.vehicle_share += share;
            if (outside_row(nudged, row, along, fps, with_vehicle).empty()) return "";
        }
    return outside_row(f, row, along, fps, with_vehicle);
}

// The presses of the pointer in an input: the player's choices (the keys of free movement
// are held from the start).
int presses(const std::string& script) {
    int n = 0;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string step, event;
        if (words >> step >> event && event == "press") ++n;
    }
    return n;
}

TEST(CommittedLevels, TheTableHasARowForEveryLevelTrueToItsInputs) {
    for (const std::string& room : every_level_room()) {
        SCOPED_TRACE(room);
        if (still_flat.count(room)) {
            EXPECT_FALSE(committed_table().has(room)) << "a sectioned course: take it off the flat rooms' list";
            continue;
        }
        if (!committed_table().has(room)) {
            ADD_FAILURE() << "no row in " << level_table_path(data_folder());
            continue;
        }
        EXPECT_EQ(committed_table().cell(room, "pack"), level_plan(room).pack->name);
        const testing::ReplayInput input = testing::read_replay(room + ".txt");
        EXPECT_NEAR(both(room, "length (s)").at_60, input.steps / 60.0, 0.05 + 1e-9) << "the input at 60 ends there";
        EXPECT_EQ(both(room, "choices").at_60, presses(input.script)) << "the input at 60 presses as often";
    }
}

TEST(CommittedLevels, EveryLevelIsWithinItsPacksRowAndTheWindowsAPersonHits) {
    for (const std::string& room : every_level_room()) {
        SCOPED_TRACE(room);
        if (!committed_table().has(room)) continue;   // the test above tells it
        const LevelPlan plan = level_plan(room);
        const bool with_vehicle = committed_table().cell(room, "modes") != "cube";
        for (int fps : {60, 30}) {
            const Figures f = judged(room, fps);
            EXPECT_EQ(outside_as_written(f, difficulty_of(*plan.pack), plan.along(), fps, with_vehicle), "") << fps;
            EXPECT_GE(f.narrowest, persons_window(plan.pack->name, fps)) << fps << ": a press of the course";
            // The vehicles' presses too: none is exact to the step.
            EXPECT_GE(both(room, "narrowest true window (60/30)").at(fps), 2) << fps << ": a press of any body";
        }
    }
}

TEST(CommittedLevels, ThePacksRiseInTheOrderAPlayerMeetsThemAndTheHardLevelIsTheHardest) {
    struct Mean {
        double taps = 0, window = 0;
        int levels = 0;
    };
    std::map<std::string, Mean> means;
    double most_taps_elsewhere = 0, least_window_elsewhere = 1e9;
    std::string hard_room;
    for (const std::string& room : every_level_room()) {
        if (!committed_table().has(room)) continue;
        const std::string pack = level_plan(room).pack->name;
        const Figures f = judged(room, 60);
        Mean& m = means[pack];
        m.taps += f.taps_per_second;
        m.window += f.narrowest;
        ++m.levels;
        if (pack == "hard") hard_room = room;
        else {
            most_taps_elsewhere = std::max(most_taps_elsewhere, f.taps_per_second);
            least_window_elsewhere = std::min<double>(least_window_elsewhere, f.narrowest);
        }
    }
    const PersonsWindow* before = nullptr;
    for (const PersonsWindow& p : persons_windows) {
        ASSERT_GT(means[p.pack].levels, 0) << p.pack << ": no level in the table";
        if (before) {
            const Mean &a = means[before->pack], &b = means[p.pack];
            if (not_rising_yet.count({before->pack, p.pack}))
                EXPECT_GE(a.taps / a.levels, b.taps / b.levels)
                    << before->pack << " then " << p.pack << " rise now: take them off the list";
            else
                EXPECT_LT(a.taps / a.levels, b.taps / b.levels)
                    << "presses a second, the mean of " << before->pack << " then " << p.pack;
        }
        before = &p;
    }
    ASSERT_FALSE(hard_room.empty());
    const Figures hard = judged(hard_room, 60);
    const bool hardest = hard.taps_per_second > most_taps_elsewhere && hard.narrowest <= least_window_elsewhere;
    if (hard_is_hardest_yet) {
        EXPECT_GT(hard.taps_per_second, most_taps_elsewhere) << hard_room << ": the highest press rate of all";
        EXPECT_LE(hard.narrowest, least_window_elsewhere) << hard_room << ": the narrowest window of all";
    } else {
        EXPECT_FALSE(hardest) << hard_room << " is the hardest now: set hard_is_hardest_yet";
        // Meanwhile it asks the most of the packs' means.
        double most_mean = 0;
        for (const auto& [pack, m] : means)
            if (pack != "hard") most_mean = std::max(most_mean, m.taps / m.levels);
        EXPECT_GT(hard.taps_per_second, most_mean) << hard_room << ": above every pack's mean press rate";
    }
}

// The instances a level room places, by their kinds' numbers.
std::vector<int> placed_kinds(const std::string& room) {
    const GameAssets& assets = game_assets();
    const int index = assets.rooms.find(room);
    const RoomDesc* desc = index >= 0 ? assets.rooms.get(index) : nullptr;
    EXPECT_NE(desc, nullptr) << room;
    std::vector<int> kinds;
    if (desc)
        for (const PlacedInstance& p : desc->instances)
            kinds.push_back(p.kind >= 0 ? p.kind : assets.kinds.number_of(p.kind_name));
    return kinds;
}

// The level element objects: the kinds with behaviour of their own that a level places,
// not the decoration and the particles they make.
bool element_object(int kind) {
    static const std::set<int> objects = {
#define KIND(number, name, parent) number,
#define KIND_CLASS(number, name, parent) number,
#include "game/state/kinds/element_objects.def"
#undef KIND_CLASS
#undef KIND
    };
    static const std::set<int> made_by_them = {k::O_C_QUILLON_09, k::obj_particle1, k::O_PARTICULA_DE_VEHICULOS,
                                               k::O_GENR_PART_AGUITA};
    return objects.count(kind) > 0 && made_by_them.count(kind) == 0;
}

TEST(CommittedLevels, EveryElementFamilyStandsInThreeLevelsAtLeast) {
    struct Case {
        const char* what;
        std::vector<Family> families;   // by the element table's row of the kind or its nearest ancestor
        bool element_objects = false;
    };
    const std::vector<Case> cases = {
        {"mode portals",
         {Family::vehicle_portal, Family::gravity_portal, Family::mode_portal, Family::size_portal,
          Family::direction_portal}},
        {"speed changers", {Family::speed}},
        {"orbs", {Family::orb}},
        {"pads", {Family::pad}},
        {"teleports", {Family::teleport}},
        {"view triggers", {Family::zoom, Family::view_trigger}},
        {"colour and background triggers", {Family::colour_trigger, Family::background_trigger}},
        {"level element objects", {}, true},
    };
    std::vector<std::vector<std::string>> levels(cases.size());
    for (const std::string& room : every_level_room()) {
        std::vector<bool> placed(cases.size(), false);
        for (const int kind : placed_kinds(room)) {
            const Element* e = element_row_of(kind);
            for (std::size_t c = 0; c < cases.size(); ++c) {
                const auto& fs = cases[c].families;
                placed[c] = placed[c] || (cases[c].element_objects ? element_object(kind)
                                                                   : e && std::find(fs.begin(), fs.end(), e->family) != fs.end());
            }
        }
        for (std::size_t c = 0; c < cases.size(); ++c)
            if (placed[c]) levels[c].push_back(room);
    }
    for (std::size_t c = 0; c < cases.size(); ++c) {
        std::string which;
        for (const std::string& room : levels[c]) which += " " + room;
        EXPECT_GE(levels[c].size(), 3u) << cases[c].what << " in" << (which.empty() ? " none" : which);
    }
}

// Every level of a pack that lists vehicles, but the free-movement ones, which lay none.
std::vector<std::string> levels_with_vehicles() {
    std::vector<std::string> out;
    for (const std::string& room : every_level_room()) {
        const LevelPlan plan = level_plan(room);
        if (!plan.free_movement && !listed_vehicles(plan.pack->elements).empty()) out.push_back(room);
    }
    return out;
}

// The vehicles other than the cube whose portals a room places, in the vehicle rows' order.
std::vector<Vehicle> placed_vehicles(const std::string& room) {
    const std::vector<int> kinds = placed_kinds(room);
    std::vector<Vehicle> out;
    for (const VehicleRow& v : vehicles())
        if (v.vehicle != Vehicle::cube && v.portal != k::NONE && std::find(kinds.begin(), kinds.end(), v.portal) != kinds.end())
            out.push_back(v.vehicle);
    return out;
}

// Both inputs played from the start as the command line plays them: the level's course
// lays its pack's vehicles in its drops, each ridden, none slipped past as the cube.
class LevelRides : public ::testing::TestWithParam<std::string> {};

TEST_P(LevelRides, EveryVehicleWhosePortalItPlacesForTwoSecondsAtBothRates) {
    const std::string room = GetParam();
    const std::vector<Vehicle> listed = listed_vehicles(level_plan(room).pack->elements);
    const std::vector<Vehicle> placed = placed_vehicles(room);
    EXPECT_FALSE(placed.empty()) << "a level of a pack of vehicles lays one";
    for (Vehicle v : placed)
        EXPECT_NE(std::find(listed.begin(), listed.end(), v), listed.end()) << "the " << vehicle_name(v) << " is not of the pack";
    for (const int fps : {60, 30}) {
        const std::string file = room + (fps == 60 ? ".txt" : "-30.txt");
        const testing::ReplayInput input = testing::read_replay(file);
        const std::vector<Ridden> ridden = ridden_seconds(game_assets(), room, fps, input.script, input.steps);
        EXPECT_EQ(short_ride(ridden, placed), "") << file;
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, LevelRides, ::testing::ValuesIn(levels_with_vehicles()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace ritmo
