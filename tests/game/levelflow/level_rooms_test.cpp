// The level rooms' set-up: the run state, the identity value and the music flag each
// room writes, the four services it makes, the rooms the game left without a set-up,
// and the warm-up through which the set-up's choices reach the level.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/real.h"
#include "game/state/assets.h"
#include "game/state/catalogue.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/startup.h"
#include "game/state/sounds.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::Scenario;

using Value = std::function<double&(Globals&)>;
// Wraps a member access in a lambda that returns a reference, so one table entry serves both to
// write the value in run_set_up and to read it back in expect_identity, for whichever scenario's
// Globals is passed in.
#define G(expr) [](Globals& g) -> double& { return g.expr; }

struct Named {
    // Compared as text with the identity column of the case tables, so both must spell the element
    // the same way, index included.
    const char* name;
    Value value;
};

// The eight identity values.
const std::vector<Named> identity_values = {
    {"muspace[0]", G(muspace[0])},     {"world[1]", G(world[1])},         {"dorados[1]", G(dorados[1])},
    {"darknesy[1]", G(darknesy[1])},   {"spacelvlss[1]", G(spacelvlss[1])}, {"dashql[0]", G(dashql[0])},
    {"dashbr[0]", G(dashbr[0])},       {"storysounds[1]", G(storysounds[1])},
};

// The 105 flags a level room clears: each array with the elements 1 to n.
struct FlagArrayOf {
    const char* name;
    // The highest index, not a count from zero: the loops run from 1 to this number inclusive, and
    // element 0 is neither written nor checked. The fifteen numbers in the table add up to the
    // 105.
    int cleared;
    std::function<double&(Globals&, int)> at;
};
// The # turns the array's name into the text that flags_set prints, so the printed name and the
// element reached come from the same word.
#define F(array, n) {#array, n, [](Globals& g, int k) -> double& { return g.array[k]; }}
const std::vector<FlagArrayOf> flag_arrays = {
    F(vantor1, 5),   F(vantor2, 3),   F(vantor3, 7),   F(vantor4, 5),   F(vantor5, 1),
    F(brundle1, 22), F(brundle2, 3),  F(brundle3, 10), F(brundle4, 3),  F(brundle5, 1),
    F(quillon1, 9),  F(quillon2, 9),  F(quillon3, 9),  F(quillon4, 9),  F(quillon5, 9),
};
#undef F

// The flags at 1, as "array[k]"; vantor3[8] is listed apart.
std::set<std::string> flags_set(Globals& g) {
    // A set rather than a single name, so a flag that a set-up failed to clear turns up by name in
    // the failure message, next to the one that was expected.
    std::set<std::string> out;
    for (const FlagArrayOf& a : flag_arrays)
        for (int k = 1; k <= a.cleared; ++k)
            if (real_eq(a.at(g, k), 1)) out.insert(std::string(a.name) + "[" + std::to_string(k) + "]");
    return out;
}

// Every identity value at 7, every flag at 1 (vantor3[8] too) and the palettes at 9, as
// if rooms before had left them so; then the room's set-up runs.
void run_set_up(Scenario& s, const std::string& room) {
    // Each value prepared below differs from what a clearing or writing set-up should leave, so a
    // write that does not happen shows up in the checks afterwards.
    Globals& g = s.g();
    for (const Named& id : identity_values) id.value(g) = 7;
    for (const FlagArrayOf& a : flag_arrays)
        for (int k = 1; k <= a.cleared; ++k) a.at(g, k) = 1;
    // Index 8 lies past the 7 elements that flag_arrays lists for vantor3, so the loop above does
    // not reach it and it is set by hand.
    g.vantor3[8] = 1;
    g.color[1] = 9;
    g.color[2] = 9;
    // 5 is a value neither layout writes (they use 0 and 1), so finding it afterwards proves that
    // the set-up kept its hands off android and windows.
    g.android = 5;
    g.windows = 5;
    g.juego[0] = 2;
    g.velocidad[0] = 3;
    g.gravedad[0] = -1;
    const RoomSetup* setup = game_assets().rooms.setup(room);
    // A fatal assertion returns from this helper alone, which is why the function is void. The
    // calling test still goes on to its own checks, which then fail on the prepared values.
    ASSERT_TRUE(setup) << room << " has no set-up";
    (*setup)(s.world());
}

// Checks all eight values, not just the named one: the named value must equal value and the rest
// must equal others. With a null name there is no exception, so the whole table is expected at
// others.
void expect_identity(Globals& g, const char* named, double value, const std::string& room, double others = 0) {
    for (const Named& id : identity_values) {
        // The null test has to come first, because comparing a std::string with a null pointer is
        // undefined. For "world[1]" and 2, the row world[1] expects 2 and muspace[0] expects
        // others.
        const double expected = named && std::string(id.name) == named ? value : others;
        EXPECT_DOUBLE_EQ(id.value(g), expected) << room << ": " << id.name;
    }
}

