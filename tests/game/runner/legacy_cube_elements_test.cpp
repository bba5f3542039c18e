// The legacy cube's own element rules as tables against gravity: the colour triggers
// with and without tile holders, the nine pads, the thirteen orbs with either question
// of the press test, the speed changers over 20 steps of contact, the vehicle portals at
// its own height (75 the swing, which the parent's 75 then makes a robot), the gravity
// portals when gravity already has their sign, size, zoom, teleports, direction and
// camera elements; and what it meets through the collision parent.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/real.h"
#include "game/contacts/o_act.h"
#include "game/runner/o_player_08.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/vehicle_icons.h"
#include "game/state/vehicles.h"
#include "game/visuals/theme_colours.h"
#include "tests/game/contacts/element_support.h"
#include "tests/game/runner/legacy_cube_room.h"

namespace ritmo {
namespace {

using testing::legacy_in_the_air;
using testing::legacy_of;
using testing::legacy_standing;
using testing::move_onto_body;
using testing::place_on_body;
using testing::PlayRoom;
using testing::press_next_step;
using testing::standing_y;

// Stands in a row's direction column for an element that leaves the direction alone. The
// directions themselves are 0 and 1, so -1 can't be mistaken for one.
constexpr int keep = -1;

// Effects that count: flashes stay, rings and flames are kept.
void effects_on(PlayRoom& p) {
    // Call it before taking a count and before the contact step: the tests compare how many
    // effects exist before and after, and settings changed later would miss the effects that step
    // makes.
    Globals& g = p.s.g();
    g.pobre[0] = 0;
    g.dash[0] = 0;
    g.particulitas[0] = 1;
}

// What its own airborne step turned the angle by before the contacts: it rolls forward,
// clockwise running right under normal gravity.
double own_turn(int sign, double dimension = 0) { return (dimension == 0 ? -7.0 : 7.0) * sign; }

// The rate is only text for the failure message. A test that runs at 30 must also hand 30 to its
// PlayRoom, since nothing here sets it.
std::string trace(int kind, int sign, int fps = 60) {
    return std::to_string(kind) + " under gravity " + std::to_string(sign) + " at " + std::to_string(fps);
}

TEST(LegacyCubeColour, TriggersSetTheIndexTintTheThemedTilesAndTheColourSprites) {
    struct Case {
        int kind;
        double index;
    };
    // The last two rows cross over: object 137 sets index 12 and object 138 sets 11, so the index
    // can't be worked out from the object's number.
    const Case cases[] = {{k::OBJ_127_COLOR_1, 1},  {k::OBJ_128_COLOR_2, 2},   {k::OBJ_129_COLOR_3, 3},
                          {k::OBJ_130_COLOR_4, 4},  {k::OBJ_131_COLOR_5, 5},   {k::OBJ_132_COLOR_6, 6},
                          {k::OBJ_133_COLOR_7, 7},  {k::OBJ_134_COLOR_8, 8},   {k::OBJ_135_COLOR_9, 9},
                          {k::OBJ_136_COLOR_10, 10}, {k::OBJ_137_COLOR_12, 12}, {k::OBJ_138_COLOR_11, 11}};
    // A colour put on the layers beforehand, so that a layer the trigger skipped can be told from
    // one it tinted.
    constexpr Colour untinted = 0x123456;
    // With no holder the tiles must stay as they were while the index and the sprite still change.
    // Two holders must give the same result as one.
    for (int holders : {0, 1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.kind) + " with " + std::to_string(holders) + " tile holders");
            PlayRoom p;
            O_PLAYER_08& b = legacy_in_the_air(p);
            effects_on(p);
            World& w = p.s.world();
            for (double depth : {5000.0, 150000.0, 1000.0, 2000.0})
                w.room().tile_layers.push_back(TileLayer{depth, untinted, true, {}});
            for (int i = 0; i < holders; ++i) w.create_instance(k::O_TILES_TEMATICOS, 0, 0);
            // It stands far from the body, so the tint must reach it without contact. The half
            // alpha shows a second write: the trigger has to bring it back to 1, whatever the
            // number of holders.
            Instance& sprite = *w.create_instance(k::O_COLOR, 2000, 2000);
            sprite.image_alpha = 0.5;
            place_on_body(w, c.kind, b);
            p.s.step();
            EXPECT_FALSE(w.exists(c.kind)) << "used up";
            EXPECT_DOUBLE_EQ(p.s.g().color[0], c.index);
            // The expectation comes from theme_colour, so the loop shows that index, sprite and
            // tiles agree with one another. A literal colour value is pinned just for index 12,
            // after the loops.
            const Colour colour = *theme_colour(c.index);
            EXPECT_EQ(sprite.image_blend, colour);
            EXPECT_DOUBLE_EQ(sprite.image_alpha, 1);
            for (const TileLayer& layer : w.room().tile_layers) {
                // The layer at depth 2000 is never tinted. With one holder the layers at 5000,
                // 150000 and 1000 take the colour and 2000 keeps 0x123456; with none, all four
                // keep it.
                const bool themed = !real_eq(layer.depth, 2000) && holders > 0;
                EXPECT_EQ(layer.blend, themed ? colour : untinted) << "depth " << layer.depth;
            }
        }
    }
    EXPECT_EQ(*theme_colour(12), Colour{16664941}) << "137 tints violet blue";
}

