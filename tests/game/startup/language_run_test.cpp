// A whole start of the game, headless: the splash, the language room, a click on the
// Spanish flag, and a second start that goes straight to the main menu.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/io/ini.h"
#include "game/game.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::Scenario;

TEST(GameStart, ChoosesSpanishOnceAndGoesStraightToTheMenuNextTime) {
    std::string saved;
    {
        Scenario s;
        s.start(first_game_room());
        ASSERT_TRUE(s.step_until([&] { return s.room() == "M_SELECT_LENGUAGE_0"; }, 400));
        s.step(5);
        ASSERT_EQ(s.room(), "M_SELECT_LENGUAGE_0") << "no language stored: the room waits";
        const std::uint64_t press = s.world().step_count() + 1;
        s.script(std::to_string(press) + " press 0 300 280\n" + std::to_string(press + 1) + " release 0 300 280\n");
        s.step();
        ASSERT_EQ(s.room(), "M_SELECT_LENGUAGE_0");
        s.step();   // the release
        EXPECT_EQ(s.room(), "MENU_PRINCIPAL");
        IniFile ini;
        ini.open(s.save_folder().file("data.ini"));
        EXPECT_EQ(ini.read_real("data", "global.lenguaje", -1), 1);
        std::ifstream in(s.save_folder().file("data.ini"));
        std::stringstream text;
        text << in.rdbuf();
        saved = text.str();
    }
    Scenario s;
    std::ofstream(s.save_folder().file("data.ini")) << saved;
    s.start(first_game_room());
    ASSERT_TRUE(s.step_until([&] { return s.room() != std::string(first_game_room()); }, 400));
    EXPECT_EQ(s.room(), "M_SELECT_LENGUAGE_0");
    s.step();
    EXPECT_EQ(s.room(), "MENU_PRINCIPAL") << "left in its first step";
    EXPECT_EQ(s.g().lenguaje, 1);
}

TEST(GameStart, AClickAcrossTheSplashsEndLeavesTheStoredLanguage) {
    // The step in which the splash leaves for the language room, learnt from a first run:
    // every start runs the same steps.
    std::uint64_t last_splash_step = 0;
    {
        Scenario s;
        s.start(first_game_room());
        ASSERT_TRUE(s.step_until([&] { return s.room() == "M_SELECT_LENGUAGE_0"; }, 400));
        last_splash_step = s.world().step_count();
    }
    for (const char* flag : {"300 280", "589 280"}) {
        Scenario s;
        std::ofstream(s.save_folder().file("data.ini")) << "[data]\nglobal.lenguaje=2\n";
        s.script(std::to_string(last_splash_step) + " press 0 " + flag + "\n" + std::to_string(last_splash_step + 1) +
                 " release 0 " + flag + "\n");
        s.start(first_game_room());
        s.step(static_cast<int>(last_splash_step));
        ASSERT_EQ(s.room(), "M_SELECT_LENGUAGE_0");
        s.step();   // the release, in the language room's one step
        EXPECT_EQ(s.room(), "MENU_PRINCIPAL");
        EXPECT_EQ(s.g().lenguaje, 2) << flag;
        IniFile ini;
        ini.open(s.save_folder().file("data.ini"));
        EXPECT_EQ(ini.read_real("data", "global.lenguaje", -1), 2) << flag;
    }
}

}  // namespace
}  // namespace ritmo
