// The language rooms: the stored choice, the buttons, and the way to the main menu.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/io/ini.h"
#include "game/startup/curtains.h"
#include "game/startup/language.h"
#include "game/state/kinds/startup.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::Scenario;

// The flags stand at (300, 280) and (589, 280), 180 by 120 about their centres.
constexpr const char* spanish = "300 280";
constexpr const char* english = "589 280";

// Replaces the whole file. The stream is a temporary, so the text is flushed and closed when the
// statement ends, before the caller starts the room that reads it.
void write_data_ini(const Scenario& s, const std::string& text) {
    std::ofstream(s.save_folder().file("data.ini")) << text;
}

// Reads the file afresh, so it checks what was saved and not the running game's value. The default
// of -1 keeps a missing key apart from a stored 0.
double stored_language(const Scenario& s) {
    IniFile ini;
    ini.open(s.save_folder().file("data.ini"));
    return ini.read_real("data", "global.lenguaje", -1);
}

// Steps are counted from the scenario's start, not from the call or the room's entry. Each line
// ends in a newline, so several clicks can be joined into one script.
std::string click(int press_step, const char* where) {
    return std::to_string(press_step) + " press 0 " + where + "\n" + std::to_string(press_step + 1) + " release 0 " +
           where + "\n";
}

TEST(LanguageStartRoom, WaitsForAChoiceAndLeavesInTheStepOfTheRelease) {
    Scenario s;
    s.script(click(3, spanish));
    s.start("M_SELECT_LENGUAGE_0");
    EXPECT_EQ(s.g().mensajes[0], 0) << "the set-up frees the lock";
    // The press falls in step 3 and must not choose anything; the release in step 4 stores the
    // language and changes the room within that same step.
    s.step(3);
    EXPECT_EQ(s.room(), "M_SELECT_LENGUAGE_0");
    EXPECT_EQ(s.g().lenguaje, 0);
    s.step();   // the release
    EXPECT_EQ(s.room(), "MENU_PRINCIPAL");
    EXPECT_EQ(s.g().lenguaje, 1);
    EXPECT_EQ(stored_language(s), 1);
    ASSERT_NE(s.first(k::OPEN), nullptr) << "the main menu opens with its own curtain";
    EXPECT_EQ(s.g().mensajes[0], 1);
}

// Leaving asks only for a number other than 0: 5 and 0.75 match neither flag, yet they count as
// stored and are kept unrounded. The press in step 1 lands on the English flag while the room is
// already leaving, and must not change the value.
TEST(LanguageStartRoom, AnyStoredLanguageLeavesInTheFirstStep) {
    for (const char* stored : {"1", "2", "5", "0.75"}) {
        Scenario s;
        write_data_ini(s, std::string("[data]\nglobal.lenguaje=") + stored + "\n");
        s.script(click(1, english));
        s.start("M_SELECT_LENGUAGE_0");
        s.step();
        EXPECT_EQ(s.room(), "MENU_PRINCIPAL") << stored;
        EXPECT_EQ(s.g().lenguaje, std::stod(stored)) << "no button acted with " << stored;
    }
}

TEST(LanguageStartRoom, AReleaseInItsFirstStepChoosesOnlyWhenNoLanguageIsStored) {
    // The room before may end with a press held, whose release lands in this room's first
    // step: with a language stored, that step is the room's only one.
    struct Case { const char* file; const char* flag; double language; };
    // Where a language is stored, the click goes to the other flag, so a release that got through
    // would show as a changed number. With an empty file the same release has to choose.
    for (auto [file, flag, language] : {Case{"[data]\nglobal.lenguaje=2\n", spanish, 2},
                                        {"[data]\nglobal.lenguaje=1\n", english, 1},
                                        {"", spanish, 1}, {"", english, 2}}) {
        SCOPED_TRACE(std::string(file) + flag);
        Scenario s;
        write_data_ini(s, file);
        s.script(click(1, flag));
        // Starting in another room puts the press of step 1 there, and only the release of step 2
        // reaches the language room.
        s.start("R_ENGINE_DEMO");
        s.world().goto_room("M_SELECT_LENGUAGE_0");
        s.step();   // the press; the room changes at the end of the step
        ASSERT_EQ(s.room(), "M_SELECT_LENGUAGE_0");
        s.step();   // the release
        EXPECT_EQ(s.room(), "MENU_PRINCIPAL");
        EXPECT_EQ(s.g().lenguaje, language);
        EXPECT_EQ(stored_language(s), language);
    }
}