// A trigger is used up by its contact, so each gets a step of its own, 12 first and then 5. Index,
// tiles and sprite must all end on 5, with nothing of the first left over.
TEST(LegacyCubeColour, TheLaterOfTwoTriggersStands) {
    PlayRoom p;
    O_PLAYER_08& b = legacy_in_the_air(p);
    World& w = p.s.world();
    w.room().tile_layers.push_back(TileLayer{5000, 0, true, {}});
    w.create_instance(k::O_TILES_TEMATICOS, 0, 0);
    Instance& sprite = *w.create_instance(k::O_COLOR, 2000, 2000);
    place_on_body(w, k::OBJ_137_COLOR_12, b);
    p.s.step();
    place_on_body(w, k::OBJ_131_COLOR_5, b);
    p.s.step();
    EXPECT_DOUBLE_EQ(p.s.g().color[0], 5);
    EXPECT_EQ(w.room().tile_layers.back().blend, *theme_colour(5));
    EXPECT_EQ(sprite.image_blend, *theme_colour(5));
}

// One step of contact is compared with the pad's row. Speeds are written for normal gravity and
// multiplied by the sign, so the -23 of pad 115 becomes 23 under reversed gravity. The contact
// writes the speed after the step's own pull, which is why the values are exact and carry no 1.4.
TEST(LegacyCubePads, EachPadThrowsByItsRowUnderEitherGravity) {
    enum Angle { kept, negated, zero };
    struct Case {
        int kind;
        double speed;   // under normal gravity
        bool flips;
        Angle angle;
        int direction;
        // A latched pad makes one flash, disarms itself and starts a 30-step timer. An unlatched
        // one makes no flash and stays armed, so it can act again in the next step.
        bool latched;
    };
    const Case cases[] = {
        {k::OBJ_115_PAD_JUMP, -23, false, kept, keep, true},     {k::OBJ_116_PAD_JUMP_LOW, -15, false, kept, keep, true},
        {k::OBJ_117_PAD_JUMP_HIGH, -30, false, kept, keep, true}, {k::OBJ_118_PAD_FLIP, -3, true, kept, keep, true},
        {k::OBJ_119_PAD_FLIP_PUSH, -20, true, negated, keep, true}, {k::OBJ_121_PAD_PUSH_DOWN, 25, false, zero, keep, false},
        {k::OBJ_122_PAD_PUSH_UP, -25, false, zero, keep, false},  {k::OBJ_123_PAD_JUMP_RIGHT, -25, false, kept, 0, true},
        {k::OBJ_124_PAD_JUMP_LEFT, -25, false, kept, 1, true},
    };
    for (const Case& c : cases) {
        for (int sign : {1, -1}) {
            for (int fps : {60, 30}) {
                SCOPED_TRACE(trace(c.kind, sign, fps));
                PlayRoom p("", fps);
                O_PLAYER_08& b = legacy_in_the_air(p, sign);
                effects_on(p);
                World& w = p.s.world();
                Globals& g = p.s.g();
                g.xang[0] = -90;
                // The start is the opposite of the direction the pad gives, so that the change
                // shows: pad 123 gives 0 and starts from 1, pad 124 gives 1 and starts from 0.
                // Pads that give no direction start from 0 and must leave it there.
                g.dimension[0] = c.direction == 0 ? 1 : 0;
                const double dimension = g.dimension[0];
                const int flashes = w.count(k::O_RESPLANDOR_XD);
                Instance& pad = place_on_body(w, c.kind, b);
                p.s.step();
                EXPECT_DOUBLE_EQ(b.vspeed, c.speed * sign) << "outright, undoubled at 30";
                EXPECT_DOUBLE_EQ(g.gravedad[0], c.flips ? -sign : sign);
                EXPECT_DOUBLE_EQ(g.dimension[0], c.direction == keep ? dimension : c.direction);
                // The roll comes before the contact, so it follows the direction held before the
                // pad changed it. Under normal gravity a start in direction 0 meets the pad at -90
                // - 7 = -97, which is kept, negated to 97 or put to 0. Pad 123 starts in direction
                // 1, so it meets the body at -90 + 7 = -83.
                const double at_contact = -90 + own_turn(sign, dimension);
                const double angle = c.angle == kept ? at_contact : c.angle == negated ? -at_contact : 0;
                EXPECT_DOUBLE_EQ(g.xang[0], angle);
                EXPECT_EQ(w.count(k::O_RESPLANDOR_XD) - flashes, c.latched ? 1 : 0) << "a flash of its own";
                EXPECT_EQ(element_armed(pad), !c.latched);
                if (c.latched) {
                    EXPECT_EQ(pad.alarm[0], 30);
                }
                EXPECT_EQ(p.runner()->alarm[11], 0) << "the runner keeps its speed";
            }
        }
    }
}

