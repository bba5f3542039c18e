// The runner's level start: the warm-up of a fresh entry, the playing entry, the room
// start, and --room, which reaches a level as the menus do.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "game/contacts/camera.h"
#include "game/runner/object294.h"
#include "game/state/assets.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/runner.h"
#include "game/state/sounds.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::Scenario;

bool has_play(const std::vector<std::string>& log) {
    for (const std::string& e : log)
        if (e.rfind("play ", 0) == 0) return true;
    return false;
}

std::string globals_json(Scenario& s) {
    JsonWriter out;
    s.world().globals_base().dump_json(out);
    return out.str();
}

TEST(LevelStart, AFreshEntryStaysSilentFifteenStepsThenRestartsOnce) {
    Scenario s(1, 0, "R_DEV_RUN");
    s.start("Valores");
    s.step();   // the start room's step; the level is entered at its end
    ASSERT_EQ(s.room(), "R_DEV_RUN");
    EXPECT_EQ(s.g().ya[0], 0);
    s.g().vantor1[1] = 1;   // a music flag, so the restart has a track to start
    const std::uint64_t first_runner = s.first(k::object294)->id();

    // The entry and the next 14 steps: every step stops all sound, nothing plays.
    for (int step = 2; step < 1 + runner_warm_up_steps; ++step) {
        s.world().audio().clear_log();
        s.step();
        EXPECT_EQ(s.g().ya[0], 0) << "step " << step;
        EXPECT_EQ(s.first(k::object294)->id(), first_runner) << "step " << step;
        EXPECT_FALSE(has_play(s.sound_log())) << "step " << step;
        EXPECT_NE(std::find(s.sound_log().begin(), s.sound_log().end(), "stop_all"), s.sound_log().end()) << step;
        EXPECT_TRUE(s.world().audio().voices().empty()) << "step " << step;
    }
    // The warm-up's timer: g.ya[0] 1, the room restarts, the new runner starts the track.
    s.step();
    EXPECT_EQ(s.g().ya[0], 1);
    std::set<std::uint64_t> runners;
    for (int i = 0; i < 60; ++i) {
        runners.insert(s.first(k::object294)->id());
        s.step();
    }
    EXPECT_EQ(runners.size(), 1u) << "one restart, then the level runs";
    EXPECT_NE(*runners.begin(), first_runner);
    EXPECT_TRUE(s.world().audio().is_playing(snd::MDN_ROCKIN));
}

TEST(LevelStart, ThePlayingEntryMakesTheBodyBarTargetAndMusicAtOnce) {
    Scenario s;
    // A restart after a death: no warm-up, and the level context of the set-up's last pass.
    s.g().ya[0] = 1;
    s.g().juego[0] = 1;
    s.g().dash[0] = 0;   // rings shown
    s.start("R_DEV_RUN");
    const Instance* runner = s.first(k::object294);
    ASSERT_NE(runner, nullptr);
    for (int kind : {k::O_PLAYER_01, k::O_BARRA_UNI, k::O_VIEW_1, k::O_CAMERA_NEW, k::O_MUSICA_DARKNESS}) {
        const Instance* made = s.first(kind);
        ASSERT_NE(made, nullptr) << s.world().kinds().name_of(kind);
    }
    EXPECT_EQ(s.first(k::O_PLAYER_01)->x, runner->x);
    EXPECT_EQ(s.first(k::O_VIEW_1)->x, runner->x + camera_look_ahead);
    EXPECT_EQ(runner->alarm[0], 0) << "no warm-up timer";
    EXPECT_EQ(runner->alarm[11], 2);
    // The room start's ring and burst, at the runner.
    EXPECT_NE(s.first(k::O_ONDA), nullptr);
    EXPECT_NE(s.first(k::O_DECO_ORBE_AMARILLA), nullptr);
}

