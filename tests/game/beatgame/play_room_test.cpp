// The beat play room as stage 12 and stage 1 play it: the creation order, the themes of
// the first steps, the first hazards, a death and its restart, the keys, Esc, and a cue
// file that cannot be read.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/core/world.h"
#include "engine/io/ini.h"
#include "game/beatgame/controller.h"
#include "game/beatgame/hazards.h"
#include "game/beatgame/player.h"
#include "game/state/kinds/beatgame.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/sounds.h"
#include "tests/game/beatgame/beat_support.h"

namespace ritmo {
namespace {

using testing::BeatRun;

// Plays the beat room through BeatRun, mostly as stage 12, and checks the world at chosen moments.
// to_frame runs to a frame of the stage, while step advances the world by a count, also across a
// death or a room change. Scripted keys use absolute world step numbers, so the tests add 1 to
// step_count for the next step. A death or a restart replaces the player, so this helper looks it
// up afresh and gives null while there is none; a pointer kept across such a step must not be
// used.
O_PLAYER_01_new* player(BeatRun& r) { return static_cast<O_PLAYER_01_new*>(r.s.first(k::O_PLAYER_01_new)); }

TEST(BeatPlayRoom, StageTwelveBuildsItsRoomInOrder) {
    BeatRun r(12);
    ASSERT_TRUE(r.to_frame(1));
    EXPECT_EQ(r.s.room(), "R_NIVEL_01");
    const std::vector<int> order = {k::F_BLOKS_01,   k::F_ENE_01,  k::F_ENE_02,     k::F_ENE_03, k::F_TEMAS_01,
                                    k::O_CENTRO,     k::O_DERECHA, k::O_ARRIDER,    k::O_ARRIBA, k::O_ARRIZQ,
                                    k::O_IZQUIERDA,  k::O_ABAIZQ,  k::O_ABAJO,      k::O_ABADER, k::O_PLAYER_01_new,
                                    k::NIVEL_12_MAKE};
    // Serials are handed out as instances are made, so rising serials along the list prove the
    // creation order. Starting at 0 lets the first kind pass with any positive serial.
    std::uint32_t last = 0;
    for (int kind : order) {
        // Exactly one of each kind is required, since the lookup below takes the first and would
        // hide a duplicate.
        ASSERT_EQ(r.w().count(kind), 1) << r.w().kinds().name_of(kind);
        const std::uint32_t id = r.s.first(kind)->handle().serial;
        EXPECT_GT(id, last) << r.w().kinds().name_of(kind);
        last = id;
    }
    EXPECT_FALSE(r.w().exists(k::j)) << "no joystick on desktop";
    auto* control = static_cast<O_CONTROL_new*>(r.s.first(k::O_CONTROL_new));
    ASSERT_NE(control, nullptr);
    // lel is 1 while a stage is played and menus is 0; leaving for the stage menu turns the two
    // values round.
    EXPECT_DOUBLE_EQ(control->lel, 1);
    EXPECT_DOUBLE_EQ(r.g().menus, 0);
    O_PLAYER_01_new* p = player(r);
    EXPECT_DOUBLE_EQ(p->x, 960);
    EXPECT_DOUBLE_EQ(p->y, 540);
    // The body is an 80 pixel square around the player's position: 960 - 40 = 920 and 540 + 40 =
    // 580.
    const Box b = r.w().shape_of(*p).bounds;
    EXPECT_DOUBLE_EQ(b.left, 920);
    EXPECT_DOUBLE_EQ(b.top, 500);
    EXPECT_DOUBLE_EQ(b.right, 1000);
    EXPECT_DOUBLE_EQ(b.bottom, 580);
    EXPECT_DOUBLE_EQ(p->vida, 5);
    const Instance* centre = r.s.first(k::O_CENTRO);
    EXPECT_DOUBLE_EQ(centre->x, 990);
    EXPECT_DOUBLE_EQ(centre->y, 560);
    const Instance* floor = r.s.first(k::O_EDGE_FLOOR);
    ASSERT_NE(floor, nullptr);
    const Box fb = r.w().shape_of(*floor).bounds;
    EXPECT_DOUBLE_EQ(fb.top, 1100);
    EXPECT_DOUBLE_EQ(fb.left, 0);
    EXPECT_DOUBLE_EQ(fb.right, 1920);
    EXPECT_FALSE(r.w().cursor_visible);
}

// The controls move with the platform: the button centre is at x 990 on desktop and 1600 here,
// with y at 560 on both.
TEST(BeatPlayRoom, OnMobileTheJoystickStandsAndTheButtonMovesRight) {
    BeatRun r(12, /*mobile=*/true);
    ASSERT_TRUE(r.to_frame(1));
    const Instance* joy = r.s.first(k::j);
    ASSERT_NE(joy, nullptr);
    EXPECT_DOUBLE_EQ(joy->x, 260);
    EXPECT_DOUBLE_EQ(joy->y, 820);
    EXPECT_DOUBLE_EQ(joy->image_index, 0);
    EXPECT_DOUBLE_EQ(r.s.first(k::O_CENTRO)->x, 1600);
    EXPECT_DOUBLE_EQ(r.s.first(k::O_CENTRO)->y, 560);
}

TEST(BeatPlayRoom, StageTwelveShowsThemeThreeThenSevenAndItsSlotsFire) {
    BeatRun r(12);
    ASSERT_TRUE(r.to_frame(1));
    // A colour keeps red in the lowest byte and blue in the third, so pure blue is 255 * 65536 =
    // 16711680. Adding 255 of red gives 16711935, the value of frame 2.
    EXPECT_DOUBLE_EQ(r.g().colorbeat, 16711680);
    EXPECT_EQ(r.w().room().colour, make_colour_rgb(0, 6, 28));
    ASSERT_TRUE(r.to_frame(2));
    EXPECT_DOUBLE_EQ(r.g().colorbeat, 16711935);
    EXPECT_EQ(r.w().room().colour, make_colour_rgb(74, 0, 27));
    // The slots must not fire before frame 3, so frame 2 has the second theme and no hazard yet.
    EXPECT_FALSE(r.w().exists(k::O_ENE_03));
    ASSERT_TRUE(r.to_frame(3));
    EXPECT_EQ(r.w().count(k::O_ENE_03), 1);
    ASSERT_EQ(r.w().count(k::O_ENE_02), 2);
    // The pair is told apart by creation order: the first stands near the top at 110, the second
    // near the bottom at 980.
    EXPECT_DOUBLE_EQ(r.w().nth(k::O_ENE_02, 0)->y, 110);
    EXPECT_DOUBLE_EQ(r.w().nth(k::O_ENE_02, 1)->y, 980);
    EXPECT_EQ(r.w().count(k::O_BALA_01), 1);
    EXPECT_EQ(r.w().count(k::O_BEAT_04), 1);
    // The bullet comes once; the shots come again 50 steps later at class 0.
    ASSERT_TRUE(r.to_frame(53));
    // The bullet may or may not have left by now, so the check only excludes a second one. For the
    // shots, 3 + 50 = 53 brings the second while the first still exists.
    EXPECT_LE(r.w().count(k::O_BALA_01), 1);
    EXPECT_EQ(r.w().count(k::O_BEAT_04), 2);
}

TEST(BeatPlayRoom, WithNoInputThePlayerDiesAndTheRoomRestartsOnThe91stStep) {
    BeatRun r(12);
    ASSERT_TRUE(r.to_frame(1));
    bool was_hit = false;
    ASSERT_TRUE(r.s.step_until([&] {
        // The player can be gone in this step, so it is tested for null before vida is read. Only
        // the first loss of a life is examined, and activo must drop to 0 in that same step.
        if (O_PLAYER_01_new* p = player(r); p && p->vida < 5 && !was_hit) {
            was_hit = true;
            EXPECT_DOUBLE_EQ(p->activo, 0);
        }
        return !r.w().exists(k::O_PLAYER_01_new);
    }));
    EXPECT_TRUE(was_hit);
    ASSERT_EQ(r.w().count(k::O_MUERTE), 1);
    // The step in which the player vanished is the reference and counts as the first of the 91.
    const std::uint64_t death_step = r.w().step_count();
    const double timeline_at_death = r.stage()->timeline;
    // With the death at step S, this reaches S + 89, the ninetieth step. One more gives S + 90,
    // where the restart has already happened.
    r.s.step(89);
    EXPECT_TRUE(r.w().exists(k::O_MUERTE)) << "the 90th step after the death still shows it";
    EXPECT_GT(r.stage()->timeline, timeline_at_death) << "stage 12 counts on without the player";
    r.s.step(1);   // the 91st step, the death's own counted as the first
    EXPECT_EQ(r.w().step_count(), death_step + 90);
    EXPECT_FALSE(r.w().exists(k::O_MUERTE));
    ASSERT_NE(player(r), nullptr);
    EXPECT_DOUBLE_EQ(player(r)->vida, 5);
    // The restart also begins the stage anew, so its timeline is at 1 after one further step.
    r.s.step(1);
    EXPECT_DOUBLE_EQ(r.stage()->timeline, 1);
}

TEST(BeatPlayRoom, KeysMoveTenPixelsAStepFromTheStepAfterAKeyGoesDown) {
    BeatRun r(12);
    ASSERT_TRUE(r.to_frame(1));
    // Script lines carry absolute step numbers, and the next step to run is step_count plus 1. The
    // release six steps later lies beyond the three steps taken here.
    const int at = static_cast<int>(r.w().step_count()) + 1;
    r.s.script(std::to_string(at) + " key_press d\n" + std::to_string(at + 6) + " key_release d\n");
    r.s.step(1);
    // The position is read after the step in which the key goes down, so the two steps that follow
    // must add exactly 10 each.
    const double x0 = player(r)->x;
    r.s.step(1);
    EXPECT_DOUBLE_EQ(player(r)->x, x0 + 10);
    r.s.step(1);
    EXPECT_DOUBLE_EQ(player(r)->x, x0 + 20);
}

TEST(BeatPlayRoom, EscapeLeavesForTheStageMenuWithTheSaveFileUnchanged) {
    for (const char* key : {"escape", "backspace"}) {
        BeatRun r(12);
        ASSERT_TRUE(r.to_frame(5));
        std::ifstream before_in(r.s.save_folder().file("datos.ini"));
        // The complete text is kept, so a changed value, an added key or a reordered line would
        // all show.
        const std::string before((std::istreambuf_iterator<char>(before_in)), {});
        const int at = static_cast<int>(r.w().step_count()) + 1;
        r.s.script(std::to_string(at) + " key_press " + key + "\n" + std::to_string(at + 1) + " key_release " + key + "\n");
        // The key goes down in the first of these steps and up in the second; two more leave time
        // for the room change.
        r.s.step(4);
        EXPECT_EQ(r.s.room(), "R_MENU_STAGES") << key;
        auto* control = static_cast<O_CONTROL_new*>(r.s.first(k::O_CONTROL_new));
        ASSERT_NE(control, nullptr);
        EXPECT_DOUBLE_EQ(control->lel, 0);
        EXPECT_DOUBLE_EQ(r.g().menus, 1);
        EXPECT_TRUE(r.w().cursor_visible);
        // Leaving must stop the stage's song as well as start the menu's, or the two would sound
        // together.
        EXPECT_TRUE(r.w().audio().is_playing(snd::M_A_MENU));
        EXPECT_FALSE(r.w().audio().is_playing(snd::M_FROZEN_HEART));
        std::ifstream after_in(r.s.save_folder().file("datos.ini"));
        const std::string after((std::istreambuf_iterator<char>(after_in)), {});
        EXPECT_EQ(before, after) << key;
        // Two failed reads would give equal empty texts, so the comparison counts only when the
        // first read found something.
        EXPECT_FALSE(before.empty()) << "the entry wrote every key";
    }
}

// Unlike stage 12, which fires at frame 3, this stage shows two themes and then holds its hazards
// back until frame 121.
TEST(BeatPlayRoom, StageOneWaitsTillFrame121ThenFiresItsFirstSlots) {
    BeatRun r(1);
    ASSERT_TRUE(r.to_frame(1));
    EXPECT_DOUBLE_EQ(r.g().tema, 6);
    EXPECT_DOUBLE_EQ(r.g().colorbeat, make_colour_rgb(255, 255, 0));
    ASSERT_TRUE(r.to_frame(2));
    EXPECT_DOUBLE_EQ(r.g().tema, 5);
    ASSERT_TRUE(r.to_frame(120));
    EXPECT_FALSE(r.w().exists(k::O_ENE_01)) << "no hazard of any kind before frame 121";
    ASSERT_TRUE(r.to_frame(121));
    EXPECT_EQ(r.w().count(k::O_ENE_03), 1);
    EXPECT_EQ(r.w().count(k::O_BEAT_04), 1);
    EXPECT_EQ(r.w().count(k::O_BALA_02), 2);
    // The song has to be playing by the frame in which the first slots fire.
    EXPECT_TRUE(r.w().audio().is_playing(snd::M_MIND_CONTROL));
}

TEST(BeatPlayRoom, AStageNumberWithoutAStageGivesTheRoomWithNoSongNorStage) {
    // The values lie just outside the stages 1 to 12, one on either side.
    for (double lvl : {0.0, 13.0}) {
        BeatRun r(12);
        ASSERT_TRUE(r.to_frame(1));
        // The number is changed after a proper start and takes effect through restart_room, which
        // builds the room again without passing the entry.
        r.g().playlvl = lvl;
        r.g().nivel[7] = 1;   // stale in memory: only stages 1 to 6 are read again
        r.w().restart_room();
        r.s.step(30);
        EXPECT_EQ(r.stage(), nullptr) << lvl;
        EXPECT_TRUE(r.w().exists(k::O_PLAYER_01_new)) << lvl;
        EXPECT_TRUE(r.w().exists(k::F_ENE_01)) << lvl;
        // The emitters exist, but with no stage to set their slots they must produce nothing in 30
        // steps.
        EXPECT_FALSE(r.w().exists(k::O_ENE_01)) << lvl << ": the emitters stay idle";
        EXPECT_FALSE(r.w().audio().is_playing(snd::M_FROZEN_HEART)) << lvl;
        EXPECT_DOUBLE_EQ(r.g().nivel[7], 1) << lvl;
        EXPECT_DOUBLE_EQ(r.g().velocidad[0], 0) << lvl;
    }
}

TEST(BeatPlayRoom, ABeatVisitLeavesTheGamesColoursAlone) {
    BeatRun r(1);
    // The values are taken before the stage runs. Its themes change colorbeat in the first frames,
    // so a theme written to the wrong global would show at frame 300.
    const double c0 = r.g().color[0], c1 = r.g().color[1], c2 = r.g().color[2];
    ASSERT_TRUE(r.to_frame(300));
    EXPECT_DOUBLE_EQ(r.g().color[0], c0);
    EXPECT_DOUBLE_EQ(r.g().color[1], c1);
    EXPECT_DOUBLE_EQ(r.g().color[2], c2);
}

// Every instance of the room as text: kind, place, look and timers.
std::string fingerprint(World& w) {
    std::string out;
    // The text depends on the order of the instances, so two runs match only if they also hold
    // their instances in the same order.
    for (Instance* i : w.all_of(all_kinds)) {
        // std::to_string writes a floating value with six decimals, so a difference smaller than
        // that does not count.
        out += std::to_string(i->kind()) + "@" + std::to_string(i->x) + "," + std::to_string(i->y) + " " +
               std::to_string(i->image_xscale) + " " + std::to_string(i->image_alpha) + " " +
               std::to_string(i->image_blend);
        // Timers are included because a wrong countdown changes nothing visible until it ends,
        // perhaps many steps later.
        for (int t : i->alarm) out += " " + std::to_string(t);
        out += ";";
    }
    return out + std::to_string(w.room().colour);
}

// The runs are compared by step and not by elapsed time: step 100 at one rate must equal step 100
// at the other.
TEST(BeatPlayRoom, ThirtyStepsASecondPlaysTheSameRun) {
    auto run = [](int fps) {
        BeatRun r(12, false, fps);
        std::vector<std::string> out;
        for (int i = 0; i < 400; ++i) {
            r.s.step(1);
            // The picture is taken after each step, so the failing step is known and not just the
            // final state.
            out.push_back(fingerprint(r.w()));
        }
        return out;
    };
    const std::vector<std::string> at_30 = run(30), at_60 = run(60);
    // Equal lengths are established first because the loop uses one index for both lists.
    ASSERT_EQ(at_30.size(), at_60.size());
    // The assertion stops at the first difference; what follows it would mostly repeat the same
    // cause.
    for (std::size_t i = 0; i < at_30.size(); ++i) ASSERT_EQ(at_30[i], at_60[i]) << "step " << i + 1;
}

}  // namespace
}  // namespace ritmo