// With no latch, the pad sets speed and angle afresh in each step. The speed must read 25 every
// time and not grow by the pull, because the contact overwrites what the motion added.
TEST(LegacyCubePads, TheUnlatchedPadsActInEveryStepOfContact) {
    for (int kind : {k::OBJ_121_PAD_PUSH_DOWN, k::OBJ_122_PAD_PUSH_UP}) {
        for (int sign : {1, -1}) {
            SCOPED_TRACE(trace(kind, sign));
            PlayRoom p;
            O_PLAYER_08& b = legacy_in_the_air(p, sign);
            World& w = p.s.world();
            Instance& pad = place_on_body(w, kind, b);
            const double speed = (kind == k::OBJ_121_PAD_PUSH_DOWN ? 25 : -25) * sign;
            for (int i = 0; i < 3; ++i) {
                // The body travels about 25 px a step, so without this it would leave the pad and
                // the later steps would test no contact at all.
                move_onto_body(w, pad, b);
                p.s.step();
                EXPECT_DOUBLE_EQ(b.vspeed, speed) << i;
                EXPECT_DOUBLE_EQ(p.s.g().xang[0], 0) << i;
            }
        }
    }
}

// The pad acts, is touched again while spent, waits out its timer away from the body, and then
// acts a second time under the gravity it had itself reversed. The timer counts steps and not
// time, so the numbers are the same at 60 and at 30.
TEST(LegacyCubePads, ASpentPadWaitsThirtyStepsAtEitherRateThenActsWithTheNewGravity) {
    for (int fps : {60, 30}) {
        SCOPED_TRACE(fps);
        // A ceiling for it to stand on once the pad has turned gravity over.
        std::string ceiling;
        for (int x = 0; x < 3000; x += 50) ceiling += "instance OBJ_0_SOLID " + std::to_string(x) + " 0\n";
        PlayRoom p(ceiling, fps);
        O_PLAYER_08& b = legacy_in_the_air(p);
        World& w = p.s.world();
        Instance& pad = place_on_body(w, k::OBJ_118_PAD_FLIP, b);
        p.s.step();
        ASSERT_DOUBLE_EQ(b.vspeed, -3);
        ASSERT_DOUBLE_EQ(p.s.g().gravedad[0], -1);
        move_onto_body(w, pad, b);
        p.s.step();
        EXPECT_DOUBLE_EQ(p.s.g().gravedad[0], -1) << "spent: nothing";
        // Had the spent pad acted, the reversed sign would have made its -3 into 3.
        EXPECT_NE(b.vspeed, 3);
        // Out of the body's way, in the view, so that its timer runs on.
        pad.x = pad.x + 300;
        // Counting from the step the pad acted in, the spent contact was the first step after it,
        // and these 28 bring the count to 29. The pad must still be spent here and be armed by the
        // next step, the 30th.
        p.s.step(28);
        EXPECT_FALSE(element_armed(pad));
        p.s.step();
        ASSERT_TRUE(element_armed(pad)) << "in the 30th step after the one it acted in";
        // The reference is only good while this very body lives, so a death or a change of vehicle
        // during the wait has to stop the test before the body is read again.
        ASSERT_EQ(legacy_of(p), &b);
        ASSERT_DOUBLE_EQ(b.vspeed, 0) << "standing on the ceiling";
        move_onto_body(w, pad, b);
        p.s.step();
        EXPECT_DOUBLE_EQ(b.vspeed, 3) << "the signs of the new gravity";
        EXPECT_DOUBLE_EQ(p.s.g().gravedad[0], 1);
    }
}

