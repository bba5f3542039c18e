// The vehicle rows: every kind a row names exists and plays the part its column gives
// it, and the lookups find each row by its body and its number.
#include "game/state/vehicles.h"

#include <gtest/gtest.h>

#include <set>

#include "game/menus/icon_kit.h"
#include "game/state/assets.h"
#include "game/state/kinds/bodies.h"

namespace ritmo {
namespace {

const char* name_of(int kind) { return game_assets().kinds.by_number(kind)->name.c_str(); }

TEST(VehicleRows, EveryKindOfARowExists) {
    const KindTable& kinds = game_assets().kinds;
    std::set<int> bodies, icons, portals;
    for (const VehicleRow& v : vehicles()) {
        SCOPED_TRACE(static_cast<int>(v.vehicle));
        ASSERT_NE(kinds.by_number(v.body), nullptr) << "the body " << v.body;
        EXPECT_TRUE(bodies.insert(v.body).second) << name_of(v.body) << " has one row";
        if (v.icon != k::NONE) {
            ASSERT_NE(kinds.by_number(v.icon), nullptr) << "the icon " << v.icon;
            // The cube's icon shows the legacy cube too; every other icon draws one body.
            if (v.vehicle != Vehicle::legacy_cube)
                EXPECT_TRUE(icons.insert(v.icon).second) << name_of(v.icon) << " draws one body";
        }
        if (v.portal != k::NONE) {
            ASSERT_NE(kinds.by_number(v.portal), nullptr) << "the portal " << v.portal;
            EXPECT_TRUE(portals.insert(v.portal).second) << name_of(v.portal) << " makes one body";
        }
    }
    EXPECT_EQ(vehicle_row(Vehicle::legacy_cube).icon, vehicle_row(Vehicle::cube).icon);
    // Every body the game makes in play is a child of the collision parent.
    for (const VehicleRow& v : vehicles()) {
        if (v.portal != k::NONE) { EXPECT_TRUE(kinds.is_a(v.body, k::O_CONTROL_PLAYERS_ALV_XD)) << name_of(v.body); }
    }
}

TEST(VehicleRows, TheChoicesAreFramesOfTheirSheet) {
    Globals g;
    for (const VehicleRow& v : vehicles()) {
        SCOPED_TRACE(name_of(v.body));
        if (v.sheet == k::NONE) {
            EXPECT_EQ(v.choice, nullptr) << "a choice needs pictures";
            continue;
        }
        const SpriteInfo* sheet = game_assets().sprites.get(v.sheet);
        ASSERT_NE(sheet, nullptr);
        EXPECT_GT(sheet->frames, v.last_choice) << "frames 1 .. last";
        ASSERT_NE(v.choice, nullptr);
        EXPECT_NE(v.choice(g), nullptr);
    }
    const double* choices[] = {vehicle_row(Vehicle::cube).choice(g), vehicle_row(Vehicle::ship).choice(g),
                               vehicle_row(Vehicle::swing).choice(g)};
    EXPECT_EQ(choices[0], &g.cubosnew[0]);
    EXPECT_EQ(choices[1], &g.navesnew[0]);
    EXPECT_EQ(choices[2], &g.swingnew[0]);
}

// The icon kit's six tabs are the vehicles with a choice, each numbered as its vehicle.
TEST(VehicleRows, EachVehicleWithAChoiceHasItsTab) {
    Globals g;
    int count = 0;
    const IconTab* tabs = icon_tabs(count);
    std::set<int> numbers;
    for (int i = 0; i < count; ++i) numbers.insert(tabs[i].tab);
    std::set<int> with_choice;
    for (const VehicleRow& v : vehicles())
        if (v.choice) with_choice.insert(v.number);
    EXPECT_EQ(numbers, with_choice);
    for (int tab : numbers) EXPECT_EQ(icon_choice(g, tab), vehicle_of_number(tab)->choice(g)) << tab;
    EXPECT_EQ(icon_choice(g, 7), nullptr) << "the robot has no tab";
}

TEST(VehicleRows, TheLookupsFindTheirRow) {
    for (const VehicleRow& v : vehicles()) EXPECT_EQ(vehicle_of_body(v.body), &v) << name_of(v.body);
    EXPECT_EQ(vehicle_of_body(k::O_CONTROL_PLAYERS_ALV_XD), nullptr) << "the parent is no vehicle";
    EXPECT_EQ(vehicle_of_body(k::NONE), nullptr);
    struct Case { double number; const VehicleRow* row; };
    for (auto [number, row] : {Case{1, &vehicle_row(Vehicle::cube)}, {1.000001, &vehicle_row(Vehicle::cube)},
                               {5, &vehicle_row(Vehicle::wave)}, {7, &vehicle_row(Vehicle::robot)},
                               {8, &vehicle_row(Vehicle::legacy_cube)}, {0, nullptr}, {2.5, nullptr}, {9, nullptr}}) {
        EXPECT_EQ(vehicle_of_number(number), row) << number << ": the first row of a number";
    }
}

}  // namespace
}  // namespace ritmo
