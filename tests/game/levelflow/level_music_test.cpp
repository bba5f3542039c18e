// The level-music selector: which tracks its creation starts, and the practice branch.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>
#include <string>

#include "game/levelflow/level_music.h"
#include "game/state/assets.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/levels.h"
#include "game/state/sounds.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::Scenario;

// The sounds voiced after a selector is made, with the menu loop playing before.
// With a room, its set-up runs first.
std::set<std::string> started(const std::function<void(Globals&)>& set, const std::string& room = "") {
    Scenario s;
    s.start("R_ENGINE_DEMO");
    s.world().audio().play(snd::Menu_SC, 0, true);
    s.g().world[1] = 0;   // the start-up's adventure value, which a level room clears
    set(s.g());
    if (!room.empty()) (*game_assets().rooms.setup(room))(s.world());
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

namespace ritmo {
namespace {

// The menu rooms' keeper: every step it cuts the level, practice, story and mini-game
// tracks and keeps the menu loop going, from its beginning only when nothing plays it.
TEST(MenuMusic, TheKeeperCutsEveryOtherTrackAndKeepsTheMenuLoop) {
    Scenario s;
    s.start("R_ENGINE_DEMO");
    Audio& audio = s.world().audio();
    for (int sound : {snd::MDN_ROCKIN, snd::MBR_NIVEL_86, snd::Dreams, snd::msc_story, snd::PRACTICE, snd::M_A_MENU,
                      snd::SOUND_MUERTE})
        audio.play(sound, 0, false);
    const int menu = audio.play(snd::Menu_SC, 0, true);
    s.world().create_instance(k::O_MUSICA_MENUS, 0, 0);
    EXPECT_TRUE(s.world().cursor_visible);
    s.step();
    ASSERT_EQ(audio.voices().size(), 1u);
    EXPECT_NE(audio.find_voice(menu), nullptr) << "the loop already playing runs on";

    s.g().sonido[0] = 1;
    s.step();
    EXPECT_TRUE(audio.voices().empty()) << "sound off stops everything";
    s.g().sonido[0] = 0;
    s.step();
    ASSERT_EQ(audio.voices().size(), 1u);
    EXPECT_EQ(audio.voices().front().sound, snd::Menu_SC);
    EXPECT_TRUE(audio.voices().front().loop);
    EXPECT_EQ(audio.find_voice(menu), nullptr) << "started again from its beginning";
}

TEST(MenuMusic, TheMenuRoomsThatKeepTheLoopMakeAKeeper) {
    for (const char* room : {"MENU_PRINCIPAL", "O_MENU_SELECT_MODE", "O_MENU_LVL_DN", "O_MENU_LVL_QL",
                             "O_MENU_ADVENTURE_LEVELS", "VAULT_MASTER"}) {
        Scenario s;
        s.start(room);
        EXPECT_EQ(s.world().count(k::O_MUSICA_MENUS), 1) << room;
    }
    for (const char* room : {"O_MENU_LEVELS", "O_MENU_LVL_SP", "R_INTRO_STORY"}) {
        Scenario s;
        s.start(room);
        EXPECT_EQ(s.world().count(k::O_MUSICA_MENUS), 0) << room;
    }
}

}  // namespace
}  // namespace ritmo

namespace ritmo {
namespace {

// A BR room of catalogue index n plays MBR_NIVEL_n, 86 and 87 included, whose flags are
// each other's; a QL catalogue room plays its own track.
TEST(LevelMusic, EachCatalogueRoomsSetUpStartsItsOwnTrack) {
    std::vector<std::pair<std::string, std::string>> rooms;
    for (int n : {51, 60, 72, 75, 77, 80, 85, 86, 87, 88, 89, 91, 93})
        rooms.push_back({"BR_NIVEL_" + std::to_string(n), "MBR_NIVEL_" + std::to_string(n)});
    rooms.insert(rooms.end(), {{"QL_FORCE", "MQL_FORCE"}, {"QL_NEVER", "MQL_NEVER_BE_ALONE"},
                               {"QL_HYMBER", "MQL_HYMBER_VORN"}, {"QL_CURE", "MQL_CURE"},
                               {"QL_REANIMATION", "MQL_REANIMATION"}, {"QL_FREEDOM", "MQL_FREEDOM_DIVE"}});
    for (const auto& [room, track] : rooms) {
        const std::set<std::string> got = started([room = room](Globals&) {}, room);
        EXPECT_EQ(got, std::set<std::string>{track}) << room;
    }
}

}  // namespace
}  // namespace ritmo

namespace ritmo {
namespace {

// The level rooms that no flag gives a track start their own at the warm-up's end, once
// (looped in the free-movement hard level), and the death and the menus stop it as they
// stop a pack's track.
TEST(LevelMusic, EveryRoomTheFlagsLeaveSilentStartsItsOwnTrack) {
    const SoundRegistry& sounds = game_assets().sounds;
    int rooms = 0;
    for (const LevelRow& r : levels()) {
        if (!r.own_track) continue;
        ++rooms;
        Scenario s;
        s.start(std::string(r.room));
        s.g().sonido[0] = 0;
        s.world().create_instance(k::O_MUSICA_DARKNESS, 0, 0);
        std::set<std::string> got;
        for (const Audio::Voice& v : s.world().audio().voices())
            got.insert(sounds.get(v.sound)->name + (v.loop ? " loop" : ""));
        const std::string want = sounds.get(r.track)->name + (r.track_loops ? " loop" : "");
        EXPECT_EQ(got, std::set<std::string>{want}) << r.room;

        stop_room_tracks(s.world(), false);
        EXPECT_EQ(s.world().audio().is_playing(r.track), r.track_loops) << r.room << ": a death stops a track played once";
        stop_room_tracks(s.world(), true);
        EXPECT_FALSE(s.world().audio().is_playing(r.track)) << r.room << ": the menus stop every one";
    }
    EXPECT_EQ(rooms, 16);
}

}  // namespace
}  // namespace ritmo
