// Level completion: the progress flags that the identity values select and the keys
// each writes, the fade of the master gain and the wait before the room changes, the
// route back, and what happens where the route table has no answer or a death cuts the
// completion short.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/ini.h"
#include "engine/services/services.h"
#include "game/levelflow/completion.h"
#include "game/state/assets.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "tests/game/play_room.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::PlayRoom;
using testing::Scenario;

// Clears the values that select a progress flag or a route, since starting a room can leave some
// set. Call it after start and before setting the identity under test; with these at 0,
// completion_route finds no row.
void no_identity(Globals& g) {
    g.muspace[0] = 0;
    g.world[1] = 0;
    g.dorados[1] = 0;
    g.darknesy[1] = 0;
    g.spacelvlss[1] = 0;
    g.dashql[0] = 0;
    g.dashbr[0] = 0;
    g.storysounds[1] = 0;
}

// A key as "section|key=value".
struct Key {
    std::string section, key;
    double value;
};

// Both the expected and the read value pass through format_real, so they compare as equal text,
// and a failed comparison prints the section, key and number together.
std::string text_of(const std::string& section, const std::string& key, double value) {
    return section + "|" + key + "=" + format_real(value);
}

TEST(Completion, TheIdentitySelectsTheFlagsAndEachRowWritesItsKeys) {
    struct Case {
        const char* what;
        std::function<void(Globals&)> set;
        std::vector<Key> in_place;    // written where they stand
        std::vector<Key> rewritten;   // deleted first: written again at their section's end
    };
    // Rows of different groups add up: world 8 with dorados 2 writes both winnertelvan and
    // winner3[02]. Inside group A the first match ends the search, so muspace 8 with world 8
    // writes the omni key alone. A mark is raised but not lowered: winner3[2] at 2 is written back
    // as 2 although the world level by itself would give 1.
    const Case cases[] = {
        {"QL_OMNITRIX", [](Globals& g) { g.muspace[0] = 8; }, {}, {{"omni", "global.winnerpmitrixs", 1}}},
        {"the hard level", [](Globals& g) { g.world[1] = 8; }, {}, {{"tuptup", "global.winnertelvan", 1}}},
        {"the SW list", [](Globals& g) { g.muspace[0] = 6; }, {}, {{"hallo", "global.winnerhalloweeen", 1}}},
        {"QL_WILDFIRE", [](Globals& g) { g.muspace[0] = 1; }, {{"vantor", "global.winner[01]", 1}}, {}},
        {"QL_PARTY_TIME", [](Globals& g) { g.muspace[0] = 7; },
         {{"vantor", "global.winner[07]", 1}, {"vantor", "global.winnernormales", 1}}, {}},
        {"group A acts on its first match only", [](Globals& g) { g.muspace[0] = 8; g.world[1] = 8; }, {},
         {{"omni", "global.winnerpmitrixs", 1}}},
        {"LVL_01_WORLD_01 marks adventure level 1", [](Globals& g) { g.world[1] = 2; },
         {{"aventura", "global.winner2[01]", 1}, {"aventura", "global.winner3[01]", 1}}, {}},
        {"a world level never lowers a gold mark", [](Globals& g) { g.world[1] = 1; g.winner3[2] = 2; },
         {{"aventura", "global.winner2[02]", 1}, {"aventura", "global.winner3[02]", 2}}, {}},
        {"the last adventure level, first time", [](Globals& g) { g.world[1] = 5; },
         {{"aventura", "global.winneraventure", 1}, {"aventura", "global.winner2[05]", 1},
          {"aventura", "global.winner3[05]", 1}}, {}},
        {"the last adventure level again", [](Globals& g) { g.world[1] = 5; g.winner3[5] = 1; },
         {{"aventura", "global.winneraventure", 0}, {"aventura", "global.winner2[05]", 1},
          {"aventura", "global.winner3[05]", 1}}, {}},
        {"a gold level", [](Globals& g) { g.dorados[1] = 3; g.winner3[3] = 1; },
         {{"aventura", "global.winner3[03]", 2}}, {}},
        {"the BR pack", [](Globals& g) { g.dashbr[0] = 1; },
         {{"brundle", "global.winbr[01]", 1}, {"brundle", "global.winderstered", 1}}, {}},
        {"QL_LULLABY", [](Globals& g) { g.dashql[0] = 1; },
         {{"quillon", "global.winql[01]", 1}, {"quillon", "global.winnerlullaby", 1}}, {}},
        {"QL_SUPER_DUPER", [](Globals& g) { g.dashql[0] = 3; }, {{"quillon", "global.winql[03]", 1}}, {}},
        {"DN_HUNTER", [](Globals& g) { g.darknesy[1] = 4; }, {}, {{"darkness", "global.windn[04]", 1}}},
        {"SP_GRAVITY", [](Globals& g) { g.spacelvlss[1] = 2; }, {}, {{"space", "global.winsp[02]", 1}}},
        {"the story level", [](Globals& g) { g.storysounds[1] = 1; }, {},
         {{"story", "global.story[01]", 1}, {"story", "global.story[02]", 1}}},
        {"the hard level with a gold value left over", [](Globals& g) { g.world[1] = 8; g.dorados[1] = 2; },
         {{"aventura", "global.winner3[02]", 2}}, {{"tuptup", "global.winnertelvan", 1}}},
        {"values outside every row", [](Globals& g) { g.muspace[0] = 9; g.world[1] = 6; g.dorados[1] = 6; }, {}, {}},
        {"practice mode", [](Globals& g) { g.muspace[0] = 1; g.darknesy[1] = 2; g.practixd[0] = 1; }, {}, {}},
    };
    for (const Case& c : cases) {
        // A new scenario for each case keeps progress from leaking over; winneraventure, for one,
        // comes out as 1 or 0 depending on whether winner3[5] was already set.
        Scenario s;
        // Each key the case expects stands in the file with 0, before a marker key of its
        // section: a key written in place stays before the marker, a rewritten one moves
        // past it.
        std::map<std::string, std::vector<std::string>> before;
        // Keys of both lists are gathered by section, so a section appears once in the file
        // however many keys it holds.
        for (const auto* list : {&c.in_place, &c.rewritten})
            for (const Key& k : *list) before[k.section].push_back(k.key);
        // For DN_HUNTER the file reads [darkness], global.windn[04]="0", marker="1". Afterwards
        // the marker must come first and global.windn[04] second with 1, which shows that the key
        // was deleted and appended.
        std::string file;
        for (const auto& [section, keys] : before) {
            file += "[" + section + "]\n";
            for (const std::string& key : keys) file += key + "=\"0\"\n";
            file += "marker=\"1\"\n";
        }
        const std::string path = s.save_folder().file("data.ini");
        // A case that expects no keys starts with no file, so the mere presence of one later
        // proves a write.
        if (!file.empty()) { ASSERT_TRUE(write_file_atomic(path, file)); }
        s.start("R_ENGINE_DEMO");
        // The order matters: start may set identity values, no_identity clears them, and only then
        // does the case set its own. Creating O_GG comes last because it reads them.
        no_identity(s.g());
        c.set(s.g());
        // No step follows: the flags and keys are written during creation, not when the fade ends.
        s.world().create_instance(k::O_GG, 0, 0);

        if (file.empty()) {
            EXPECT_FALSE(file_exists(path)) << c.what << ": nothing is written";
            continue;
        }
        // A file that cannot be read is parsed as empty, so the comparison below fails with the
        // case's name instead of stopping the test.
        const IniDocument after = IniDocument::parse(read_whole_file(path).value_or(""));
        std::map<std::string, std::vector<std::string>> expected;
        // The order of these three loops is itself the expectation: keys written in place, then
        // the marker, then the rewritten keys. Swapping them would change what is tested.
        for (const Key& k : c.in_place) expected[k.section].push_back(text_of(k.section, k.key, k.value));
        for (const auto& [section, keys] : before) expected[section].push_back(text_of(section, "marker", 1));
        for (const Key& k : c.rewritten) expected[k.section].push_back(text_of(k.section, k.key, k.value));
        for (const auto& [section, keys] : before) {
            std::vector<std::string> got;
            // The keys are taken in the order they stand in the file. A value that is missing or
            // not a number becomes -1, which no case expects.
            for (const std::string& key : after.keys(section))
                got.push_back(text_of(section, key, after.number(section, key).value_or(-1)));
            EXPECT_EQ(got, expected[section]) << c.what;
        }
        // The loop above looks only into the sections the case names; the equal count rules out an
        // extra one.
        EXPECT_EQ(after.sections().size(), before.size()) << c.what << ": no other section is written";
    }
}