TEST(LevelRooms, TheThirtyRoomsWriteTheirRunStateIdentityAndMusicFlag) {
    // Layout: 'k' kept, 'a' android 0 / windows 1, 'f' 1 / 0.
    struct Case {
        const char* room;
        const char* identity;
        double value;
        // Null means that no listed flag may be left at 1, which the check turns into an empty
        // set.
        const char* flag;
        // Checked against both mododejuego and mododejuegoreal, which a set-up must leave equal.
        double play_mode;
        char layout;
        // True expects color[1] at 4 and color[2] at 22. False expects both still at the 9 that
        // run_set_up put there.
        bool palettes;
    };
    // The identity number and the flag's index are separate facts and need not agree:
    // LVL_01_WORLD_01 has world[1] at 2 with vantor4[1], and QL_PARTY_TIME has muspace[0] at 7
    // with vantor3[6]. Do not derive one from the other when adding a row.
    const Case cases[] = {
        {"DN_ROCKIN", "darknesy[1]", 1, "vantor1[1]", 1, 'a', false},
        {"DN_FLAVORED", "darknesy[1]", 2, "vantor1[2]", 1, 'a', false},
        {"DN_MEMORIES", "darknesy[1]", 3, "vantor1[3]", 1, 'a', false},
        {"DN_HUNTER", "darknesy[1]", 4, "vantor1[4]", 1, 'a', false},
        {"DN_MEDUSA", "darknesy[1]", 5, "vantor1[5]", 1, 'a', false},
        {"SP_NEVERMIND", "spacelvlss[1]", 1, "vantor2[1]", 1, 'a', false},
        {"SP_GRAVITY", "spacelvlss[1]", 2, "vantor2[2]", 1, 'a', false},
        {"SP_CURE", "spacelvlss[1]", 3, "vantor2[3]", 1, 'a', false},
        {"QL_WILDFIRE", "muspace[0]", 1, "vantor3[1]", 1, 'k', true},
        {"QL_NOM_NOM_NOM", "muspace[0]", 2, "vantor3[2]", 1, 'k', false},
        {"QL_MY_PET_DINO", "muspace[0]", 3, "vantor3[3]", 1, 'k', false},
        {"QL_HIT_EM_LIKE", "muspace[0]", 4, "vantor3[4]", 1, 'k', false},
        {"QL_DECEPTION", "muspace[0]", 5, "vantor3[5]", 1, 'k', false},
        {"QL_PARTY_TIME", "muspace[0]", 7, "vantor3[6]", 1, 'k', false},
        {"QL_OMNITRIX", "muspace[0]", 8, "vantor5[1]", 1, 'a', false},
        {"QL_LULLABY", "dashql[0]", 1, "quillon1[1]", 1, 'a', false},
        {"QL_LIGTH", "dashql[0]", 2, "quillon1[2]", 1, 'a', false},
        {"QL_SUPER_DUPER", "dashql[0]", 3, "quillon1[3]", 1, 'a', false},
        {"LVL_01_WORLD_01", "world[1]", 2, "vantor4[1]", 2, 'k', true},
        {"LVL_01_WORLD_02", "world[1]", 1, "vantor4[2]", 2, 'k', true},
        {"LVL_01_WORLD_03", "world[1]", 3, "vantor4[3]", 2, 'k', true},
        {"LVL_01_WORLD_04", "world[1]", 4, "vantor4[4]", 2, 'f', true},
        {"LVL_01_WORLD_05", "world[1]", 5, "vantor4[5]", 2, 'k', true},
        {"LVL_DORADO_01", "dorados[1]", 1, "vantor4[1]", 2, 'k', true},
        {"LVL_DORADO_02", "dorados[1]", 2, "vantor4[2]", 2, 'k', true},
        {"LVL_DORADO_03", "dorados[1]", 3, "vantor4[3]", 2, 'k', true},
        {"LVL_DORADO_04", "dorados[1]", 4, "vantor4[4]", 2, 'f', true},
        {"LVL_DORADO_05", "dorados[1]", 5, "vantor4[5]", 2, 'k', true},
        {"R_STORY_01", "storysounds[1]", 1, nullptr, 2, 'f', true},
        {"VACIO_1_8", "world[1]", 0, nullptr, 1, 'a', false},
    };
    for (const Case& c : cases) {
        // A new scenario for each row keeps one room's writes out of the next row. The demo room
        // is merely a place to stand: run_set_up calls the tested room's set-up directly, without
        // entering that room.
        Scenario s;
        s.start("R_ENGINE_DEMO");
        run_set_up(s, c.room);
        Globals& g = s.g();
        // VACIO_1_8 writes only world[1]; the other seven stay as the rooms before left them.
        const bool empty_room = std::string(c.room) == "VACIO_1_8";
        expect_identity(g, c.identity, c.value, c.room, empty_room ? 7 : 0);
        // For DN_HUNTER this expects exactly {"vantor1[4]"}: the set-up must clear the other 104
        // flags and leave its own at 1.
        EXPECT_EQ(flags_set(g), c.flag ? std::set<std::string>{c.flag} : std::set<std::string>{}) << c.room;
        EXPECT_DOUBLE_EQ(g.vantor3[8], 1) << c.room << ": not among the flags a level clears";
        EXPECT_DOUBLE_EQ(g.mododejuego, c.play_mode) << c.room;
        EXPECT_DOUBLE_EQ(g.mododejuegoreal, c.play_mode) << c.room;
        // Decodes the layout letter. 'k' expects the prepared 5 in both, 'a' expects 0 here and 1
        // in windows, and 'f' expects the reverse.
        const double android = c.layout == 'k' ? 5 : c.layout == 'a' ? 0 : 1;
        const double windows = c.layout == 'k' ? 5 : c.layout == 'a' ? 1 : 0;
        EXPECT_DOUBLE_EQ(g.android, android) << c.room;
        EXPECT_DOUBLE_EQ(g.windows, windows) << c.room;
        EXPECT_DOUBLE_EQ(g.color[1], c.palettes ? 4 : 9) << c.room;
        EXPECT_DOUBLE_EQ(g.color[2], c.palettes ? 22 : 9) << c.room;
        // This array is valocidad, not the velocidad checked below, and run_set_up does not
        // prepare it. The expected value is 2 for R_STORY_01, the one row with the storysounds[1]
        // identity, and 3 for the other rooms.
        EXPECT_DOUBLE_EQ(g.valocidad[1], empty_room || c.identity != std::string("storysounds[1]") ? 3 : 2) << c.room;
        EXPECT_DOUBLE_EQ(g.juego[0], 1) << c.room;
        EXPECT_DOUBLE_EQ(g.velocidad[0], 1) << c.room;
        EXPECT_DOUBLE_EQ(g.gravedad[0], 1) << c.room;
    }
}

