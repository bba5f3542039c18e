// The level-music selector: which tracks its creation starts, and the practice branch.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/state/assets.h"
#include "game/state/kinds.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::Scenario;

// The sounds voiced after a selector is made, with the menu loop playing before.
std::set<std::string> started(const std::function<void(Globals&)>& set) {
    Scenario s;
    s.start("R_ENGINE_DEMO");
    s.world().audio().play(snd::Menu_SC, 0, true);
    s.g().world[1] = 0;   // the start-up's adventure value, which a level room clears
    set(s.g());
    s.world().create_instance(k::O_MUSICA_DARKNESS, 0, 0);
    std::set<std::string> out;
    const SoundRegistry& sounds = game_assets().sounds;
    for (const Audio::Voice& v : s.world().audio().voices())
        out.insert(sounds.get(v.sound)->name + (v.loop ? " loop" : ""));
    return out;
}

TEST(LevelMusic, EachFlagAndIdentityStartsItsTrack) {
    struct Case { const char* what; std::function<void(Globals&)> set; std::set<std::string> tracks; };
    const Case cases[] = {
        {"nothing selected", [](Globals&) {}, {}},
        {"a DN flag", [](Globals& g) { g.vantor1[2] = 1; }, {"MDN_FLAVORED"}},
        {"BR group 3, element 7", [](Globals& g) { g.brundle3[7] = 1; }, {"MBR_NIVEL_87"}},
        {"BR group 3, element 8", [](Globals& g) { g.brundle3[8] = 1; }, {"MBR_NIVEL_86"}},
        {"the second QL block", [](Globals& g) { g.quillon2[5] = 1; }, {"MQL_HYMBER_VORN"}},
        {"adventure 1", [](Globals& g) { g.world[1] = 1; }, {"I_can_see_you_now loop"}},
        {"gold 1", [](Globals& g) { g.dorados[1] = 1; }, {"Elegy loop"}},
        {"the hard level", [](Globals& g) { g.world[1] = 8; }, {}},
        {"the story", [](Globals& g) { g.storysounds[1] = 1; }, {"msc_story loop"}},
        {"a flag with a leftover adventure value",
         [](Globals& g) { g.vantor5[1] = 1; g.world[1] = 3; }, {"OMNITRIX", "Like_An_Animal loop"}},
        {"a flag that is not 1", [](Globals& g) { g.vantor2[1] = 2; }, {}},
        {"sound off", [](Globals& g) { g.sonido[0] = 1; g.vantor1[1] = 1; }, {}},
        {"practice", [](Globals& g) { g.practixd[0] = 1; g.vantor1[1] = 1; }, {"PRACTICE loop"}},
        {"practice with sound off", [](Globals& g) { g.practixd[0] = 1; g.sonido[0] = 1; }, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(started(c.set), c.tracks) << c.what;
}

TEST(LevelMusic, PracticeLeavesTheAdventureLoopsAndARunningPracticeLoopAlone) {
    Scenario s;
    s.start("R_ENGINE_DEMO");
    s.g().practixd[0] = 1;
    s.world().audio().play(snd::Dreams, 0, true);
    s.world().audio().play(snd::msc_story, 0, true);
    const int practice = s.world().audio().play(snd::PRACTICE, 0, true);
    s.world().create_instance(k::O_MUSICA_DARKNESS, 0, 0);
    EXPECT_TRUE(s.world().audio().is_playing(snd::Dreams));
    EXPECT_FALSE(s.world().audio().is_playing(snd::msc_story));
    ASSERT_NE(s.world().audio().find_voice(practice), nullptr) << "not started again";
}

}  // namespace
}  // namespace ritmo