TEST(Completion, TheGainFadesAndTheRoomChanges101StepsLaterAt60And51At30) {
    struct Case { int fps, steps; double gain_before_change; };
    // The gain drops 0.01 a step at both rates, while the wait is shortened at 30. After 100 steps
    // at 60 it is 1 - 100 * 0.01 = 0; after 50 steps at 30 it is 1 - 50 * 0.01 = 0.5, so there the
    // room changes halfway through the fade.
    for (auto [fps, steps, gain] : {Case{60, 101, 0}, Case{30, 51, 0.5}}) {
        Scenario s(1, fps);
        s.start("R_ENGINE_DEMO");
        no_identity(s.g());
        s.g().muspace[0] = 1;
        s.world().create_instance(k::O_GG, 0, 0);
        s.step();
        EXPECT_NEAR(s.world().audio().master_gain(), 0.99, 1e-9) << fps;
        // One step has run already, so this stops one short of the change: 1 + 99 = 100 at 60, 1 +
        // 49 = 50 at 30.
        s.step(steps - 2);
        EXPECT_EQ(s.room(), "R_ENGINE_DEMO") << fps;
        EXPECT_NEAR(s.world().audio().master_gain(), gain, 1e-9) << fps;
        s.step();
        EXPECT_EQ(s.room(), "O_MENU_LEVELS") << fps << ": the classic levels' page";
        EXPECT_DOUBLE_EQ(s.world().audio().master_gain(), 1) << fps << ": its room's end puts the gain back";
    }
}

