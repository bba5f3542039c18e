// The editor's saved levels: the level file and "levels.ini", the save button and its
// prompt, the counter, the hardened load, the list in the my-levels room, opening and
// deleting.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <tuple>

#include "engine/io/files.h"
#include "engine/io/ini.h"
#include "game/editor/floor_editor.h"
#include "game/editor/level_files.h"
#include "game/editor/level_list.h"
#include "game/state/elements.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/editor.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/levelfiles.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/runner.h"
#include "tests/game/editor/editor_scene.h"

namespace ritmo {
namespace {

using testing::EditorScene;
using testing::Scenario;
using testing::slurp;

// Binary mode keeps the bytes as given, line ends included. The temporary stream closes before the
// function returns, so the file can be read at once; an older file of that name is replaced.
void put(const Scenario& s, const std::string& name, const std::string& text) {
    std::ofstream(s.save_folder().file(name), std::ios::binary) << text;
}

// Parses the file anew on each call. A document kept from an earlier call holds the old contents,
// so a test has to call this again after a save.
IniDocument file_of(const Scenario& s, const std::string& name) { return IniDocument::parse(slurp(s.save_folder().file(name))); }

// A missing key or one that is no number gives -12345, so it cannot pass for a real 0 in a
// comparison.
double number_in(const IniDocument& d, const char* section, const std::string& key) {
    return d.number(section, key).value_or(-12345);
}

// The level's own instances as (kind, x, y, angle), sorted.
using Placed = std::tuple<int, double, double, double>;
// Keeps palette elements, the floor and obj_x, and leaves out the rest of the room, such as the
// controller. Sorting makes two rooms equal when they hold the same things, whatever order these
// were created in.
std::vector<Placed> level_of(World& w) {
    std::vector<Placed> out;
    // Inactive instances are taken too, or the result would change with what happens to be
    // switched off at that moment.
    for (Instance* i : w.all_of_including_inactive(all_kinds))
        if (palette_cell_of(i->kind()) > 0 || i->kind() == k::obj_floor || i->kind() == k::obj_x)
            out.emplace_back(i->kind(), static_cast<double>(i->x), static_cast<double>(i->y),
                             static_cast<double>(i->image_angle));
    std::sort(out.begin(), out.end());
    return out;
}

// The save button's middle in the room.
void press_save(EditorScene& e) { e.click(e.view_x() + 75, e.view_y() + 725 + 37); }

// A small level: a hazard and a block, the block turned once.
void build_small_level(EditorScene& e) {
    e.w().create_instance(k::OBJ_25_HAZARD, 400, 750);
    Instance* block = e.w().create_instance(k::OBJ_2_BLOCK, 600, 700);
    // An angle other than 0 shows that the file carries the real angle and not just a default.
    block->image_angle = 90;
}

TEST(LevelFiles, TheFirstSaveOfANewLevelAsksItsNameAndWritesBothFiles) {
    EditorScene e;
    build_small_level(e);
    // This flag makes the save ask for a name and take a new number. The save clears it, which is
    // why the second press further down asks nothing.
    e.g().newlevel = 1;
    // The answer has to be queued before the press, as the save asks for it while the steps run.
    // It holds blanks at both ends and the characters an ini file gives a meaning to.
    e.s.services().scripted_dialogs()->script_text(" Mi nivel ]=#; \"x\" ");
    press_save(e);
    e.s.step(2);
    const auto& asked = e.s.services().scripted_dialogs()->questions();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "ask_text Nombre del nivel []");

    const IniDocument index = file_of(e.s, "levels.ini");
    // Exactly these two sections: the bracket and the equals sign in the name must not be read
    // back as structure of the file.
    EXPECT_EQ(index.sections(), (std::vector<std::string>{"levelnames", "levels"}));
    EXPECT_EQ(number_in(index, "levels", "levelnumber"), 1);
    EXPECT_EQ(index.raw("levelnames", "0").value_or("?"), " Mi nivel ]=#; \"x\" ");
    EXPECT_EQ(e.g().current, "0");
    EXPECT_EQ(e.g().newlevel, 0);
    EXPECT_EQ(e.g().levelname, " Mi nivel ]=#; \"x\" ");