TEST(LevelRooms, TheSetUpMakesTheFourServicesInOrderAfterItsWrites) {
    Scenario s;
    s.start("R_ENGINE_DEMO");
    run_set_up(s, "QL_WILDFIRE");
    // The order of this array is the expected order of creation. Ids grow as instances are made,
    // so the loop needs each id to be above the one before, starting from 0.
    const int kinds[] = {k::O_TILES_TEMATICOS, k::O_TILES_FONDOS, k::OPEN, k::O_PAUSE};
    std::uint64_t last = 0;
    for (int kind : kinds) {
        ASSERT_EQ(s.world().count(kind), 1) << s.world().kinds().name_of(kind);
        EXPECT_GT(s.first(kind)->id(), last) << s.world().kinds().name_of(kind) << " made in its turn";
        last = s.first(kind)->id();
    }
    EXPECT_DOUBLE_EQ(s.first(k::O_TILES_TEMATICOS)->x, 0);
    EXPECT_DOUBLE_EQ(s.first(k::O_TILES_FONDOS)->y, 0);
    EXPECT_DOUBLE_EQ(s.first(k::OPEN)->x, 0);
    EXPECT_DOUBLE_EQ(s.first(k::O_PAUSE)->x, 850);
    EXPECT_DOUBLE_EQ(s.first(k::O_PAUSE)->y, 30);
}