TEST(Completion, EveryRouteRowThatHoldsAsksAndTheLastDecides) {
    struct Case {
        const char* what;
        std::function<void(Globals&)> set;
        const char* room;
        // Left out of a case it is 0, so those cases also check that the route asks for no clip.
        double secuencia = 0;
    };
    // Where two rows hold, the later one wins: world 8 alone leads to O_MENU_SELECT_MODE, but with
    // dorados 2 the gold row comes after it and leads to O_MENU_ADVENTURE_LEVELS. What an earlier
    // row did on the way stays done, which is why muspace 7 with world 2 still leaves secuencia at
    // 6.
    const Case cases[] = {
        {"the BR pack", [](Globals& g) { g.dashbr[0] = 1; }, "O_MENU_SELECT_MODE"},
        {"a QL level", [](Globals& g) { g.dashql[0] = 2; }, "O_MENU_LVL_QL"},
        {"the story level", [](Globals& g) { g.storysounds[1] = 1; }, "O_MENU_SELECT_MODE"},
        {"a DN level", [](Globals& g) { g.darknesy[1] = 5; }, "O_MENU_LVL_DN"},
        {"an SP level", [](Globals& g) { g.spacelvlss[1] = 1; }, "O_MENU_LVL_SP"},
        {"a classic level", [](Globals& g) { g.muspace[0] = 3; }, "O_MENU_LEVELS"},
        {"the SW list", [](Globals& g) { g.muspace[0] = 6; }, "O_MENU_SELECT_MODE"},
        {"the vault's reward level", [](Globals& g) { g.muspace[0] = 7; }, "R_INTRO_STORY", 6},
        {"the reward level in practice", [](Globals& g) { g.muspace[0] = 7; g.practixd[0] = 1; }, "VAULT_MASTER"},
        {"QL_OMNITRIX", [](Globals& g) { g.muspace[0] = 8; }, "O_MENU_SELECT_MODE"},
        {"an adventure level", [](Globals& g) { g.world[1] = 4; }, "O_MENU_ADVENTURE_LEVELS"},
        {"the hard level", [](Globals& g) { g.world[1] = 8; }, "O_MENU_SELECT_MODE"},
        {"a gold level", [](Globals& g) { g.dorados[1] = 5; }, "O_MENU_ADVENTURE_LEVELS"},
        {"the hard level with a gold value", [](Globals& g) { g.world[1] = 8; g.dorados[1] = 2; },
         "O_MENU_ADVENTURE_LEVELS"},
        {"a classic value with the hard level", [](Globals& g) { g.muspace[0] = 1; g.world[1] = 8; },
         "O_MENU_SELECT_MODE"},
        {"the reward level asks for its clip even when a later row decides",
         [](Globals& g) { g.muspace[0] = 7; g.world[1] = 2; }, "O_MENU_ADVENTURE_LEVELS", 6},
    };
    for (const Case& c : cases) {
        Scenario s;
        s.start("R_ENGINE_DEMO");
        no_identity(s.g());
        c.set(s.g());
        // completion_route is called directly, with no completion object and no steps. It also
        // sets secuencia, so it has to run before the next check.
        EXPECT_EQ(completion_route(s.world()).value_or("none"), c.room) << c.what;
        EXPECT_DOUBLE_EQ(s.g().secuencia, c.secuencia) << c.what;
    }
    Scenario s;
    s.start("R_ENGINE_DEMO");
    no_identity(s.g());
    EXPECT_FALSE(completion_route(s.world())) << "no identity, no row";
}