    const IniDocument level = file_of(e.s, "0.ini");
    // The count covers every instance in the room, inactive ones and the interface included, not
    // only the elements that were built.
    const double inst = number_in(level, "inst", "inst");
    EXPECT_EQ(inst, static_cast<double>(e.w().all_of_including_inactive(all_kinds).size()));
    // Entry 0 is the room's first instance, the controller; every entry has all four keys.
    EXPECT_EQ(number_in(level, "ind", "0"), k::obj_control);
    for (int i = 0; i < inst; ++i)
        for (const char* section : {"posx", "posy", "ind", "angle"})
            EXPECT_TRUE(level.has_key(section, std::to_string(i))) << section << " " << i;
    bool turned_block = false;
    // Entry 0 is the controller, so the search starts at 1. Position and angle must belong to the
    // same entry as the kind, which shows that the sections share one numbering.
    for (int i = 1; i < inst; ++i)
        if (number_in(level, "ind", std::to_string(i)) == k::OBJ_2_BLOCK)
            turned_block = number_in(level, "posx", std::to_string(i)) == 600 &&
                           number_in(level, "angle", std::to_string(i)) == 90;
    EXPECT_TRUE(turned_block);

    // A second save in the same visit writes the same file again and keeps the counter.
    e.w().create_instance(k::OBJ_29_HAZARD, 800, 750);
    // The level now has the number 0 in current, so this save goes to 0.ini again: one instance
    // more in the count, no second question, no 1.ini.
    press_save(e);
    e.s.step(2);
    EXPECT_EQ(e.s.services().scripted_dialogs()->questions().size(), 1u);
    EXPECT_EQ(number_in(file_of(e.s, "levels.ini"), "levels", "levelnumber"), 1);
    EXPECT_EQ(number_in(file_of(e.s, "0.ini"), "inst", "inst"), inst + 1);
    EXPECT_FALSE(level_file_exists(1));
}

TEST(LevelFiles, AnOverwriteBySmallerRoomLeavesTheHigherKeys) {
    EditorScene e;
    // Forty more instances make the first file longer than the second by a known number of
    // entries.
    for (int i = 0; i < 40; ++i) e.w().create_instance(k::OBJ_2_BLOCK, 400 + 50 * i, 700);
    ASSERT_TRUE(write_level_file(e.w(), 3));
    const double big = number_in(file_of(e.s, "3.ini"), "inst", "inst");
    e.w().destroy_all(k::OBJ_2_BLOCK);
    // The step lets the destroyed blocks leave the room before it is counted again.
    e.s.step();
    ASSERT_TRUE(write_level_file(e.w(), 3));
    const IniDocument after = file_of(e.s, "3.ini");
    const double small = number_in(after, "inst", "inst");
    EXPECT_EQ(small, big - 40);
    // With a first count of 60, for example, the second is 20, yet key 59 is still in the file.
    // Whoever reads a level must therefore go by the inst count and not by the keys found.
    EXPECT_TRUE(after.has_key("ind", std::to_string(static_cast<int>(big) - 1)));
}

TEST(LevelFiles, TheInterfaceAsNothingFormWritesTheSaveLoadAndControllerAs209InPlace) {
    EditorScene e;
    ASSERT_TRUE(write_level_file(e.w(), 2, SaveForm::interface_as_nothing));
    const IniDocument level = file_of(e.s, "2.ini");
    const std::vector<Instance*> all = e.w().all_of_including_inactive(all_kinds);
    // Entry i is instance i of the room's list. The three interface kinds keep their entry and
    // position and only their number changes, so no later entry moves up.
    for (std::size_t i = 0; i < all.size(); ++i) {
        const int kind = all[i]->kind();
        const bool nothing = kind == k::obj_save || kind == k::obj_load || kind == k::obj_control;
        EXPECT_EQ(number_in(level, "ind", std::to_string(i)), nothing ? k::obj_nothing : kind) << i;
        EXPECT_EQ(number_in(level, "posx", std::to_string(i)), static_cast<double>(all[i]->x)) << i;
    }
}

TEST(LevelFiles, NamesReadBackAsTyped) {
    Scenario s;
    // Longer than the limit on purpose; the table below expects the first level_name_max_bytes
    // bytes of it.
    const std::string long_name(300, 'n');
    struct Case {
        std::string typed, kept;
    };
    // Line breaks and tabs are dropped, not turned into blanks. In UTF-8 the ñ takes two bytes, so
    // after 255 letters it would pass the limit; it goes as a whole and 255 bytes stay.
    const Case cases[] = {
        {"  blanks at both ends  ", "  blanks at both ends  "},
        {"]", "]"},
        {"[levels]", "[levels]"},
        {"levelnumber=0", "levelnumber=0"},
        {";", ";"},
        {"#", "#"},
        {"\"quoted\"", "\"quoted\""},
        {"a\\b", "a\\b"},
        {"ñ€", "ñ€"},
        {"line\nbreak\ttab", "linebreaktab"},
        {long_name, long_name.substr(0, level_name_max_bytes)},
        {std::string(255, 'a') + "ñ", std::string(255, 'a')},   // no half of a character
        {"", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Here n is the level's number and the key of its name. Each call also moves the counter
        // to n + 1, so after the 13 names it stands at 13.
        ASSERT_TRUE(record_new_level(n, clean_level_name(c.typed)));
        // The "?" tells a lost name from an empty one: the last case must read back as "" and not
        // as missing.
        EXPECT_EQ(level_name(n).value_or("?"), c.kept) << n;
        ++n;
    }
    const IniDocument index = file_of(s, "levels.ini");
    // All the names now share one file. One read as structure, such as "[levels]" or
    // "levelnumber=0", would show here as an extra section, an extra key or a wrong counter.
    EXPECT_EQ(index.sections(), (std::vector<std::string>{"levelnames", "levels"}));
    EXPECT_EQ(index.keys("levels"), std::vector<std::string>{"levelnumber"});
    EXPECT_EQ(index.keys("levelnames").size(), std::size(cases));
    EXPECT_EQ(number_in(index, "levels", "levelnumber"), n);
}

TEST(LevelFiles, ANewLevelTakesTheCounterMovedPastEveryExistingFile) {
    Scenario s;
    // In an empty folder the counter itself is free and is given back unchanged.
    EXPECT_EQ(free_level_number(0).value_or(-1), 0);
    put(s, "0.ini", "[inst]\ninst=0\n");
    put(s, "1.ini", "[inst]\ninst=0\n");
    put(s, "3.ini", "[inst]\ninst=0\n");
    // With 0, 1 and 3 taken, the search from 0 stops at the gap, 2, while from 3 it goes on to 4.
    // A negative counter is treated as 0 and so finds 2 as well.
    EXPECT_EQ(free_level_number(0).value_or(-1), 2);
    EXPECT_EQ(free_level_number(3).value_or(-1), 4);
    EXPECT_EQ(free_level_number(-7).value_or(-1), 2);
    EXPECT_EQ(free_level_number(9999).value_or(-1), 9999);
    // An empty file still counts as taken. As 9999 is the last number, the search then gives
    // nothing; it does not go back to the gap at 2.
    put(s, "9999.ini", "");
    EXPECT_FALSE(free_level_number(9999));
    EXPECT_FALSE(free_level_number(10000));
}

TEST(LevelFiles, AResetCounterNeverOverwritesASavedLevel) {
    EditorScene e;
    // The counter says 0 although 0.ini exists, as after "levels.ini" was lost or reset.
    put(e.s, "levels.ini", "[levels]\nlevelnumber=0\n");
    put(e.s, "0.ini", "[inst]\ninst=1\n");
    // The bytes are kept to compare with after the save; the level must go to 1.ini instead and
    // leave the counter at 2.
    const std::string before = slurp(e.s.save_folder().file("0.ini"));
    e.g().newlevel = 1;
    e.s.services().scripted_dialogs()->script_text("next");
    press_save(e);
    e.s.step(2);
    EXPECT_EQ(slurp(e.s.save_folder().file("0.ini")), before);
    EXPECT_TRUE(level_file_exists(1));
    EXPECT_EQ(e.g().current, "1");
    EXPECT_EQ(number_in(file_of(e.s, "levels.ini"), "levels", "levelnumber"), 2);
}

TEST(LevelFiles, AFullListMakesNoLevelAndSaysSo) {
    EditorScene e;
    // At 10000 the counter is past the last number, 9999, so no number can be given out.
    put(e.s, "levels.ini", "[levels]\nlevelnumber=10000\n");
    e.g().newlevel = 1;
    e.s.services().scripted_dialogs()->script_text("one too many");
    press_save(e);
    e.s.step(2);
    const auto& asked = e.s.services().scripted_dialogs()->questions();
    // The name is asked for first and the message follows, so the player has already typed a name
    // when the save is refused.
    ASSERT_EQ(asked.size(), 2u);
    // Searching back from position 0 makes this a test for how the text begins; its wording is
    // left open.
    EXPECT_EQ(asked[1].rfind("message ", 0), 0u);
    EXPECT_FALSE(level_file_exists(9999));
}

// A hand-made file, entry by entry: what is made, what is passed over without a word,
// and what is named on standard error.
TEST(LevelLoad, MakesOnlyTheLevelAndNamesWhatItCannotUse) {
    EditorScene e;
    struct Entry {
        // Kept as text, so that forms which are no number, such as "abc" and "inf", can be put in
        // the file as they are.
        std::string ind, x, y;
        // The outcomes are made, passed over without a word, and passed over with a line in the
        // report.
        enum { made, silent, said } outcome;
    };
    // The place in this table is the entry's number in the file, and the messages checked below
    // name entries 27 and 28, so a row added before those shifts them. Entry 0 would be silent
    // under its own number too. Kind 2707 stands here twice, at x 100 and x 700, to show which one
    // wins. The last row shows that "100.000000" is taken as the whole number 100, while "2.5" is
    // refused.
    const std::vector<Entry> entries = {
        {"203", "0", "0", Entry::silent},   // entry 0: never read
        {"2", "100", "700", Entry::made},   {"25", "150", "750", Entry::made},  {"73", "200", "650", Entry::made},
        {"99", "250", "650", Entry::made},  {"81", "300", "650", Entry::made},  {"115", "350", "750", Entry::made},
        {"38", "400", "650", Entry::made},  {"42", "450", "650", Entry::made},  {"53", "500", "650", Entry::made},
        {"129", "550", "650", Entry::made}, {"2722", "600", "700", Entry::made}, {"2716", "650", "700", Entry::made},
        {"2707", "100", "797", Entry::silent}, {"2707", "700", "797", Entry::silent},
        {"169", "50", "800", Entry::silent}, {"189", "0", "725", Entry::silent}, {"190", "0", "600", Entry::silent},
        {"202", "0", "0", Entry::silent},   {"203", "0", "0", Entry::silent},   {"205", "0", "0", Entry::silent},
        {"209", "0", "0", Entry::silent},   {"213", "0", "0", Entry::silent},   {"184", "450", "850", Entry::silent},
        {"146", "50", "800", Entry::silent}, {"2031", "0", "0", Entry::silent}, {"0", "0", "850", Entry::silent},
        {"300", "800", "700", Entry::said}, {"99999", "0", "0", Entry::said},   {"-1", "0", "0", Entry::said},
        {"2.5", "0", "0", Entry::said},     {"abc", "0", "0", Entry::said},     {"2", "inf", "700", Entry::said},
        {"100.000000", "850.000000", "650.000000", Entry::made},
    };
    std::string posx = "[posx]\n", posy = "[posy]\n", ind = "[ind]\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        posx += std::to_string(i) + "=" + entries[i].x + "\n";
        posy += std::to_string(i) + "=" + entries[i].y + "\n";
        ind += std::to_string(i) + "=" + entries[i].ind + "\n";
    }
    // The count is the size of the table, 34, so the entries run from 0 to 33. No angle section is
    // written, so the load has to manage without one.
    put(e.s, "4.ini", "[inst]\ninst=" + std::to_string(entries.size()) + "\n" + posx + posy + ind);
    const std::size_t before = level_of(e.w()).size();
    std::vector<std::string> said;
    const LoadReport r = load_level_file(e.w(), 4, &said);
    // Skips entry 0, which the load never reads. Of the other 33 entries, 13 are made, 14 are
    // silent and 6 are said.
    const auto count = [&](auto outcome) {
        return static_cast<int>(std::count_if(entries.begin() + 1, entries.end(), [&](const Entry& x) { return x.outcome == outcome; }));
    };
    // The start marker counts as made once: the file's last.
    EXPECT_EQ(r.made, count(Entry::made) + 1);
    EXPECT_EQ(r.reported, count(Entry::said));
    ASSERT_EQ(said.size(), static_cast<std::size_t>(count(Entry::said)));
    EXPECT_EQ(said[0], "level 4.ini entry 27: object number 300 (OBJ_300_LEVEL_END) is no part of a level, skipped");
    EXPECT_EQ(said[1], "level 4.ini entry 28: object number 99999 names no kind, skipped");
    // The room gains 13 while the report says 14. The difference is the start marker, of which
    // there is still just one.
    EXPECT_EQ(level_of(e.w()).size(), before + count(Entry::made));
    ASSERT_EQ(e.count(k::EDITOR_CUBO_START), 1);
    // The second 2707 entry, at x 700, decides where the marker stands; the one at 100 leaves
    // nothing behind.
    EXPECT_EQ(static_cast<double>(e.w().first(k::EDITOR_CUBO_START)->x), 700);
    // The play objects and a second save button must not come out of a file, or the editor would
    // have a running player or double buttons.
    EXPECT_EQ(e.count(k::O_PLAYER_01), 0);
    EXPECT_EQ(e.count(k::OBJ_300_LEVEL_END), 0);
    EXPECT_EQ(e.count(k::O_GG), 0);
    EXPECT_EQ(e.count(k::obj_save), 1);
    ASSERT_EQ(e.count(k::obj_floor), 1);
    EXPECT_EQ(static_cast<obj_floor*>(e.w().first(k::obj_floor))->follow, 0);
}

TEST(LevelLoad, TheEntryCountIsBoundedAndItsBadFormsReadAsNone) {
    struct Case {
        const char* inst;
        int made;
    };
    // An empty text leaves the inst key out. The count includes entry 0, which is never made: "1"
    // makes nothing, "2" makes entry 1, and "3.7" is cut to 3 and makes entries 1 and 2. "1e9"
    // must end soon and make just the three entries that are there.
    for (const Case& c : {Case{"", 0}, Case{"0", 0}, Case{"1", 0}, Case{"2", 1}, Case{"abc", 0}, Case{"1e9", 3},
                          Case{"-5", 0}, Case{"3.7", 2}}) {
        SCOPED_TRACE(c.inst);
        EditorScene e;
        put(e.s, "1.ini",
            std::string("[inst]\n") + (*c.inst ? std::string("inst=") + c.inst + "\n" : "") +
                "[posx]\n1=100\n2=150\n3=200\n[posy]\n1=700\n2=700\n3=700\n[ind]\n1=2\n2=3\n3=4\n");
        std::vector<std::string> said;
        EXPECT_EQ(load_level_file(e.w(), 1, &said).made, c.made);
        // Even a huge count may give no more than the fixed number of lines and one closing line.
        EXPECT_LE(said.size(), static_cast<std::size_t>(level_report_lines) + 1);
    }
}

TEST(LevelLoad, AFileOfManyBadEntriesSaysTwentyLinesAndACount) {
    EditorScene e;
    std::string ind = "[ind]\n";
    // Starts at 1, as entry 0 would not be reported. With inst=60 that leaves 59 bad entries.
    for (int i = 1; i < 60; ++i) ind += std::to_string(i) + "=99999\n";
    put(e.s, "8.ini", "[inst]\ninst=60\n" + ind);
    std::vector<std::string> said;
    EXPECT_EQ(load_level_file(e.w(), 8, &said).reported, 59);
    // All 59 are counted in the report, but only the first 20 get a line of their own; the closing
    // line gives the other 39.
    ASSERT_EQ(said.size(), static_cast<std::size_t>(level_report_lines) + 1);
    EXPECT_EQ(said.back(), "level 8.ini: 39 more entries skipped");
}

TEST(LevelLoad, AMissingFileLoadsNothing) {
    EditorScene e;
    const std::size_t before = level_of(e.w()).size();
    // The found flag tells a missing file from an empty level, which would also make nothing.
    EXPECT_FALSE(load_level_file(e.w(), 7).found);
    EXPECT_EQ(level_of(e.w()).size(), before);
}

// The list: a level opened, saved and opened again keeps the same elements and count.
TEST(LevelList, AnOpenedLevelComesBackAsSavedThreeTimesOver) {
    // The outer scene lives through all the rounds, so each round opens the file that the round
    // before it saved.
    Scenario s;
    {
        EditorScene e;   // its own save folder: the level is copied across
        build_small_level(e);
        e.w().create_instance(k::obj_x, 900, 700);
        ASSERT_TRUE(write_level_file(e.w(), 0));
        ASSERT_TRUE(record_new_level(0, "round trip"));
        put(s, "0.ini", slurp(e.s.save_folder().file("0.ini")));
        put(s, "levels.ini", slurp(e.s.save_folder().file("levels.ini")));
    }
    // Creating the inner scene pointed the save folder at its own, so without this line the rounds
    // would look for the level in the wrong place.
    set_save_folder(s.save_folder().path());   // the inner scene's folder is gone
    std::vector<Placed> first;
    double first_inst = -1;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        s.start("R_ENGINE_DEMO");
        // The way here does not pass through the hub, which reads the counter from "levels.ini",
        // so the test sets it by hand for the list to be built.
        s.g().levelnumber = 1;
        s.world().goto_room("O_MENU_MIS_NIVELES");
        s.step();
        ASSERT_EQ(s.world().count(k::obj_levels), 1);
        Instance* entry = s.first(k::obj_levels);
        EXPECT_EQ(static_cast<obj_levels*>(entry)->caption, "round trip");
        const double ex = entry->x, ey = entry->y;
        // Keeps the press out of the room's first steps. The position was read before, and the
        // entry does not move meanwhile.
        s.step(12);
        // Script lines carry absolute step numbers, hence step_count() plus 1 and 2: the press
        // falls on the next step, the release on the one after, and the two steps below run both.
        s.script(std::to_string(s.world().step_count() + 1) + " press 0 " + std::to_string(ex) + " " + std::to_string(ey) +
                 "\n" + std::to_string(s.world().step_count() + 2) + " release 0 " + std::to_string(ex) + " " +
                 std::to_string(ey) + "\n");
        s.step(2);
        ASSERT_EQ(s.room(), "R_EDITOR");
        EXPECT_EQ(s.g().leveload, "0");
        // The level is built over several steps. The wait ends once the start marker stands and
        // ya[0] is 1, and gives up after 200 steps.
        s.step_until([&] { return s.g().ya[0] == 1 && s.world().exists(k::EDITOR_CUBO_START); }, 200);
        s.step(3);
        EXPECT_EQ(s.g().current, "0");
        EXPECT_EQ(s.g().newlevel, 0);
        EXPECT_EQ(s.g().levelname, "round trip");
        // The builder has to be gone and the interface single; a second controller or save button
        // would be saved too and add up with each round.
        EXPECT_EQ(s.world().count(k::E_CREA_COSAS), 0);
        EXPECT_EQ(s.world().count(k::obj_control), 1);
        EXPECT_EQ(s.world().count(k::obj_save), 1);
        EXPECT_EQ(s.world().count(k::EDITOR_CUBO_START), 1);
        const std::vector<Placed> now = level_of(s.world());
        // The first round sets the measure for the other two. As each round ends with a save, even
        // a small change, such as one instance too many, would show in the next.
        if (round == 0) first = now;
        EXPECT_EQ(now, first);
        ASSERT_TRUE(save_current_level(s.world()));
        const double inst = number_in(file_of(s, "0.ini"), "inst", "inst");
        if (round == 0) first_inst = inst;
        EXPECT_EQ(inst, first_inst);
    }
}