TEST(LanguageStartRoom, ADamagedOrMissingKeyWaits) {
    // No key, a value that is not a number and a file without ini structure all read as 0, which
    // means no choice yet, so the room stays open instead of leaving or failing.
    for (const char* text : {"", "[data]\nglobal.lenguaje=spanish\n", "\x01\x02garbage"}) {
        Scenario s;
        write_data_ini(s, text);
        s.start("M_SELECT_LENGUAGE_0");
        s.step(5);
        EXPECT_EQ(s.room(), "M_SELECT_LENGUAGE_0") << text;
        EXPECT_EQ(s.g().lenguaje, 0);
    }
}

TEST(LanguageStartRoom, StoringKeepsTheOtherKeys) {
    Scenario s;
    // A stored 0 counts as no choice, so the click is still needed. The keys to keep stand in the
    // same section and in another one, which catches a save that rewrites either.
    write_data_ini(s, "[perfil]\nglobal.sonido[00]=1\n[data]\nglobal.lenguaje=0\nglobal.otra=7\n");
    s.script(click(1, english));
    s.start("M_SELECT_LENGUAGE_0");
    s.step(2);
    IniFile ini;
    ini.open(s.save_folder().file("data.ini"));
    EXPECT_EQ(ini.read_real("data", "global.lenguaje", -1), 2);
    EXPECT_EQ(ini.read_real("data", "global.otra", -1), 7);
    EXPECT_EQ(ini.read_real("perfil", "global.sonido[00]", -1), 1);
}

// M_SELECT_LENGUAGE opens behind its own curtain, which holds the lock this long.
constexpr int curtain = open_curtain_lock_steps;

TEST(LanguageRoom, OpensBehindItsOwnCurtain) {
    Scenario s;
    // The first release comes at step 3, under the lock. The second click presses in the curtain's
    // last locked step and releases one step later: only the release needs the lock to be free.
    s.script(click(2, english) + click(curtain, spanish));
    s.start("M_SELECT_LENGUAGE");
    ASSERT_NE(s.first(k::OPEN), nullptr);
    EXPECT_EQ(s.g().mensajes[0], 1);
    s.step(3);
    EXPECT_EQ(s.g().lenguaje, 0) << "the curtain kept the release at step 3 out";
    EXPECT_EQ(s.first(k::CLOSE), nullptr);
    s.step(curtain - 3);
    EXPECT_EQ(s.g().mensajes[0], 0);
    s.step();
    EXPECT_EQ(s.g().lenguaje, 1);
    EXPECT_EQ(stored_language(s), 1);
}

TEST(LanguageRoom, LeavesThirtyStepsAfterAChoiceUnderTheClosingCurtain) {
    for (int fps : {60, 30}) {
        SCOPED_TRACE(fps);
        Scenario s(1, fps);
        // After the opening curtain: English at +2/+3; releases at +10 and +25, while the
        // closing curtain holds the lock, do nothing.
        const int t = curtain;
        // Both later clicks are on the Spanish flag, so one that got past the lock would turn the
        // 2 into a 1.
        s.script(click(t + 2, english) + click(t + 9, spanish) + click(t + 25, spanish));
        s.start("M_SELECT_LENGUAGE");
        s.step(t + 3);
        EXPECT_EQ(s.g().lenguaje, 2);
        EXPECT_EQ(stored_language(s), 2);
        // Up to the room change the old room stays covered and its buttons dead.
        for (int after = 1; after < language_leave_steps; ++after) {
            s.step();
            ASSERT_EQ(s.room(), "M_SELECT_LENGUAGE") << after;
            ASSERT_NE(s.first(k::CLOSE), nullptr) << after << " steps after the choice";
            EXPECT_EQ(s.g().mensajes[0], 1) << after;
        }
        EXPECT_EQ(s.g().lenguaje, 2) << "the later releases were kept out";
        EXPECT_EQ(stored_language(s), 2);
        // The loop covered 29 steps after the choice; this is the thirtieth. The wait is counted
        // in steps, so it is the same at 60 and 30 frames per second.
        s.step();
        EXPECT_EQ(s.room(), "MENU_PRINCIPAL");
    }
}