// A level room named by the tables, entered from a menu room, with a floor to run on.
std::string level_room_text(const char* name) {
    std::string text = std::string("room ") + name + "\nsize 3000 500\nspeed 60\nview 0 0 889 500\n" +
                       "instance object294 100 360\n";
    // Sixty blocks set 50 apart, from 0 to 2950, span the room's width of 3000, so the runner has
    // ground under it for the whole wait.
    for (int x = 0; x < 3000; x += 50) text += "instance OBJ_0_SOLID " + std::to_string(x) + " 400\n";
    return text;
}

TEST(Completion, WithNoRouteALevelGoesBackToTheMenuItWasEnteredFrom) {
    Scenario s(Scenario::ExtraRoom{level_room_text("R_NIVEL_PRUEBA"), "R_NIVEL_PRUEBA"});
    // The menu room has to be entered first: going from it into the level is what fills
    // entry_menu_room.
    s.start("O_MENU_LVL_SP");
    s.world().goto_room("R_NIVEL_PRUEBA");
    // The completion may only be made once the player exists, since the room restarts after its
    // warm-up and an object made earlier would belong to the run that is thrown away.
    ASSERT_TRUE(s.step_until([&] { return s.world().exists(k::O_PLAYER_01); }, 40)) << "warmed up and restarted";
    EXPECT_EQ(s.g().entry_menu_room, "O_MENU_LVL_SP");
    s.world().create_instance(k::O_GG, 0, 0);
    // The wait is the same as with a route: nothing changes in 100 steps and the room changes on
    // the next.
    s.step(100);
    EXPECT_EQ(s.room(), "R_NIVEL_PRUEBA");
    s.step();
    EXPECT_EQ(s.room(), "O_MENU_LVL_SP");
}

TEST(Completion, WithNoRouteADevelopmentRoomStaysWhereItIs) {
    Scenario s;
    s.g().ya[0] = 1;
    s.g().entry_menu_room = "O_MENU_LVL_SP";   // left by an earlier level
    s.start("R_DEV_RUN");
    no_identity(s.g());
    s.world().create_instance(k::O_GG, 0, 0);
    // Well past the 101 steps a room change takes, so a remembered menu that was wrongly used
    // would have shown by now.
    s.step(120);
    EXPECT_EQ(s.room(), "R_DEV_RUN");
}

TEST(Completion, ADeathThatCutsItShortPutsTheGainBack) {
    PlayRoom p;
    p.land();
    p.s.world().create_instance(k::O_GG, 0, 0);
    p.s.step(10);
    EXPECT_NEAR(p.s.world().audio().master_gain(), 0.9, 1e-9);
    const Instance* c = p.cube();
    // Placed relative to the cube, 40 ahead and 50 above the floor's top, so the run meets it
    // within the 30 steps allowed below.
    p.s.world().create_instance(k::OBJ_25_HAZARD, c->x + 40, testing::floor_top - 50);
    ASSERT_TRUE(p.s.step_until([&] { return p.s.world().exists(k::O_MUERTE_01); }, 30));
    EXPECT_FALSE(p.s.world().exists(k::O_GG));
    // Read on the step the death object appears, long before the room starts again, so it is the
    // death that restores the gain and not the end of the room.
    EXPECT_DOUBLE_EQ(p.s.world().audio().master_gain(), 1) << "the next attempt plays at full gain";
}

TEST(Completion, InPracticeItFadesAndReturnsButRecordsNothing) {
    Scenario s;
    s.start("R_ENGINE_DEMO");
    no_identity(s.g());
    s.g().darknesy[1] = 1;
    s.g().practixd[0] = 1;
    s.world().create_instance(k::O_GG, 0, 0);
    // Checked straight after creation, the moment at which a completion outside practice would
    // have set the mark.
    EXPECT_DOUBLE_EQ(s.g().windn[1], 0);
    // Creation asks for an advert once; the way out of the room asks again and then loads the
    // next, which gives the three calls at the end. The log marks them as not initialised because
    // nothing here started the advert service.
    EXPECT_EQ(s.services().null_adverts()->calls(), std::vector<std::string>{"show (not initialised)"});
    s.step(101);
    EXPECT_EQ(s.room(), "O_MENU_LVL_DN");
    EXPECT_EQ(s.services().null_adverts()->calls(),
              (std::vector<std::string>{"show (not initialised)", "show (not initialised)", "load (not initialised)"}));
}

}  // namespace
}  // namespace ritmo