TEST(LevelList, EntriesStandInColumnsWithTheirDeleteButtons) {
    Scenario s;
    // Number 4 has no file, so of 12 numbers only 11 get an entry.
    for (int i = 0; i < 12; ++i)
        if (i != 4) put(s, std::to_string(i) + ".ini", "[inst]\ninst=0\n");
    // Three cases of a name: level 0 has one, level 1 has an empty one, which is shown as empty,
    // and from level 2 on the key is missing, which gives "Unknown Error".
    put(s, "levels.ini", "[levels]\nlevelnumber=12\n[levelnames]\n0=zero\n1=\n");
    s.start("R_ENGINE_DEMO");
    s.g().levelnumber = 12;
    s.world().goto_room("O_MENU_MIS_NIVELES");
    s.step();
    const std::vector<Instance*> entries = s.instances(k::obj_levels);
    const std::vector<Instance*> erases = s.instances(k::obj_erase);
    ASSERT_EQ(entries.size(), 11u);
    ASSERT_EQ(erases.size(), 11u);
    // The index is the place in the list, not the level's number: with level 4 missing, entry(4)
    // is level 5.
    const auto entry = [&](int i) { return static_cast<obj_levels*>(entries[i]); };
    EXPECT_EQ(entry(0)->caption, "zero");
    EXPECT_EQ(entry(1)->caption, "");
    EXPECT_EQ(entry(2)->caption, "Unknown Error");
    EXPECT_EQ(entry(4)->lvl, "5");
    // Level 9 is the ninth entry, at the first column's foot; level 10 heads the next.
    EXPECT_EQ(entry(8)->lvl, "9");
    EXPECT_EQ(static_cast<double>(entry(8)->x), 300);
    EXPECT_EQ(static_cast<double>(entry(8)->y), 996);
    EXPECT_EQ(entry(9)->lvl, "10");
    EXPECT_EQ(static_cast<double>(entry(9)->x), 800);
    EXPECT_EQ(static_cast<double>(entry(9)->y), 96);
    // Delete buttons and entries pair up in order. The same lvl in both matters most, since
    // otherwise a button would delete another row's level.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(static_cast<double>(erases[i]->x), static_cast<double>(entries[i]->x) - 268);
        EXPECT_EQ(static_cast<double>(erases[i]->y), static_cast<double>(entries[i]->y));
        EXPECT_EQ(static_cast<obj_erase*>(erases[i])->lvl, entry(i)->lvl);
    }
    // The cancel button closes the list, and its delete buttons go with it.
    Instance* cancel = s.first(k::obj_cancel);
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(cancel->visible);
    s.step(12);
    // A point a little right of and below the button's position, so that the press lands on it.
    const std::string at = std::to_string(static_cast<double>(cancel->x) + 20) + " " + std::to_string(static_cast<double>(cancel->y) + 20);
    s.script(std::to_string(s.world().step_count() + 1) + " press 0 " + at + "\n" + std::to_string(s.world().step_count() + 2) +
             " release 0 " + at + "\n");
    // Two steps for press and release, and two more for the list and its delete buttons to go.
    s.step(4);
    EXPECT_EQ(s.world().count(k::obj_levels), 0);
    EXPECT_EQ(s.world().count(k::obj_erase), 0);
    // The cancel button itself is only hidden, not destroyed, so first() still finds it.
    EXPECT_FALSE(s.first(k::obj_cancel)->visible);
}