TEST(LegacyCubeOrbs, EachOrbActsByItsRowOnAPressUnderEitherGravity) {
    // The four ways an orb treats the angle. Only the last depends on which button was pressed,
    // and so on which question of the press test was answered.
    enum Angle { kept, negated, from_180, negated_by_button_1 };
    struct Case {
        int kind;
        double speed;   // under normal gravity
        bool flips;
        Angle angle;
        int direction;
    };
    // The two mode orbs, 105 and 106, are left out because they neither latch nor flash, which the
    // checks below expect of every row. They have a test of their own.
    const Case cases[] = {
        {k::OBJ_99_ORB_JUMP, -15, false, kept, keep},
        {k::OBJ_100_ORB_JUMP_LOW, -10, false, kept, keep},
        {k::OBJ_101_ORB_JUMP_HIGH, -23, false, kept, keep},
        {k::OBJ_102_ORB_FLIP, -3, true, negated_by_button_1, keep},
        {k::OBJ_103_ORB_FLIP_PUSH, 15, true, from_180, keep},
        {k::OBJ_104_ORB_PUSH_DOWN, 25, false, kept, keep},
        {k::OBJ_107_ORB_JUMP_LEFT, -21, false, kept, 1},
        {k::OBJ_108_ORB_JUMP_RIGHT, -21, false, kept, 0},
        {k::OBJ_109_ORB_FLIP_LEFT, 15, true, negated, 1},
        {k::OBJ_110_ORB_FLIP_RIGHT, 15, true, negated, 0},
        {k::OBJ_112_ORB_FLIP_JUMP, -25, true, kept, keep},
    };
    for (const Case& c : cases) {
        for (int sign : {1, -1}) {
            // Button 2 answers the press test's first question, button 1 its second.
            for (int button : {1, 2}) {
                SCOPED_TRACE(trace(c.kind, sign) + ", button " + std::to_string(button));
                PlayRoom p;
                O_PLAYER_08& b = legacy_in_the_air(p, sign);
                effects_on(p);
                World& w = p.s.world();
                Globals& g = p.s.g();
                g.xang[0] = -90;
                const int flashes = w.count(k::O_RESPLANDOR_XD);
                Instance& orb = place_on_body(w, c.kind, b);
                press_next_step(p, button);
                p.s.step();
                EXPECT_DOUBLE_EQ(b.vspeed, c.speed * sign);
                EXPECT_DOUBLE_EQ(g.gravedad[0], c.flips ? -sign : sign);
                EXPECT_DOUBLE_EQ(g.dimension[0], c.direction == keep ? 0 : c.direction);
                const double a = -90 + own_turn(sign);
                // Under normal gravity the angle at contact is -97: kept it stays -97, negated it
                // is 97, and from 180 it is 277. Under reversed gravity the roll adds 7, giving
                // -83, 83 and 263.
                const double angle = c.angle == negated || (c.angle == negated_by_button_1 && button == 1) ? -a
                                     : c.angle == from_180                                                 ? 180 - a
                                                                                                           : a;
                EXPECT_DOUBLE_EQ(g.xang[0], angle);
                EXPECT_EQ(w.count(k::O_RESPLANDOR_XD) - flashes, 1);
                EXPECT_EQ(w.count(k::O_ONDA), 1);
                EXPECT_FALSE(element_armed(orb));
                EXPECT_EQ(orb.alarm[0], 30);
                // The re-timing tells the four orbs that give a direction from the others, even
                // where the direction given is the 0 the room started with.
                EXPECT_EQ(p.runner()->alarm[11], c.direction == keep ? 0 : 1) << "the turning orbs re-time the runner";
            }
        }
    }
}

// A jump orb, a turning orb and a mode orb stand for the three kinds of result. The checks cover
// what each could have changed: speed, ring, the runner's timer and the mode.
TEST(LegacyCubeOrbs, WithoutAPressAnOrbDoesNothing) {
    for (int kind : {k::OBJ_99_ORB_JUMP, k::OBJ_107_ORB_JUMP_LEFT, k::OBJ_106_ORB_DASH}) {
        SCOPED_TRACE(kind);
        PlayRoom p;
        O_PLAYER_08& b = legacy_in_the_air(p);
        effects_on(p);
        World& w = p.s.world();
        // Read after the body's first airborne step, when its pull is already in force, so that
        // one more step adds exactly 1.4.
        const double v = b.vspeed;
        Instance& orb = place_on_body(w, kind, b);
        p.s.step();
        EXPECT_DOUBLE_EQ(b.vspeed, v + 1.4) << "only its own pull";
        EXPECT_TRUE(element_armed(orb));
        EXPECT_EQ(w.count(k::O_ONDA), 0);
        EXPECT_EQ(p.runner()->alarm[11], 0);
        EXPECT_DOUBLE_EQ(p.s.g().modo[0], 0);
    }
}

TEST(LegacyCubeOrbs, ASpentOrbWaitsThirtyStepsAtEitherRate) {
    for (int fps : {60, 30}) {
        SCOPED_TRACE(fps);
        PlayRoom p("", fps);
        O_PLAYER_08& b = legacy_in_the_air(p, -1);
        effects_on(p);
        World& w = p.s.world();
        Instance& orb = place_on_body(w, k::OBJ_99_ORB_JUMP, b);
        press_next_step(p);
        p.s.step();
        ASSERT_DOUBLE_EQ(b.vspeed, 15) << "down the screen under reversed gravity";
        // The pointer is let go so that the second contact comes with a fresh press. Otherwise a
        // lack of effect might come from the missing press and not from the spent orb.
        p.release_next_step();
        p.s.step();
        move_onto_body(w, orb, b);
        press_next_step(p);
        p.s.step();
        EXPECT_EQ(w.count(k::O_ONDA), 1) << "a second press within 30 steps does nothing";
        EXPECT_NE(b.vspeed, 15);
        orb.x = orb.x + 300;
        // The release and the second press were the first and second steps after the orb acted, so
        // 27 more make 29. The orb is armed again in the step that follows.
        p.s.step(27);
        EXPECT_FALSE(element_armed(orb));
        p.s.step();
        EXPECT_TRUE(element_armed(orb)) << "in the 30th step after the one it acted in";
    }
}

