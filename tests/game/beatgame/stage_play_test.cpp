// Stage scripts played through the play room: what each operation does on its frame,
// two cues of one frame, the counter with the player gone, the counter after the end, and
// a script that cannot be read.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/world.h"
#include "game/beatgame/emitters.h"
#include "game/beatgame/hazards.h"
#include "game/state/kinds/beatgame.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/sounds.h"
#include "tests/game/beatgame/beat_support.h"

namespace ritmo {
namespace {

using testing::BeatRun;
using testing::ScriptedStage;

// Tests append their own cues straight after this text, so it has to end in a newline. Its cue at
// frame 1 puts factor at 1 and class and mode at 0, the values that later checks measure against,
// such as the 50-step repeat at class 0.
const std::string head =
    "song M_MIND_CONTROL\ntheme 6\ncounter player\nset 1.1-1.7 2.1-2.3 3.1-3.4 B1-B4\n"
    "cue 1 factor 1 class 0 mode 0\n";

// The cast is unchecked and the pointer is dereferenced at once, so the kind passed must be a
// BeatEmitter kind with an instance in the room.
BeatEmitter& emitter(BeatRun& r, int kind) { return *static_cast<BeatEmitter*>(r.s.first(kind)); }

// A trail square far from the player: a hazard that stands still and lives 100 steps.
Instance* square(BeatRun& r, double x = 200) { return r.w().create_instance(k::O_ENE_CUADRO, x, 200); }

// One run is stepped through the table, with pairs of rows on either side of a change: the first
// shot is absent at 10 and there at 11, the slab absent at 41 and there at 42, the second shot
// absent at 60 and there at 61.
TEST(BeatStagePlay, TheShortStageFileStandsAsItsCuesSay) {
    ScriptedStage st(testing::cue_fixture("three_cues"));
    BeatRun& r = st.r;
    struct Row {
        double frame;
        double tema;
        int shots, slabs, markers;
        // Stands for two things at once: the completion object O_GG_new is there and the player is
        // gone.
        bool completed;
    };
    // The marker, made at class 3, is gone in the 30th step of its life.
    const Row rows[] = {
        {1, 6, 0, 0, 0, false},  {2, 5, 0, 0, 0, false},  {10, 5, 0, 0, 0, false}, {11, 5, 1, 0, 0, false},
        {41, 5, 1, 0, 0, false}, {42, 5, 1, 1, 0, false}, {45, 5, 1, 1, 1, false}, {60, 5, 1, 1, 1, false},
        {61, 5, 2, 1, 1, false}, {73, 5, 2, 1, 1, false}, {74, 5, 2, 1, 0, false}, {80, 5, 2, 1, 0, true},
        {81, 5, 2, 1, 0, true},  {84, 5, 2, 1, 0, true},
        {85, 5, 0, 1, 0, true},  {120, 5, 0, 1, 0, true},
    };
    // The rows share one run that moves forward, so their frames must ascend. The marker's life
    // can be read from them: counting frame 45 as its first step, frame 74 is its 30th. At 85,
    // five frames after completion, both shots go and the slab stays.
    for (const Row& row : rows) {
        ASSERT_TRUE(r.to_frame(row.frame)) << row.frame;
        ASSERT_DOUBLE_EQ(r.stage()->timeline, row.frame);
        EXPECT_DOUBLE_EQ(r.g().tema, row.tema) << row.frame;
        EXPECT_EQ(r.w().count(k::O_ENE_03), row.shots) << row.frame;
        EXPECT_EQ(r.w().count(k::O_BLOCK_01), row.slabs) << row.frame;
        EXPECT_EQ(r.w().count(k::O_BEAT_04), row.markers) << row.frame;
        EXPECT_EQ(r.w().count(k::O_GG_new), row.completed ? 1 : 0) << row.frame;
        EXPECT_EQ(r.w().exists(k::O_PLAYER_01_new), !row.completed) << row.frame;
        // The class changes somewhere between the rows at 11 and 41. No row stands on the frame of
        // the change, so 40 is just a divider between the two groups.
        EXPECT_DOUBLE_EQ(r.g().nspeed, row.frame < 40 ? 0 : 3) << row.frame;
    }
    EXPECT_DOUBLE_EQ(r.g().nivel[1], 1) << "stage 1's room, completed";
}

// Each operation of a cue at frame 5, with what stands before it (set after frame 4) and
// what stands after.
TEST(BeatStagePlay, EachOperationActsOnItsFrame) {
    // The before step runs with the counter on 4, so what it sets is met by the cue in the next
    // step. The check step then advances the run itself, to whichever frames it needs.
    struct Case {
        const char* what;
        std::string cues;
        std::function<void(BeatRun&)> before;
        std::function<void(BeatRun&)> check;
    };
    // The starting count is captured by value because the returned function runs long after this
    // call has ended.
    auto lives = [](double from) { return [from](BeatRun& r) { r.player()->vida = from; }; };
    // The assertion inside leaves just this function when it fails, so the loop over the cases
    // still goes on to the next one.
    auto lives_are = [](double expected) {
        return [expected](BeatRun& r) {
            ASSERT_TRUE(r.to_frame(5));
            EXPECT_DOUBLE_EQ(r.player()->vida, expected);
        };
    };
    auto nothing = [](BeatRun&) {};
    // In these scripts a slot reads as set, slot and delay, then O for once or R for repeating:
    // 1.3:3O is slot 3 of F_ENE_01, due in 3 steps, once.
    const Case cases[] = {
        {"+1 under five", "cue 5 lives +1\n", lives(3), lives_are(4)},
        {"+1 at five", "cue 5 lives +1\n", lives(5), lives_are(5)},
        {"+2 under four, from three", "cue 5 lives +2<4\n", lives(3), lives_are(5)},
        {"+2 under four, from two", "cue 5 lives +2<4\n", lives(2), lives_are(4)},
        {"+2 under four, at four", "cue 5 lives +2<4\n", lives(4), lives_are(4)},
        {"=5 from one", "cue 5 lives =5\n", lives(1), lives_are(5)},
        {"=5 at five", "cue 5 lives =5\n", lives(5), lives_are(5)},
        {"=5 unguarded from two", "cue 5 lives =5!\n", lives(2), lives_are(5)},
        {"theme after its delay", "cue 5 theme 7@3\n", nothing,
         [](BeatRun& r) {
             // A delay written at frame 5 starts to count in the following step, so a delay of 3
             // lands on 5 + 3 = 8 and frame 7 is the last with the old theme. The clear, slot,
             // block and tint cases below use the same sum.
             ASSERT_TRUE(r.to_frame(7));
             EXPECT_DOUBLE_EQ(r.g().tema, 6);
             ASSERT_TRUE(r.to_frame(8));
             EXPECT_DOUBLE_EQ(r.g().tema, 7);
             EXPECT_EQ(r.w().room().colour, make_colour_rgb(74, 0, 27));
         }},
        {"clear after its delay", "cue 5 clear 3\n",
         [](BeatRun& r) {
             square(r, 200);
             r.w().create_instance(k::O_BLOCK_02, 2020, 600);
         },
         [](BeatRun& r) {
             ASSERT_TRUE(r.to_frame(7));
             // Counting O_ENE_01 takes in both the square and the O_BLOCK_02, which is why one
             // count covers the two kinds made above.
             EXPECT_EQ(r.w().count(k::O_ENE_01), 2);
             ASSERT_TRUE(r.to_frame(8));
             EXPECT_EQ(r.w().count(k::O_ENE_01), 0);
         }},
        {"clear 0 drops a pending clear", "cue 5 clear 3\ncue 6 clear 0\n", [](BeatRun& r) { square(r); },
         [](BeatRun& r) {
             // The pending clear was due at 8 and is dropped at 6. Frame 30 is well past 8 yet
             // within the square's 100 steps, so a missing square could not be put down to its
             // age.
             ASSERT_TRUE(r.to_frame(30));
             EXPECT_EQ(r.w().count(k::O_ENE_CUADRO), 1);
         }},
        {"a clear takes what its own step makes", "cue 5 arm 1.3:3O clear 3\n", nothing,
         [](BeatRun& r) {
             // The shot and the clear both fall due at 8. Looking after every step, not just at
             // the end, would catch a shot that outlived the step that made it.
             for (double f = 5; f <= 12; ++f) {
                 ASSERT_TRUE(r.to_frame(f));
                 EXPECT_FALSE(r.w().exists(k::O_ENE_01)) << f;
             }
         }},
        {"a slot once", "cue 5 arm 1.3:3O\n", nothing,
         [](BeatRun& r) {
             ASSERT_TRUE(r.to_frame(7));
             EXPECT_EQ(r.w().count(k::O_ENE_03), 0);
             ASSERT_TRUE(r.to_frame(8));
             EXPECT_EQ(r.w().count(k::O_ENE_03), 1);
             // A repeating slot would have fired again at 58, as the next case shows, so 80 leaves
             // room for a second shot to appear.
             ASSERT_TRUE(r.to_frame(80));
             EXPECT_EQ(r.w().count(k::O_ENE_03), 1) << "no second shot";
             EXPECT_EQ(static_cast<int>(emitter(r, k::F_ENE_01).alarm[3]), 0);
         }},
        {"a slot repeating", "cue 5 arm 1.3:3R\n", nothing,
         [](BeatRun& r) {
             // The first shot comes at 5 + 3 = 8 and the second at 8 + 50 = 58, so 57 is the last
             // frame with one.
             ASSERT_TRUE(r.to_frame(57));
             EXPECT_EQ(r.w().count(k::O_ENE_03), 1);
             ASSERT_TRUE(r.to_frame(58));
             EXPECT_EQ(r.w().count(k::O_ENE_03), 2) << "50 steps later at class 0";
         }},
        {"a slot with the flag of another", "cue 5 arm 2.1:2O/3\n", nothing,
         [](BeatRun& r) {
             ASSERT_TRUE(r.to_frame(5));
             // The number after the slash names the slot whose flag is written. The O therefore
             // puts tres at 0 and leaves uno at 1, and slot 1 goes on repeating: first at 5 + 2 =
             // 7, then 45 steps later at 52.
             EXPECT_DOUBLE_EQ(emitter(r, k::F_ENE_02).tres, 0);
             EXPECT_DOUBLE_EQ(emitter(r, k::F_ENE_02).uno, 1);
             ASSERT_TRUE(r.to_frame(7));
             EXPECT_EQ(r.w().count(k::O_BALA_01), 1);
             ASSERT_TRUE(r.to_frame(51));
             EXPECT_EQ(r.w().count(k::O_BALA_01), 1);
             ASSERT_TRUE(r.to_frame(52));
             EXPECT_EQ(r.w().count(k::O_BALA_01), 2) << "slot 1's own flag kept it repeating, at row C";
         }},
        {"rest writes the set's other timers off", "cue 5 arm 1.2:2R rest\n",
         [](BeatRun& r) {
             BeatEmitter& e = emitter(r, k::F_ENE_01);
             // A timer set to 30 at frame 4 would still be running at 5, so the zeros found there
             // come from rest and not from the timers running out.
             e.alarm[1] = 30;
             e.alarm[4] = 30;
             r.s.first(k::F_BLOKS_01)->alarm[1] = 30;
         },
         [](BeatRun& r) {
             ASSERT_TRUE(r.to_frame(5));
             BeatEmitter& e = emitter(r, k::F_ENE_01);
             EXPECT_EQ(static_cast<int>(e.alarm[1]), 0);
             EXPECT_EQ(static_cast<int>(e.alarm[4]), 0);
             EXPECT_DOUBLE_EQ(e.uno, 0);
             // The slot armed by the same cue is spared by rest. It still holds its full delay of
             // 2 at the end of the cue's own step, since the count begins in the next one.
             EXPECT_EQ(static_cast<int>(e.alarm[2]), 2);
             EXPECT_DOUBLE_EQ(e.dos, 1);
             EXPECT_EQ(static_cast<int>(r.s.first(k::F_BLOKS_01)->alarm[1]), 0);
         }},
        {"class, factor, mode and dir", "cue 5 class 3 factor 1.5 mode 1 dir 0\n",
         [](BeatRun& r) { r.g().dir = 45; },
         [](BeatRun& r) {
             ASSERT_TRUE(r.to_frame(4));
             EXPECT_DOUBLE_EQ(r.g().velocidad[0], 1);
             ASSERT_TRUE(r.to_frame(5));
             EXPECT_DOUBLE_EQ(r.g().nspeed, 3);
             EXPECT_DOUBLE_EQ(r.g().velocidad[0], 1.5);
             EXPECT_DOUBLE_EQ(r.g().player, 1);
             EXPECT_DOUBLE_EQ(r.g().dir, 0);
         }},
        {"a block after its delay", "cue 5 block 1:3\n", nothing,
         [](BeatRun& r) {
             ASSERT_TRUE(r.to_frame(7));
             EXPECT_FALSE(r.w().exists(k::O_BLOCK_01));
             ASSERT_TRUE(r.to_frame(8));
             ASSERT_EQ(r.w().count(k::O_BLOCK_01), 1);
             EXPECT_DOUBLE_EQ(r.s.first(k::O_BLOCK_01)->y, 700);
         }},
        {"block 0 drops a pending one", "cue 5 block 1:3\ncue 6 block 1:0\n", nothing,
         [](BeatRun& r) {
             ASSERT_TRUE(r.to_frame(30));
             EXPECT_FALSE(r.w().exists(k::O_BLOCK_01));
         }},
        {"a tint reaches the hazards there and nothing else", "cue 5 tint 9\n",
         [](BeatRun& r) {
             // White is set so that a change of colour will show, and the slab is added as
             // something the tint must pass over.
             Instance* c = r.w().create_instance(k::O_ENE_07, 300, 1080);   // a column's last block: it stays
             c->image_blend = 0xFFFFFF;
             r.w().create_instance(k::O_BLOCK_01, 0, 1200);
         },
         [](BeatRun& r) {
             ASSERT_TRUE(r.to_frame(5));
             Instance* c = r.s.first(k::O_ENE_07);
             // The cue's 9 overwrites the block's own shorter timer, so the colour changes at 5 +
             // 9 = 14. Had the 3 stayed, the block would no longer be white at 13.
             EXPECT_EQ(static_cast<int>(c->alarm[1]), 9) << "its own tint of 3 replaced";
             EXPECT_EQ(static_cast<int>(r.s.first(k::O_BLOCK_01)->alarm[1]), 0);
             // The tint works through alarm 1 of the hazards, so the same alarm of the slab and of
             // the player is checked to have stayed at 0.
             EXPECT_EQ(static_cast<int>(r.player()->alarm[1]), 0);
             EXPECT_DOUBLE_EQ(r.player()->activo, 1);
             ASSERT_TRUE(r.to_frame(13));
             EXPECT_EQ(c->image_blend, 0xFFFFFFu);
             ASSERT_TRUE(r.to_frame(14));
             EXPECT_EQ(c->image_blend, make_colour_rgb(255, 255, 0)) << "theme 6's colour";
         }},
        {"end", "cue 5 end\n", nothing,
         [](BeatRun& r) {
             ASSERT_TRUE(r.to_frame(4));
             EXPECT_FALSE(r.w().exists(k::O_GG_new));
             ASSERT_TRUE(r.to_frame(5));
             EXPECT_EQ(r.w().count(k::O_GG_new), 1);
             EXPECT_FALSE(r.w().exists(k::O_PLAYER_01_new));
             EXPECT_DOUBLE_EQ(r.g().nivel[1], 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedStage st(head + c.cues);
        // A fresh stage is made for every case, and frame 4 is the last step before the cues under
        // test.
        ASSERT_TRUE(st.r.to_frame(4));
        c.before(st.r);
        c.check(st.r);
    }
}

// Both cues use the same operations with different values, so the order shows in what is left.
// Lives go 3, 4, 5; the class ends at 3, not 2; and the O written after the R leaves slot 5 firing
// once, at 5 + 2 = 7.
TEST(BeatStagePlay, TwoCuesOfOneFrameRunInFileOrder) {
    ScriptedStage st(head + "cue 5 lives +1 class 2 arm 1.5:2R\ncue 5 lives +1 class 3 arm 1.5:2O\n");
    BeatRun& r = st.r;
    ASSERT_TRUE(r.to_frame(4));
    r.player()->vida = 3;
    ASSERT_TRUE(r.to_frame(5));
    EXPECT_DOUBLE_EQ(r.player()->vida, 5) << "each guard tested at its own operation";
    EXPECT_DOUBLE_EQ(r.g().nspeed, 3);
    EXPECT_DOUBLE_EQ(emitter(r, k::F_ENE_01).cinco, 0) << "the later cue's flag stands";
    ASSERT_TRUE(r.to_frame(7));
    EXPECT_EQ(r.w().count(k::O_ENE_05), 1);
    ASSERT_TRUE(r.to_frame(60));
    EXPECT_EQ(r.w().count(k::O_ENE_05), 1) << "once";
}

// The player lost its last life in the step its counter reached frame 10: the counter
// stands on 10 and that cue runs again every step till the room restarts.
TEST(BeatStagePlay, WithThePlayerGoneTheCueOnItsFrameRunsEveryStep) {
    // The two delays are chosen to part ways when rewritten every step. A clear of 1 runs out in
    // the next step before the cue writes it again, while a slot at 2 gets down to 1 and is put
    // back to 2.
    ScriptedStage st(head + "cue 10 arm 1.3:2R clear 1\n");
    BeatRun& r = st.r;
    ASSERT_TRUE(r.to_frame(10));
    r.player()->vida = 0;   // as a hit in that step's collisions leaves it
    r.s.step(1);
    ASSERT_FALSE(r.w().exists(k::O_PLAYER_01_new));
    ASSERT_TRUE(r.w().exists(k::O_MUERTE));
    for (int i = 0; i < 80; ++i) {
        // A new square goes in before each step, so its absence afterwards shows that the clear
        // fired in that very step.
        square(r);
        r.s.step(1);
        // The checks below hold only until the room restarts, so the loop stops if the death
        // object has gone.
        ASSERT_TRUE(r.w().exists(k::O_MUERTE)) << i;
        EXPECT_DOUBLE_EQ(r.stage()->timeline, 10) << i;
        EXPECT_FALSE(r.w().exists(k::O_ENE_CUADRO)) << i << ": the clear of 1 fires every step";
        EXPECT_FALSE(r.w().exists(k::O_ENE_03)) << i << ": the slot written 2 every step never fires";
    }
}

// No cue stands on frame 20, so nothing rewrites the slot while the counter is held there. The
// emitter's own timer goes on: shots fall at 7 and 7 + 50 = 57, and the 60 steps reach the
// equivalent of frame 80, short of a third at 107.
TEST(BeatStagePlay, WithThePlayerGoneBetweenCuesRepeatingSlotsGoOn) {
    ScriptedStage st(head + "cue 5 arm 1.3:2R\ncue 40 tint 2\n");
    BeatRun& r = st.r;
    ASSERT_TRUE(r.to_frame(20));
    const int shots = r.w().count(k::O_ENE_03);
    r.player()->vida = 0;
    r.s.step(60);
    EXPECT_DOUBLE_EQ(r.stage()->timeline, 20);
    EXPECT_EQ(r.w().count(k::O_ENE_03), shots + 1) << "fired at frame 7, then 50 steps later";
}

TEST(BeatStagePlay, ACounterThatRunsAlwaysCountsWithNoPlayer) {
    // The script is written out in full because the shared head asks for a counter that stops with
    // the player.
    ScriptedStage st("song M_MIND_CONTROL\ntheme 6\ncounter always\ncue 1 factor 1\n");
    BeatRun& r = st.r;
    ASSERT_TRUE(r.to_frame(10));
    r.player()->vida = 0;
    r.s.step(30);
    EXPECT_FALSE(r.w().exists(k::O_PLAYER_01_new));
    // The count is 10 + 30 = 40, so the step in which the player dies is counted too.
    EXPECT_DOUBLE_EQ(r.stage()->timeline, 40);
}

// Completion takes the player away; the counter runs on, so the end cue runs once and its
// clear and one-shot slot fire after it.
TEST(BeatStagePlay, AfterTheEndTheCounterRunsOnAndTheEndRunsOnce) {
    ScriptedStage st(head + "cue 5 end arm 1.3:3O clear 5\n");
    BeatRun& r = st.r;
    ASSERT_TRUE(r.to_frame(5));
    ASSERT_FALSE(r.w().exists(k::O_PLAYER_01_new));
    // The emitters outlive the player: the shot comes at 5 + 3 = 8 and the clear takes it at 5 + 5
    // = 10.
    ASSERT_TRUE(r.to_frame(8));
    EXPECT_EQ(r.w().count(k::O_ENE_03), 1);
    ASSERT_TRUE(r.to_frame(9));
    EXPECT_EQ(r.w().count(k::O_ENE_03), 1);
    ASSERT_TRUE(r.to_frame(10));
    EXPECT_FALSE(r.w().exists(k::O_ENE_01));
    for (int i = 0; i < 100; ++i) {
        const double before = r.stage()->timeline;
        r.s.step(1);
        // The stage may go during the step, so its pointer is tested before the counter is read
        // again.
        if (!r.stage()) break;   // the message has led back to the stage menu
        EXPECT_DOUBLE_EQ(r.stage()->timeline, before + 1);
        // A second run of the end cue would show here as a second O_GG_new.
        EXPECT_LE(r.w().count(k::O_GG_new), 1);
    }
    EXPECT_TRUE(r.w().exists(k::O_MENSAJE_FINAL));
}

TEST(BeatStagePlay, AScriptThatCannotBeReadIsNotPlayed) {
    std::vector<beat::CueProblem> problems;
    // The callback answers true to whatever it is asked, so the refusal has to come from the
    // unknown operation jump. One such line makes the whole script unplayable, although the cue at
    // frame 5 is well formed.
    beat::StageScript bad = beat::read_stage_script(
        head + "cue 5 arm 1.3:2R\ncue 6 jump\n", [](std::string_view) { return true; }, problems);
    ASSERT_FALSE(bad.playable);
    // The script is moved into the stage here, so its playable flag has to be checked before this
    // line.
    ScriptedStage st(std::move(bad));
    BeatRun& r = st.r;
    // The slot of the cue at 5 would have fired at 7, so 200 steps are ample to show that nothing
    // does. The room, the player and the emitters are there, but no stage object is counting and
    // the song is silent.
    r.s.step(200);
    EXPECT_EQ(r.s.room(), "R_NIVEL_01");
    EXPECT_EQ(r.stage(), nullptr);
    EXPECT_TRUE(r.w().exists(k::O_PLAYER_01_new));
    EXPECT_TRUE(r.w().exists(k::F_ENE_01));
    EXPECT_FALSE(r.w().exists(k::O_ENE_01)) << "nothing fires";
    EXPECT_FALSE(r.w().audio().is_playing(snd::M_MIND_CONTROL));
}

}  // namespace
}  // namespace ritmo