// The rooms the game gives no set-up of their own get one that clears every identity
// value and flag and sets what their pack implies.
TEST(LevelRooms, TheOtherLevelRoomsSetTheIdentityOfTheirPackAndTheirTracksFlag) {
    struct Case {
        const char* room;
        const char* identity;
        double value;
        const char* flag;
        double play_mode;
    };
    // Flag numbers do not simply follow room numbers: BR_NIVEL_86 has brundle3[8] while
    // BR_NIVEL_87 has brundle3[7]. The QL rooms here carry a track flag but no identity, so all
    // eight identity values must come out at 0.
    const Case cases[] = {
        {"R_BR_01", "dashbr[0]", 1, nullptr, 1},
        {"BR_NIVEL_51", "dashbr[0]", 1, "brundle1[1]", 1},
        {"BR_NIVEL_72", "dashbr[0]", 1, "brundle1[22]", 1},
        {"BR_NIVEL_75", "dashbr[0]", 1, "brundle2[1]", 1},
        {"BR_NIVEL_86", "dashbr[0]", 1, "brundle3[8]", 1},
        {"BR_NIVEL_87", "dashbr[0]", 1, "brundle3[7]", 1},
        {"BR_NIVEL_93", "dashbr[0]", 1, "brundle4[3]", 1},
        {"QL_FORCE", nullptr, 0, "quillon1[4]", 1},
        {"QL_HYMBER", nullptr, 0, "quillon2[5]", 1},
        {"QL_REANIMATION", nullptr, 0, "quillon5[4]", 1},
        {"QL_FREEDOM", nullptr, 0, "quillon5[9]", 1},
        {"R_SW_01", "muspace[0]", 6, nullptr, 1},
        {"R_SW_05", "muspace[0]", 6, nullptr, 1},
        {"NIVEL_01", "muspace[0]", 1, nullptr, 1},
        {"NIVEL_05", "muspace[0]", 5, nullptr, 1},
        {"LVL_01_WORLD_08", "world[1]", 8, nullptr, 2},
        {"QL_HALLOWEEN_2", nullptr, 0, nullptr, 1},
        {"QL_RIVALS", nullptr, 0, nullptr, 1},
        {"R_NIVEL_PRUEBA", nullptr, 0, nullptr, 1},
    };
    for (const Case& c : cases) {
        Scenario s;
        s.start("R_ENGINE_DEMO");
        run_set_up(s, c.room);
        // The last argument is left at its default of 0, so the identity values prepared at 7 must
        // all have been cleared, apart from the named one.
        expect_identity(s.g(), c.identity, c.value, c.room);
        EXPECT_EQ(flags_set(s.g()), c.flag ? std::set<std::string>{c.flag} : std::set<std::string>{}) << c.room;
        EXPECT_DOUBLE_EQ(s.g().mododejuego, c.play_mode) << c.room;
        EXPECT_DOUBLE_EQ(s.g().juego[0], 1) << c.room << ": a level, not a menu";
        EXPECT_EQ(s.world().count(k::O_PAUSE), 1) << c.room;
    }
}

TEST(LevelRooms, EveryCatalogueRoomHasASetUp) {
    // EXPECT rather than ASSERT lets the loop run on, so one run reports all the rooms that lack a
    // set-up.
    for (const CatalogueEntry& e : catalogue()) EXPECT_TRUE(game_assets().rooms.setup(e.room)) << e.room;
    for (const char* room : {"R_BR_01", "R_SW_02", "R_SW_03", "R_SW_04", "NIVEL_02", "NIVEL_03", "VACIO_1_8",
                             "R_STORY_01", "LVL_01_WORLD_01", "LVL_DORADO_05"})
        EXPECT_TRUE(game_assets().rooms.setup(room)) << room;
}

// A fresh entry runs the set-up once while the runner waits, then restarts: the body,
// the bar, the camera target and the level music made then read what the first pass
// wrote, not what the room before left.
TEST(LevelRooms, TheWarmUpsRestartReadsTheFlagsOfTheFirstPass) {
    const std::string room =
        "room R_TEST_LEVEL\nsize 3000 500\nspeed 60\nview 0 0 889 500\ninstance object294 100 360\n"
        "instance OBJ_0_SOLID 0 400\ninstance OBJ_0_SOLID 50 400\ninstance OBJ_0_SOLID 100 400\n";
    // The second field names the room whose set-up the test room uses, here DN_MEDUSA. That is why
    // vantor1[5] and darknesy[1] at 5 are expected further down.
    Scenario s(Scenario::ExtraRoom{room, "DN_MEDUSA"});
    // With ya[0] at 0 the start counts as a fresh entry, the case in which the first pass makes no
    // runner and the restart follows.
    s.g().ya[0] = 0;
    // These leftovers point at another level's music. If the music were chosen before the set-up's
    // writes counted, MSP_NEVERMIND would play instead of MDN_MEDUSA.
    s.g().vantor2[1] = 1;   // left by an SP level
    s.g().spacelvlss[1] = 1;
    s.g().juego[0] = 2;
    s.start("R_TEST_LEVEL");
    EXPECT_FALSE(s.world().exists(k::O_PLAYER_01)) << "the first pass only waits";
    EXPECT_DOUBLE_EQ(s.g().vantor1[5], 1) << "but its set-up has run";
    // Waits for the cube instead of counting steps, since its appearance marks the end of the
    // warm-up. The limit of 40 makes a missing restart fail here rather than loop on.
    ASSERT_TRUE(s.step_until([&] { return s.world().exists(k::O_PLAYER_01); }, 40));
    EXPECT_TRUE(s.world().audio().is_playing(snd::MDN_MEDUSA));
    EXPECT_FALSE(s.world().audio().is_playing(snd::MSP_NEVERMIND));
    EXPECT_TRUE(s.world().exists(k::O_BARRA_UNI)) << "the bar reads the level context of the first pass";
    EXPECT_DOUBLE_EQ(s.g().darknesy[1], 5);
    EXPECT_DOUBLE_EQ(s.g().spacelvlss[1], 0);
}

}  // namespace
}  // namespace ritmo