// The opposite of the latched orbs: each press makes another ring, so three presses leave three,
// while the flame is made once and the orb stays armed without a flash.
TEST(LegacyCubeOrbs, TheModeOrbsActAtEveryPressWithOneFlame) {
    struct Case {
        int kind;
        double mode;
    };
    for (auto [kind, mode] : {Case{k::OBJ_105_ORB_RISE, 1}, Case{k::OBJ_106_ORB_DASH, 2}}) {
        for (int sign : {1, -1}) {
            SCOPED_TRACE(trace(kind, sign));
            PlayRoom p;
            O_PLAYER_08& b = legacy_in_the_air(p, sign);
            effects_on(p);
            World& w = p.s.world();
            const int flashes = w.count(k::O_RESPLANDOR_XD);
            Instance& orb = place_on_body(w, kind, b);
            // Three pointers pressed in three steps in a row: the test passes in each, and
            // no release ends the mode between them.
            for (int press = 1; press <= 3; ++press) {
                move_onto_body(w, orb, b);
                const View& v = w.room().view;
                // The event is booked for the step about to run, under a pointer number of its own
                // for each press. Its place is counted from the view's corner, so it stays on the
                // screen wherever the view is.
                p.s.backend().script().add(w.step_count() + 1, ScriptEvent{ScriptEvent::Type::press, press, 0,
                                                                           v.x + 400, v.y + 250, Key::none, {}});
                p.s.step();
                EXPECT_DOUBLE_EQ(p.s.g().modo[0], mode) << press;
                EXPECT_EQ(w.count(k::O_ONDA), press);
            }
            EXPECT_EQ(w.count(k::O_FLAMITA_XD), 1);
            EXPECT_EQ(w.count(k::O_RESPLANDOR_XD), flashes) << "no flash";
            EXPECT_TRUE(element_armed(orb)) << "no latch";
        }
    }
}