TEST(LevelStart, RunningLeftAtTheStartPutsTheTargetLeftOfTheRunner) {
    Scenario s;
    s.g().ya[0] = 1;
    // The room's set-up runs after the runner's creation, so this is what it reads.
    s.g().dimension[0] = 1;
    s.start("R_DEV_RUN");
    EXPECT_EQ(s.first(k::O_VIEW_1)->x, s.first(k::object294)->x - camera_look_ahead);
    EXPECT_EQ(s.g().dimension[0], 0) << "the set-up came after";
}

TEST(LevelStart, LowDetailPlaysThemeTwelveWhateverTheRoomSetAndTintsTheThemedTiles) {
    Scenario s;
    s.g().ya[0] = 1;
    s.g().pobre[0] = 1;
    s.start("R_DEV_RUN");
    EXPECT_EQ(s.g().color[0], 0) << "the room's set-up came after the runner's creation";
    // Tile layers and a holder, as a level room's set-up makes them after the runner.
    for (double depth : {5000.0, 150000.0, 1000.0, 2000.0}) {
        TileLayer layer;
        layer.depth = depth;
        s.world().room().tile_layers.push_back(layer);
    }
    s.world().create_instance(k::O_TILES_TEMATICOS, 0, 0);
    s.step(2);   // timer 11
    EXPECT_EQ(s.g().color[0], low_detail_theme);
    EXPECT_EQ(s.g().colorrealxd, 16664941);
    for (const TileLayer& layer : s.world().room().tile_layers)
        EXPECT_EQ(layer.blend, layer.depth == 2000 ? 0xFFFFFFu : 16664941u) << layer.depth;
}

TEST(LevelStart, TheRunnerRunsTenPxAStepAtSixtyAndTwentyAtThirty) {
    struct Case { int fps; double per_step; };
    for (auto [fps, per_step] : {Case{60, 10}, Case{30, 20}}) {
        Scenario s(1, fps, "R_DEV_RUN");
        s.start("Valores");
        s.step(300);
        const Instance* runner = s.first(k::object294);
        const auto* target = dynamic_cast<const O_VIEW_1*>(s.first(k::O_VIEW_1));
        ASSERT_NE(runner, nullptr);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(runner->hspeed, per_step) << fps;
        EXPECT_EQ(runner->x - runner->xprevious, per_step) << fps;
        EXPECT_EQ(s.world().room().speed, fps);
        // The target placed itself in its step, before the runner's motion.
        EXPECT_EQ(target->dimesiones, camera_look_ahead) << fps;
        EXPECT_EQ(target->x, runner->xprevious + camera_look_ahead) << fps;
    }
}

TEST(LevelStart, ALevelReachedThroughRoomStartsWithTheGlobalsOfOneReachedFromAMenu) {
    const std::string saved = "[data]\nglobal.lenguaje=2\n[perfil]\nglobal.sonido[00]=1\nglobal.color[01]=7\n";

    Scenario menu;
    ASSERT_TRUE(write_file_atomic(menu.save_folder().file("data.ini"), saved));
    menu.start("Valores");
    ASSERT_TRUE(menu.step_until([&] { return menu.room() == "MENU_PRINCIPAL"; }, 400));
    menu.step(30);   // the opening curtain has let go
    menu.g().ya[0] = 0;   // as a level button leaves it
    // Which screen the menus showed and where their back button leads are the menus'
    // own; a level does not read them.
    menu.g().roomis = 0;
    menu.g().room_estable = 0;
    // Nor the beat game's first stage flag, which every menu sets.
    menu.g().nivel[1] = 0;
    menu.world().goto_room("R_DEV_RUN");
    menu.step();
    ASSERT_EQ(menu.room(), "R_DEV_RUN");

    Scenario direct(1, 0, "R_DEV_RUN");
    ASSERT_TRUE(write_file_atomic(direct.save_folder().file("data.ini"), saved));
    direct.start("Valores");
    direct.step();
    ASSERT_EQ(direct.room(), "R_DEV_RUN");

    EXPECT_EQ(direct.g().color[1], 7) << "the save file was loaded";
    EXPECT_EQ(globals_json(direct), globals_json(menu));
}

}  // namespace
}  // namespace ritmo