TEST(LevelList, AListPastFourColumnsIsReachedByTheKeys) {
    Scenario s;
    // Empty files are enough here, as the list asks only whether a level's file exists.
    for (int i = 0; i < 50; ++i) put(s, std::to_string(i) + ".ini", "");
    s.start("R_ENGINE_DEMO");
    s.g().levelnumber = 50;
    s.world().goto_room("O_MENU_MIS_NIVELES");
    s.step();
    EXPECT_EQ(s.world().count(k::obj_levels), 50);
    // The room grows by 500 for each column that does not fit: two of them make it 2920 wide.
    EXPECT_EQ(s.world().room().width, 1920 + 2 * 500);
    EXPECT_EQ(s.world().count(k::obj_lista_der), 1);
    const std::uint64_t t = s.world().step_count();
    // Each press has its release one step later, so the three presses count as separate ones.
    s.script(std::to_string(t + 1) + " key_press right\n" + std::to_string(t + 2) + " key_release right\n" +
             std::to_string(t + 3) + " key_press right\n" + std::to_string(t + 4) + " key_release right\n" +
             std::to_string(t + 5) + " key_press right\n" + std::to_string(t + 6) + " key_release right\n");
    s.step(8);
    // 2920 - 1920 = 1000 is as far right as the view can go; three presses reach that end and do
    // not pass it.
    EXPECT_EQ(s.world().room().view.x, 1000);
}