TEST(LanguageRoom, EnteredBehindACurtainItsButtonsAnswerAfterItsOwn) {
    Scenario s;
    s.start("MENU_PRINCIPAL");
    s.step(12);
    // What the main menu's language button does 30 steps after its release.
    s.world().create_instance(k::OPEN, 0, 0);
    s.world().goto_room("M_SELECT_LENGUAGE");
    // Step 13 changes the room, and its ten-step curtain then holds the lock through step 23. The
    // release at step 15 is kept out, and the one at step 25 chooses English.
    s.script(click(14, spanish) + click(14 + curtain, english));
    s.step();
    EXPECT_EQ(s.room(), "M_SELECT_LENGUAGE");
    EXPECT_EQ(s.g().mensajes[0], 1) << "the room's own curtain";
    s.step(2);
    EXPECT_EQ(s.g().lenguaje, 0);
    s.step(curtain);
    EXPECT_EQ(s.g().lenguaje, 2);
}

TEST(LanguageButtons, GrowWhileHeldAndSlidingOffActsOnNothing) {
    Scenario s;
    s.script("1 press 0 300 280\n2 hold 0 300 280\n3 hold 0 450 450\n4 release 0 450 450\n");
    s.start("M_SELECT_LENGUAGE");
    Instance* flag = s.first(k::O_LEGUANJE_ESPA_OL);
    ASSERT_NE(flag, nullptr);
    // The flag grows although the opening curtain still holds the lock at step 2, so the scale
    // does not wait for it.
    s.step(2);
    EXPECT_DOUBLE_EQ(flag->image_xscale, 1.1);
    EXPECT_DOUBLE_EQ(flag->image_yscale, 1.1);
    s.step();
    EXPECT_DOUBLE_EQ(flag->image_xscale, 1);
    s.step();
    EXPECT_EQ(s.g().lenguaje, 0);
    EXPECT_EQ(s.first(k::CLOSE), nullptr);
    EXPECT_FALSE(std::ifstream(s.save_folder().file("data.ini")).good()) << "nothing stored";
}

TEST(LanguageButtons, AReleaseOverAFlagActsWhereverThePressBegan) {
    Scenario s;
    // The press at (450, 450) is off both flags and comes at step 11, once the curtain's ten steps
    // are over. The pointer then slides onto the English flag, and only the place of the release
    // counts.
    s.script("11 press 0 450 450\n12 hold 0 589 280\n13 release 0 589 280\n");
    s.start("M_SELECT_LENGUAGE");
    s.step(13);
    EXPECT_EQ(s.g().lenguaje, 2);
    EXPECT_DOUBLE_EQ(s.first(k::O_LENGUAJE_english)->image_xscale, 1);
}

TEST(LanguageButtons, ShowTheirFlagsAndTheTitleFollowsTheChoice) {
    Scenario s;
    s.script(click(curtain + 2, english));
    s.start("M_SELECT_LENGUAGE");
    s.step(curtain + 1);
    EXPECT_EQ(s.first(k::O_LEGUANJE_ESPA_OL)->image_index, 0);
    EXPECT_EQ(s.first(k::O_LENGUAJE_english)->image_index, 1);
    EXPECT_EQ(s.first(k::O_TITULO_SELECT_LENNUGAGE)->image_index, 0);
    // The release falls in step 13, and the title must already show its new frame at the end of
    // that step. The flags' own frames are fixed at 0 and 1.
    s.step(2);
    EXPECT_EQ(s.first(k::O_TITULO_SELECT_LENNUGAGE)->image_index, 1);
}

}  // namespace
}  // namespace ritmo
