// The beat game's rules one by one: the theme table, the cube's two ladders, the wobble,
// the emitters' periods, the joystick's sectors, and completion's one key.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/world.h"
#include "engine/io/ini.h"
#include "game/beatgame/controller.h"
#include "game/beatgame/controls.h"
#include "game/beatgame/emitters.h"
#include "game/beatgame/hazards.h"
#include "game/beatgame/player.h"
#include "game/beatgame/save.h"
#include "game/state/kinds/beatgame.h"
#include "game/state/kinds/element_kinds.h"
#include "tests/game/beatgame/beat_support.h"

namespace ritmo {
namespace {

using testing::BeatRun;
using testing::Scenario;

// Checks the beat game's rules singly, at the values where their results change. The theme table,
// the two angle ladders and the joystick's sectors are called directly as functions. The wobble,
// the emitters' periods, completion and hits need a live room, so those tests bring stage 12 to
// frame 1, set the fields or globals concerned and step the world. Pointers into the room are good
// only while the instance lives, which is why the player is fetched again after a step.
TEST(BeatRules, TheThemeTableGivesEachThemeItsColourAndBackground) {
    Scenario s;
    struct Case {
        double tema;
        Colour colour, background;
    };
    const Case cases[] = {
        {0, 0x000000, 0x000000},
        {1, make_colour_rgb(252, 31, 111), make_colour_rgb(19, 4, 9)},
        {2, make_colour_rgb(0, 255, 255), make_colour_rgb(3, 105, 143)},
        {3, make_colour_rgb(0, 0, 255), make_colour_rgb(0, 6, 28)},
        {4, make_colour_rgb(0, 0, 0), make_colour_rgb(255, 255, 255)},
        {5, make_colour_rgb(255, 255, 255), make_colour_rgb(59, 59, 59)},
        {6, make_colour_rgb(255, 255, 0), make_colour_rgb(112, 117, 2)},
        {7, make_colour_rgb(255, 0, 255), make_colour_rgb(74, 0, 27)},
        {8, make_colour_rgb(0, 255, 0), make_colour_rgb(12, 73, 1)},
        {9, make_colour_rgb(255, 0, 0), make_colour_rgb(40, 0, 0)},
    };
    for (const Case& c : cases) {
        // The outputs start at 1, which is no expected colour in the table, so a result that was
        // never written would fail.
        Colour colour = 1, background = 1;
        ASSERT_TRUE(beat_theme_colours(s.world(), c.tema, colour, background));
        EXPECT_EQ(colour, c.colour) << c.tema;
        EXPECT_EQ(background, c.background) << c.tema;
    }
    // An unknown theme returns false and must leave both outputs as they were, hence the two
    // recognisable starting values.
    Colour colour = 7, background = 8;
    EXPECT_FALSE(beat_theme_colours(s.world(), 11, colour, background));
    EXPECT_EQ(colour, 7u);
    EXPECT_EQ(background, 8u);
}

TEST(BeatRules, ThemeTenDrawsItsColourAndBackgroundApart) {
    Scenario s;
    // With 10000 draws a share of 0.2 has a standard deviation of 0.004, so the margin of 0.02 is
    // five times that and chance rarely matters.
    const int n = 10000;
    int yellow = 0, olive = 0, black_background = 0, both = 0;
    for (int i = 0; i < n; ++i) {
        // The background starts at 0, so a draw that failed to set it would be counted as black
        // and break the last check.
        Colour colour = 0, background = 0;
        ASSERT_TRUE(beat_theme_colours(s.world(), 10, colour, background));
        const bool y = colour == make_colour_rgb(255, 255, 0), o = background == make_colour_rgb(112, 117, 2);
        yellow += y;
        olive += o;
        both += y && o;
        black_background += background == 0;
    }
    EXPECT_NEAR(yellow / double(n), 0.2, 0.02);
    EXPECT_NEAR(olive / double(n), 0.2, 0.02);
    // Independent picks give 0.2 * 0.2 = 0.04. If colour and background came as a pair, the share
    // would be near 0.2.
    EXPECT_NEAR(both / double(n), 0.04, 0.01) << "the two picks are independent";
    EXPECT_EQ(black_background, 0);
}

TEST(BeatRules, TheStandingCubeSnapsByTheStepLadderWithExclusiveBounds) {
    struct Case {
        double in, out;
    };
    // Angles inside the bands around 0, -90, -180 and -270 snap to the middle, so -200 becomes
    // -180. Angles between bands come back unchanged: -136 lies between those of -90 and -180.
    // Positive angles above 45 are not snapped either, so 100 stays 100.
    for (auto [in, out] : {Case{0, 0}, {-44, 0}, {45, 0}, {-45, -45}, {46, 46}, {-300, -270}, {-226, -226},
                           {-200, -180}, {-136, -136}, {-100, -90}, {-46, -46}, {-315, -315}, {100, 100}})
        EXPECT_DOUBLE_EQ(beat_step_ladder(in), out) << in;
}

TEST(BeatRules, TheLandingLaddersOfBothGravities) {
    struct Case {
        double in, gravity, out;
    };
    // Under gravity 1 the bands lie at negative angles, and an angle in none of them loses a full
    // turn: 100 - 360 = -260. Under gravity -1 they lie at positive angles: 200 becomes 180, 320
    // becomes 320 - 360 = -40, and -100 is left alone.
    for (auto [in, gravity, out] :
         {Case{350, 1, -10}, {-330, 1, -690}, {100, 1, -260}, {-10, 1, 0}, {-300, 1, -270}, {-100, 1, -90},
          {-45, 1, -405}, {100, -1, 90}, {200, -1, 180}, {300, -1, 270}, {320, -1, -40}, {-100, -1, -100},
          {45, -1, 0}})
        EXPECT_DOUBLE_EQ(beat_landing_ladder(in, gravity), out) << in << " at " << gravity;
    // The next step's ladder or wrap finishes what the landing began.
    EXPECT_DOUBLE_EQ(beat_step_ladder(-10), 0);
    // A cube landing at 100 under gravity 1 first becomes -260, and the next step makes it -270,
    // which is the same position as 90.
    EXPECT_DOUBLE_EQ(beat_step_ladder(-260), -270);
}

TEST(BeatRules, TheWobbleRunsItsTwoSequences) {
    BeatRun r(12);
    ASSERT_TRUE(r.to_frame(1));
    auto* p = static_cast<O_PLAYER_01_new*>(r.s.first(k::O_PLAYER_01_new));
    struct Run {
        double start_x, start_y;
        std::vector<double> scales;
    };
    // The scale moves by 0.1 a step, down to 0.8, up to 1.1, down to 0.9 and back to 1. At each
    // turn the value is held for one step, so 0.8, 1.1 and 0.9 appear twice in a row. From 1.5
    // this takes 17 steps, from 1 it takes 12.
    const Run runs[] = {
        {1.5, 0.8, {1.4, 1.3, 1.2, 1.1, 1.0, 0.9, 0.8, 0.8, 0.9, 1.0, 1.1, 1.1, 1.0, 0.9, 0.9, 1.0, 1.0}},
        {1, 1, {0.9, 0.8, 0.8, 0.9, 1.0, 1.1, 1.1, 1.0, 0.9, 0.9, 1.0, 1.0}},
    };
    for (const Run& run : runs) {
        p->image_xscale = run.start_x;
        p->image_yscale = run.start_y;
        // Setting efecto to 4 begins the sequence, and it must be back at 0 after the last listed
        // scale.
        p->efecto = 4;
        for (std::size_t i = 0; i < run.scales.size(); ++i) {
            r.s.step(1);
            p = static_cast<O_PLAYER_01_new*>(r.s.first(k::O_PLAYER_01_new));
            ASSERT_NE(p, nullptr);
            // Repeated steps of 0.1 are not exact in binary, so the scales are compared with a
            // small tolerance.
            EXPECT_NEAR(p->image_xscale, run.scales[i], 1e-9) << "step " << i + 1 << " from " << run.start_x;
        }
        EXPECT_DOUBLE_EQ(p->efecto, 0);
        EXPECT_NEAR(p->image_yscale, 1, 1e-9);
    }
}

TEST(BeatRules, ARepeatingSlotKeepsItsCountThenTakesTheNewPeriod) {
    BeatRun r(12);
    ASSERT_TRUE(r.to_frame(1));
    World& w = r.w();
    // The stage is removed so that it cannot change the speed class or the slots during the test.
    w.destroy_all(k::NIVEL_12_MAKE);
    auto& e1 = *static_cast<F_ENE_01*>(r.s.first(k::F_ENE_01));
    // Slots 1 to 7 are silenced, which leaves only the one set below to count.
    for (int t = 1; t <= 7; ++t) e1.alarm[static_cast<std::size_t>(t)] = 0;
    r.g().nspeed = 0;
    // A count of 2 ends on the second step. With tres at 1 the slot repeats, so it is loaded again
    // at once with the period of the current class.
    e1.alarm[3] = 2;
    e1.tres = 1;
    r.s.step(2);
    EXPECT_EQ(static_cast<int>(e1.alarm[3]), 50) << "row A at class 0";
    r.g().nspeed = 3;
    // The class changed while 50 was counting: 49 steps leave 1, not a shortened count. Only when
    // the slot fires does it read class 3 and load 20.
    r.s.step(49);
    EXPECT_EQ(static_cast<int>(e1.alarm[3]), 1) << "the count in progress is kept";
    r.s.step(1);
    EXPECT_EQ(static_cast<int>(e1.alarm[3]), 20) << "row A at class 3";
    r.g().nspeed = 5;
    // The 20 run out under class 5, which has no period, so the slot is left at 0 and stays
    // stopped.
    r.s.step(20);
    EXPECT_EQ(static_cast<int>(e1.alarm[3]), 0) << "a class outside 0 to 4 stops the slot";
}

TEST(BeatRules, TheJoysticksSectorsHaveExclusiveBounds) {
    struct Case {
        double angle;
        int kind;
    };
    // A bound belongs to neither neighbour: 24 is right, 25 is nothing and 26 is up and right. The
    // right sector runs across 0, so 331 and 10 give the same kind.
    for (auto [angle, kind] : {Case{10, k::O_DERECHA}, {24, k::O_DERECHA}, {25, -1}, {26, k::O_ARRIDER},
                               {90, k::O_ARRIBA}, {115, -1}, {135, k::O_ARRIZQ}, {180, k::O_IZQUIERDA},
                               {200, -1}, {225, k::O_ABAIZQ}, {270, k::O_ABAJO}, {300, k::O_ABADER},
                               {330, -1}, {331, k::O_DERECHA}})
        EXPECT_EQ(beat_sector_of(angle), kind) << angle;
}

TEST(BeatRules, CompletionWritesOnlyItsOwnKeyAndRemovesThePlayer) {
    BeatRun r(12);
    ASSERT_TRUE(r.to_frame(1));
    {
        IniFile ini;
        ini.open(beat_save_file, IniFile::Access::update);
        // The 7 is a value that completion does not write, so finding it later proves that the key
        // was left alone.
        ini.write_real(beat_save_section, beat_stage_key(3), 7);
        // The file is closed before the completion object opens it to write its own key.
        ini.close();
    }
    // Completion goes by playlvl at that moment, so key 5 is written although the room was begun
    // as stage 12.
    r.g().playlvl = 5;
    r.w().create_instance(k::O_GG_new, 0, 0);
    // No step has been run since the object was made: the player's removal, the flag and the save
    // all happen during its creation.
    EXPECT_FALSE(r.w().exists(k::O_PLAYER_01_new));
    EXPECT_DOUBLE_EQ(r.g().nivel[5], 1);
    IniFile ini;
    ini.open(beat_save_file);
    EXPECT_DOUBLE_EQ(ini.read_real(beat_save_section, beat_stage_key(5), 0), 1);
    EXPECT_DOUBLE_EQ(ini.read_real(beat_save_section, beat_stage_key(3), 0), 7) << "no other key touched";
    ini.close();
    r.s.step(9);
    EXPECT_FALSE(r.w().exists(k::O_MENSAJE_FINAL));
    r.s.step(1);
    EXPECT_TRUE(r.w().exists(k::O_MENSAJE_FINAL)) << "made on the overlay's tenth step";
    // With the 10 steps before, this makes 209 steps and the room still stands; two more bring the
    // stage menu.
    r.s.step(199);
    EXPECT_EQ(r.s.room(), "R_NIVEL_01");
    r.s.step(2);
    EXPECT_EQ(r.s.room(), "R_MENU_STAGES");
}

TEST(BeatRules, ACompletionForNoStageWritesNothing) {
    BeatRun r(12);
    ASSERT_TRUE(r.to_frame(1));
    // The number is one past the last stage, so there is no key or flag for it.
    r.g().playlvl = 13;
    r.w().create_instance(k::O_GG_new, 0, 0);
    for (int n = 1; n <= 12; ++n) EXPECT_DOUBLE_EQ(r.g().nivel[n], 0) << n;
    IniFile ini;
    ini.open(beat_save_file);
    for (int n = 1; n <= 12; ++n)
        EXPECT_DOUBLE_EQ(ini.read_real(beat_save_section, beat_stage_key(n), -1), 0) << "as the entry wrote it";
}

TEST(BeatRules, TwoHitsInOneStepCostOneLife) {
    BeatRun r(12);
    ASSERT_TRUE(r.to_frame(1));
    auto* p = static_cast<O_PLAYER_01_new*>(r.s.first(k::O_PLAYER_01_new));
    for (int i = 0; i < 2; ++i) {
        // Both hazards are placed on the player's own position, so they touch it in the same step.
        Instance* h = r.w().create_instance(k::O_ENE_CUADRO, p->x, p->y);
        static_cast<O_ENE_01*>(h)->alarm[0] = 0;
    }
    r.s.step(1);
    p = static_cast<O_PLAYER_01_new*>(r.s.first(k::O_PLAYER_01_new));
    // The first hit takes vida from 5 to 4 and sets activo to 0, and with activo at 0 the second
    // hit costs nothing.
    EXPECT_DOUBLE_EQ(p->vida, 4);
    EXPECT_DOUBLE_EQ(p->activo, 0);
    EXPECT_EQ(static_cast<int>(p->alarm[1]), 45);
}

}  // namespace
}  // namespace ritmo