TEST(LevelList, DeletingAsksAndRemovesOnlyOnYes) {
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        Scenario s;
        put(s, "0.ini", "[inst]\ninst=0\n");
        put(s, "1.ini", "[inst]\ninst=0\n");
        put(s, "levels.ini", "[levels]\nlevelnumber=2\n[levelnames]\n0=a\n1=b\n");
        // Deleting must leave "levels.ini" byte for byte as it was: the counter stays at 2 and the
        // other levels keep their numbers and names.
        const std::string index = slurp(s.save_folder().file("levels.ini"));
        s.start("R_ENGINE_DEMO");
        s.g().levelnumber = 2;
        s.world().goto_room("O_MENU_MIS_NIVELES");
        s.step(12);
        // Queued before the press, so the answer is ready when the question comes.
        s.services().scripted_dialogs()->script_yes_no(yes);
        // The first delete button belongs to level 0, so only 0.ini may disappear.
        Instance* erase = s.first(k::obj_erase);
        const std::string at = std::to_string(static_cast<double>(erase->x)) + " " + std::to_string(static_cast<double>(erase->y));
        s.script(std::to_string(s.world().step_count() + 1) + " press 0 " + at + "\n" +
                 std::to_string(s.world().step_count() + 2) + " release 0 " + at + "\n");
        s.step(4);
        const auto& asked = s.services().scripted_dialogs()->questions();
        ASSERT_GE(asked.size(), 1u);
        EXPECT_EQ(asked[0], "ask_yes_no Seguro que quiere eliminar el nivel?");
        EXPECT_EQ(level_file_exists(0), !yes);
        EXPECT_TRUE(level_file_exists(1));
        EXPECT_EQ(slurp(s.save_folder().file("levels.ini")), index);
        // After a yes the list shows the remaining level alone; after a no both entries are still
        // there.
        EXPECT_EQ(s.world().count(k::obj_levels), yes ? 1 : 2);
    }
}

TEST(LevelList, ADeleteNamesOnlyALevelFile) {
    Scenario s;
    put(s, "data.ini", "[data]\n");
    // A level's number becomes its file's name, so text that is not wholly a number from 0 up is
    // refused: paths, words, signs, trailing letters, nothing at all and fractions.
    for (const char* bad : {"../data", "data", "-1", "1e3x", "", "2.5"}) EXPECT_FALSE(level_number(std::string_view(bad))) << bad;
    EXPECT_EQ(level_number(std::string_view("7")).value_or(-1), 7);
    // Deleting a level that has no file reports false and leaves the other files in the folder
    // alone.
    EXPECT_FALSE(delete_level_file(3));
    EXPECT_FALSE(slurp(s.save_folder().file("data.ini")).empty());
}

}  // namespace
}  // namespace ritmo