// Two effects with different conditions: the re-timing happens in every step of contact, while the
// factor and the flash come only from the first. A changer that was latched as a whole would fail
// from the second step on.
TEST(LegacyCubeSpeed, AChangerReTimesTheRunnerAtEveryStepOfContactAndSetsTheFactorOnce) {
    struct Case {
        int kind;
        double factor;
    };
    const Case cases[] = {{k::OBJ_81_SPEED_STOP, 0}, {k::OBJ_82_SPEED_1, 0.25}, {k::OBJ_83_SPEED_2, 0.5},
                          {k::OBJ_84_SPEED_3, 1},    {k::OBJ_85_SPEED_4, 2},    {k::OBJ_86_SPEED_5, 3},
                          {k::OBJ_87_SPEED_6, 4},    {k::OBJ_88_SPEED_7, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        PlayRoom p;
        O_PLAYER_08& b = legacy_standing(p);
        effects_on(p);
        World& w = p.s.world();
        Globals& g = p.s.g();
        // valocidad and velocidad are two separate globals. The 9 is a marker that no changer's
        // row contains, so any write to this one would show.
        g.valocidad[1] = 9;
        const int flashes = w.count(k::O_RESPLANDOR_XD);
        Instance& changer = place_on_body(w, c.kind, b);
        for (int i = 0; i < 20; ++i) {
            move_onto_body(w, changer, b);
            p.s.step();
            ASSERT_TRUE(legacy_of(p));
            EXPECT_EQ(p.runner()->alarm[11], 1) << "re-timed at step " << i;
            // The factor is read after the first step and then overwritten. Changer 86, for
            // example, gives 3, which is replaced by 0.5; a second write would bring the 3 back
            // and fail the check after the loop.
            if (i == 0) {
                EXPECT_DOUBLE_EQ(g.velocidad[0], c.factor);
                // Spent, it writes no factor again within the 20 steps.
                g.velocidad[0] = 0.5;
            }
        }
        EXPECT_DOUBLE_EQ(g.velocidad[0], 0.5);
        EXPECT_DOUBLE_EQ(g.valocidad[1], 9) << "the walking tier is left alone";
        // The stop changer is the one without a flash. The others make a single one in all 20
        // steps.
        EXPECT_EQ(w.count(k::O_RESPLANDOR_XD) - flashes, c.kind == k::OBJ_81_SPEED_STOP ? 0 : 1);
    }
}

TEST(LegacyCubePortals, AVehiclePortalMakesItsBodyAtTheLegacyCubesOwnHeight) {
    struct Case {
        int portal, body;
    };
    const Case cases[] = {{k::OBJ_72_SHIP_PORTAL, k::O_PLAYER_02}, {k::OBJ_74_UFO_PORTAL, k::O_PLAYER_03},
                          {k::OBJ_75_ROBOT_PORTAL, k::O_PLAYER_06}, {k::OBJ_76_BALL_PORTAL, k::O_PLAYER_04},
                          {k::OBJ_77_WAVE_PORTAL, k::O_PLAYER_05}, {k::OBJ_79_OLD_ROBOT_PORTAL, k::O_PLAYER_07}};
    for (const Case& c : cases) {
        // The portal's centre is tried on both sides because the parent's rule makes a new body 25
        // px toward the portal. Its own rule must leave the height alone either way.
        for (double below : {60.0, -60.0}) {
            SCOPED_TRACE(std::to_string(c.portal) + ", the portal's centre " + std::to_string(below) + " px lower");
            PlayRoom p;
            O_PLAYER_08& b = legacy_in_the_air(p);
            World& w = p.s.world();
            // Where this step's motion takes it, under its pull.
            const double x = b.x, y = b.y + b.vspeed + legacy_cube::pull;
            Instance& portal = testing::place_centred(w, c.portal, x, y + below);
            p.s.step();
            EXPECT_EQ(legacy_of(p), nullptr);
            ASSERT_EQ(w.count(c.body), 1);
            EXPECT_NEAR(w.first(c.body)->y, y, 1e-9) << "no move toward the portal's height";
            const int icon = vehicle_of_body(c.body)->icon;
            EXPECT_EQ(w.count(icon), 1) << "the new vehicle's icon";
            EXPECT_EQ(w.count(k::O_CUBE_PRIMARIO), 0) << "and no other";
            EXPECT_TRUE(element_armed(portal));
            EXPECT_EQ(portal.alarm[0], 0) << "its own rule leaves the portal's timer alone";
        }
    }
}

// The first step follows the legacy cube's own rule, which makes O_PLAYER_06 and leaves the portal
// armed and its timer at 0. In the second step the new body touches the same portal and gets the
// parent's rule, which makes O_PLAYER_07 and starts the timer.
TEST(LegacyCubePortals, TheRobotPortalMakesTheSwingWhichTheParentsRuleMakesARobotAStepLater) {
    PlayRoom p;
    O_PLAYER_08& b = legacy_standing(p);
    World& w = p.s.world();
    Instance& portal = testing::place_centred(w, k::OBJ_75_ROBOT_PORTAL, b.x, b.y);
    p.s.step();
    ASSERT_EQ(w.count(k::O_PLAYER_06), 1);
    EXPECT_EQ(w.count(k::O_PLAYER_07), 0);
    p.s.step();
    EXPECT_EQ(w.count(k::O_PLAYER_06), 0);
    EXPECT_EQ(w.count(k::O_PLAYER_07), 1) << "the swing still touched the portal it left armed";
    EXPECT_EQ(portal.alarm[0], 30) << "the parent's rule";
}

TEST(LegacyCubePortals, AGravityPortalActsEvenWhenGravityHasItsSign) {
    struct Case {
        int kind;
        int before;
        double after;
    };
    // In the first and third rows the sign is the same before and after, so gravity alone proves
    // nothing. There the ended dash, the turned angle and the spent portal show that it acted.
    const Case cases[] = {{k::OBJ_38_GRAVITY_NORMAL, 1, 1},
                          {k::OBJ_38_GRAVITY_NORMAL, -1, 1},
                          {k::OBJ_39_GRAVITY_REVERSED, -1, -1},
                          {k::OBJ_39_GRAVITY_REVERSED, 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(trace(c.kind, c.before));
        PlayRoom p;
        O_PLAYER_08& b = legacy_in_the_air(p, c.before);
        effects_on(p);
        World& w = p.s.world();
        Globals& g = p.s.g();
        // In a dash, which the portal ends; the dash turned the angle by -10 first.
        g.modo[0] = 2;
        // The dash takes 10 off before the contact, giving 20, and the portal negates that to -20,
        // the same under either gravity.
        g.xang[0] = 30;
        const int flashes = w.count(k::O_RESPLANDOR_XD), bursts = w.count(k::O_DECO_ORBE_AMARILLA);
        Instance& portal = place_on_body(w, c.kind, b);
        p.s.step();
        EXPECT_DOUBLE_EQ(g.gravedad[0], c.after);
        EXPECT_DOUBLE_EQ(g.modo[0], 0);
        EXPECT_DOUBLE_EQ(g.xang[0], -20);
        EXPECT_FALSE(element_armed(portal));
        EXPECT_EQ(portal.alarm[0], 30);
        EXPECT_EQ(w.count(k::O_RESPLANDOR_XD), flashes);
        EXPECT_EQ(w.count(k::O_DECO_ORBE_AMARILLA), bursts);
    }
}

TEST(LegacyCubePortals, SizePortalsSetItsSizeWithoutARay) {
    struct Case {
        int kind;
        double size;
    };
    for (auto [kind, size] : {Case{k::OBJ_42_SIZE_025, 0.25}, {k::OBJ_43_SIZE_050, 0.5}, {k::OBJ_44_SIZE_075, 0.75}}) {
        SCOPED_TRACE(kind);
        PlayRoom p;
        O_PLAYER_08& b = legacy_in_the_air(p);
        b.tamano = 1;
        World& w = p.s.world();
        const int rays = w.count(k::O_RAYITO_XD);
        Instance& portal = place_on_body(w, kind, b);
        p.s.step();
        EXPECT_DOUBLE_EQ(b.tamano, size);
        EXPECT_DOUBLE_EQ(b.image_xscale, size) << "its end step's running ladder";
        EXPECT_FALSE(element_armed(portal));
        EXPECT_EQ(w.count(k::O_RAYITO_XD), rays);
        p.s.step();
        // The step publishes the size before the contacts are met, so the global follows the
        // body's own size one step later.
        EXPECT_DOUBLE_EQ(p.s.g().teni[0], size);
    }
}

TEST(LegacyCubePortals, ADirectionPortalFlashesAtTheOriginAndReTimesTheRunnerInEveryStepOfContact) {
    for (auto [kind, direction] : {std::pair{k::OBJ_53_DIRECTION_RIGHT, 0.0}, {k::OBJ_54_DIRECTION_LEFT, 1.0}}) {
        SCOPED_TRACE(kind);
        PlayRoom p;
        O_PLAYER_08& b = legacy_standing(p);
        effects_on(p);
        World& w = p.s.world();
        Globals& g = p.s.g();
        // The start is the direction the portal does not give, so the first contact has a change
        // to show.
        g.dimension[0] = 1 - direction;
        const int flashes = w.count(k::O_RESPLANDOR_XD);
        Instance& portal = place_on_body(w, kind, b);
        for (int i = 1; i <= 3; ++i) {
            move_onto_body(w, portal, b);
            p.s.step();
            EXPECT_EQ(p.runner()->alarm[11], 1) << i;
            EXPECT_EQ(w.count(k::O_RESPLANDOR_XD) - flashes, i) << "the flashes pile up";
            const Instance* last = w.all_of(k::O_RESPLANDOR_XD).back();
            EXPECT_DOUBLE_EQ(last->x, 0);
            EXPECT_DOUBLE_EQ(last->y, 0);
            // Only the direction and the timer depend on the portal being armed. Putting the
            // opposite direction back after the first step lets the last check catch a second
            // write, while the flash and the re-timing must go on.
            if (i == 1) {
                EXPECT_DOUBLE_EQ(g.dimension[0], direction);
                EXPECT_EQ(portal.alarm[0], 30);
                g.dimension[0] = 1 - direction;
            }
        }
        EXPECT_DOUBLE_EQ(g.dimension[0], 1 - direction) << "spent, it gives no direction again";
    }
}

TEST(LegacyCubeTriggers, ZoomAndCameraTriggersSetTheirValueAndGo) {
    using Value = double* (*)(Globals&);
    // Functions and not pointers, because each row gets a room of its own whose globals do not
    // exist yet when the table is built. Lambdas without captures convert to the plain function
    // pointer the row holds.
    const Value zoom = [](Globals& g) { return &g.zoom[0]; };
    const Value flight = [](Globals& g) { return &g.librevuelo[0]; };
    const Value view = [](Globals& g) { return &g.libreview[0]; };
    struct Case {
        int kind;
        Value value;
        double set;
    };
    // 50 is zoom 3 and 51 zoom 2.
    const Case cases[] = {{k::OBJ_45_ZOOM_1, zoom, 1},         {k::OBJ_51_ZOOM_2, zoom, 2},
                          {k::OBJ_50_ZOOM_3, zoom, 3},         {k::OBJ_52_ZOOM_4, zoom, 4},
                          {k::OBJ_55_FREE_FLIGHT_ON, flight, 1}, {k::OBJ_56_FREE_FLIGHT_OFF, flight, 0},
                          {k::OBJ_57_FREE_VIEW_ON, view, 1},     {k::OBJ_58_FREE_VIEW_OFF, view, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        PlayRoom p;
        O_PLAYER_08& b = legacy_in_the_air(p);
        World& w = p.s.world();
        double& value = *c.value(p.s.g());
        value = 7;   // none of the values
        place_on_body(w, c.kind, b);
        p.s.step();
        EXPECT_DOUBLE_EQ(value, c.set);
        EXPECT_FALSE(w.exists(c.kind)) << "used up";
    }
}

TEST(LegacyCubeTeleports, BothEntriesHandOverThePlainCube) {
    for (bool to_b : {false, true}) {
        SCOPED_TRACE(to_b ? "teleport B" : "teleport A");
        PlayRoom p;
        O_PLAYER_08& b = legacy_in_the_air(p);
        effects_on(p);
        World& w = p.s.world();
        Globals& g = p.s.g();
        // Teleport A uses slot 0 and B slot 1. With both at 8 beforehand, the entry touched must
        // put its own slot to 1 and leave the other at 8.
        g.telep[0] = g.telep[1] = 8;
        const int bursts = w.count(k::O_DECO_ORBE_AMARILLA), rays = w.count(k::O_RAYITO_XD);
        Instance& entry = place_on_body(w, to_b ? k::OBJ_48_TELEPORT_B : k::OBJ_46_TELEPORT_A, b);
        // An exit in the carrier's column, above the body.
        Instance& exit = *w.create_instance(to_b ? k::OBJ_49_TELEPORT_B_EXIT : k::OBJ_47_TELEPORT_A_EXIT, b.x, 100);
        p.s.step();
        EXPECT_EQ(legacy_of(p), nullptr);
        EXPECT_DOUBLE_EQ(g.telep[to_b ? 1 : 0], 1);
        EXPECT_DOUBLE_EQ(g.telep[to_b ? 0 : 1], 8);
        EXPECT_TRUE(w.exists(entry.kind())) << "the entry stays";
        EXPECT_TRUE(element_armed(entry));
        EXPECT_EQ(w.count(k::O_DECO_ORBE_AMARILLA), bursts);
        EXPECT_EQ(w.count(k::O_RAYITO_XD), rays);
        // The body is gone in the contact step, but the cube comes later, by way of a carrier, so
        // it is waited for, up to 5 steps. It appears 50 px left of the exit, and it is
        // O_PLAYER_01 even though a legacy cube went in.
        ASSERT_TRUE(p.s.step_until([&] { return w.exists(k::O_PLAYER_01); }, 5)) << "the carrier delivers a cube";
        EXPECT_DOUBLE_EQ(w.first(k::O_PLAYER_01)->x, exit.x - 50);
        EXPECT_EQ(w.count(k::O_PLAYER_08), 0);
    }
}

// Each row names a kind that must exist after one step of contact. If the legacy cube were given a
// rule of its own for one of these elements, this is the test that would show the parent no longer
// being reached.
TEST(LegacyCubeParent, WhatItHasNoRuleForItMeetsThroughTheCollisionParent) {
    struct Case {
        int element;
        int makes;   // a kind that then exists
        const char* what;
    };
    const Case cases[] = {
        {k::OBJ_25_HAZARD, k::O_MUERTE_01, "a hazard kills"},
        {k::OBJ_33_HAZARD, k::O_MUERTE_01, "a hazard kills"},
        {k::OBJ_37_HAZARD, k::O_MUERTE_01, "a hazard kills"},
        {k::OBJ_73_CUBE_PORTAL, k::O_PLAYER_01, "the cube portal makes the cube"},
        {k::OBJ_78_SWING_PORTAL, k::O_PLAYER_06, "the swing portal makes the swing"},
        {k::OBJ_300_LEVEL_END, k::O_GG, "the level end completes the level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayRoom p;
        O_PLAYER_08& b = legacy_in_the_air(p);
        World& w = p.s.world();
        place_on_body(w, c.element, b);
        p.s.step();
        EXPECT_TRUE(w.exists(c.makes));
        // A hazard or a portal must remove the body in the same step. For the level end the test
        // asks only that O_GG exists and says nothing of the body.
        if (c.makes != k::O_GG) {
            EXPECT_EQ(legacy_of(p), nullptr);
        }
    }
    // The rise pad and the top jump orb, which it has no rule of its own for.
    PlayRoom p;
    O_PLAYER_08& b = legacy_in_the_air(p);
    place_on_body(p.s.world(), k::OBJ_464_PAD_RISE, b);
    p.s.step();
    EXPECT_DOUBLE_EQ(p.s.g().modo[0], 1);
    // The rise is ended by hand, so that the orb is met in normal motion and the pad's mode does
    // not mix with the jump's speed.
    p.s.g().modo[0] = 0;
    place_on_body(p.s.world(), k::OBJ_111_ORB_JUMP_TOP, b);
    press_next_step(p);
    p.s.step();
    EXPECT_DOUBLE_EQ(b.vspeed, -32) << "the parent's top jump";
}

}  // namespace
}  // namespace ritmo
