// What the state file shows of an instance's look, and of a game that has ended.
#include <gtest/gtest.h>

#include <string>

#include "game/state/kinds/menus.h"
#include "tests/game/menus/menu_scene.h"

namespace ritmo {
namespace {

using testing::MenuScene;

TEST(StateFile, ShowsEachDrawnInstancesLook) {
    MenuScene m("O_MENU_SELECT_MODE");
    m.g().story[1] = 0;
    m.s.step(20);
    const std::string json = m.s.world().state_json();
    // The BR button, drawn black while the story is shut; the battle button faded out.
    EXPECT_NE(json.find("\"O_PLAY_BR_LEVELS\":[{\"id\":"), std::string::npos);
    const auto br = json.find("\"O_PLAY_BR_LEVELS\":[");
    const std::string br_entry = json.substr(br, json.find('}', br) - br);
    for (const char* part : {"\"sprite\":\"S_MODE_BUTTON\"", "\"frame\":1", "\"xscale\":1", "\"yscale\":1", "\"angle\":0",
                             "\"alpha\":1", "\"blend\":\"#000000\"", "\"visible\":true"})
        EXPECT_NE(br_entry.find(part), std::string::npos) << part << " in " << br_entry;
    EXPECT_EQ(json.find("\"ended\""), std::string::npos);
    EXPECT_EQ(m.s.world().state_hash(), m.s.world().state_hash());
}

TEST(StateFile, SaysWhenTheGameHasEnded) {
    MenuScene m("MENU_PRINCIPAL");
    m.settle();
    m.tap_and_leave(m.first(k::O_EXIT));
    ASSERT_TRUE(m.s.world().game_ended());
    EXPECT_NE(m.s.world().state_json().find("\"ended\":true"), std::string::npos);
}

}  // namespace
}  // namespace ritmo
