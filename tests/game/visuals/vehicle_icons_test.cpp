// The icons of the ship, UFO, ball, swing, robot and spider: the picture of every choice,
// when each follows its body, how each mirrors, the ball's and the spider's roll, the
// robot's walk and flight, and the pause that leaves them all in place.
#include <gtest/gtest.h>

#include "engine/base/real.h"
#include "game/state/assets.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/runner.h"
#include "game/state/kinds/vehicle_icons.h"
#include "game/state/sprites/play.h"
#include "game/visuals/icon_frame.h"
#include "game/visuals/vehicle_icons.h"
#include "tests/game/play_room.h"

namespace ritmo {
namespace {

using testing::PlayRoom;

TEST(VehiclePictures, EveryChoiceThePicturesAccept) {
    struct Case {
        int vehicle;
        double choice, gravity;
        int sprite, frame;   // frame -1: no picture, the icon keeps what it shows
    };
    // Vehicles 2 and 4 take choices up to 30, 3 and 5 up to 15, and 6 up to 10; vehicle 7 has no
    // picture here. Vehicle 6 uses two frames a choice: 4 gives 2 * 4 - 1 = 7 under gravity 1 and
    // 8 under -1, and a gravity of 0 gives none.
    const Case cases[] = {
        {2, 1, 1, spr::S_PLAYER_02, 1},   {2, 24, 1, spr::S_PLAYER_02, 24},  {2, 30, 1, spr::S_PLAYER_02, 30},
        {2, 31, 1, 0, -1},                {2, 0, 1, 0, -1},                  {2, 2.5, 1, 0, -1},
        {3, 15, 1, spr::S_PLAYER_03, 15}, {3, 16, 1, 0, -1},                 {4, 30, -1, spr::S_PLAYER_04, 30},
        {4, 31, 1, 0, -1},                {5, 15, 1, spr::S_PLAYER_05, 15},  {5, 16, 1, 0, -1},
        {6, 4, 1, spr::S_PLAYER_06, 7},   {6, 4, -1, spr::S_PLAYER_06, 8},   {6, 10, -1, spr::S_PLAYER_06, 20},
        {6, 11, 1, 0, -1},                {6, 3, 0, 0, -1},                  {7, 1, 1, 0, -1},
    };
    for (const Case& c : cases) {
        const auto p = vehicle_picture(c.vehicle, c.choice, c.gravity);
        EXPECT_EQ(p.has_value(), c.frame >= 0) << c.vehicle << " choice " << c.choice;
        if (!p || c.frame < 0) continue;
        EXPECT_EQ(p->sprite, c.sprite) << c.vehicle;
        // A picture without a frame reads as -1, which cannot equal the frame expected here, so it
        // fails.
        EXPECT_EQ(p->frame.value_or(-1), c.frame) << c.vehicle << " choice " << c.choice << " gravity " << c.gravity;
        EXPECT_EQ(p->speed, 0);
    }
}

TEST(VehicleIcons, AChoiceOutsideTheLookupKeepsTheFrame) {
    PlayRoom p;
    p.land();
    // Set before the body is made, because the icon is made along with it and looks the choice up
    // from its start.
    p.s.g().navesnew[0] = 31;
    p.still_body(k::O_PLAYER_02, 200);
    const Instance* icon = p.s.first(k::O_NAVE_PRIMARIO);
    EXPECT_DOUBLE_EQ(icon->image_index, 0) << "a new icon shows frame 0";
    EXPECT_DOUBLE_EQ(icon->image_speed, 0) << "still all the same";
    // A valid choice in between gives the icon a frame other than 0. The choice of 0 after it then
    // shows that the old frame is kept and not reset.
    p.s.g().navesnew[0] = 5;
    p.s.step();
    EXPECT_DOUBLE_EQ(icon->image_index, 5);
    p.s.g().navesnew[0] = 0;
    p.s.step(3);
    EXPECT_DOUBLE_EQ(icon->image_index, 5);
}

TEST(VehicleIcons, MirroringByDirectionAndGravity) {
    struct Case {
        int body, icon;
        double xs, ys;   // running left under reversed gravity, at 0.5
    };
    // The ship, UFO and robot flip both ways, the swing only by direction, and the ball not at
    // all. The magnitude of 0.5 is the normal size.
    const Case cases[] = {
        {k::O_PLAYER_02, k::O_NAVE_PRIMARIO, -0.5, -0.5},  {k::O_PLAYER_03, k::O_UFO_PRIMARIO, -0.5, -0.5},
        {k::O_PLAYER_04, k::O_GRAVITY_PRIMARIO, 0.5, 0.5}, {k::O_PLAYER_06, k::O_SWING_PRIMARIO, -0.5, 0.5},
        {k::O_PLAYER_07, k::O_ROBOT_PRIMARIO, -0.5, -0.5},
    };
    for (const Case& c : cases) {
        PlayRoom p("", 60, false, 3000, 3000);
        // Direction and gravity are both reversed before the body exists, so the icon meets them
        // from its first step.
        p.s.g().dimension[0] = 1;
        p.s.g().gravedad[0] = -1;
        p.still_body(c.body, 1500);
        p.s.step(2);
        const Instance* icon = p.s.first(c.icon);
        ASSERT_TRUE(icon) << c.body;
        EXPECT_DOUBLE_EQ(icon->image_xscale, c.xs) << c.body;
        EXPECT_DOUBLE_EQ(icon->image_yscale, c.ys) << c.body;
    }
}

TEST(VehicleIcons, WhenEachFollowsItsBody) {
    PlayRoom p("", 60, false, 3000, 3000);
    p.stop_runner();
    // A size other than the normal 0.5, so an icon that reads the published size at its creation
    // can be told from one that starts at 0.5.
    p.s.g().teni[0] = 0.75;
    const double rx = p.runner()->x;
    // Made away from the runner: an icon that follows at creation takes the runner's x.
    Instance& ship = p.become(k::O_PLAYER_02, rx + 100, 1500);
    const Instance* ship_icon = p.s.first(k::O_NAVE_PRIMARIO);
    // No step has run since the body was made, so this is the work of the icon's creation alone.
    // The body was put 100 to the right to make the two positions differ.
    EXPECT_DOUBLE_EQ(ship_icon->x, rx);
    EXPECT_DOUBLE_EQ(ship_icon->image_xscale, 0.75) << "the ship's icon takes the size at once";
    p.s.step();
    EXPECT_DOUBLE_EQ(ship_icon->y, ship.y) << "where the ship stands after the motion";

    PlayRoom q("", 60, false, 3000, 3000);
    q.stop_runner();
    q.s.g().teni[0] = 0.75;
    const double qx = q.runner()->x;
    q.become(k::O_PLAYER_04, qx + 100, 1500);
    const Instance* ball_icon = q.s.first(k::O_GRAVITY_PRIMARIO);
    EXPECT_DOUBLE_EQ(ball_icon->x, qx + 100) << "where it was made: the ball's icon does not follow at creation";
    EXPECT_DOUBLE_EQ(ball_icon->image_xscale, 0.5) << "and starts at the normal size";
    q.s.step();
    // The first step brings the icon from 100 to the right onto the runner's x.
    EXPECT_DOUBLE_EQ(ball_icon->x, qx);
    EXPECT_DOUBLE_EQ(ball_icon->image_xscale, 0.5) << "the ball has published its own size by then";

    PlayRoom r("", 60, false, 3000, 3000);
    r.stop_runner();
    r.s.g().teni[0] = 0.75;
    const double robot_x = r.runner()->x;
    r.become(k::O_PLAYER_07, robot_x + 100, 1500);
    const Instance* robot_icon = r.s.first(k::O_ROBOT_PRIMARIO);
    EXPECT_DOUBLE_EQ(robot_icon->x, robot_x) << "the robot takes the runner's x at its creation, its icon with it";
    EXPECT_DOUBLE_EQ(robot_icon->image_xscale, 0.5) << "the robot's icon starts at the normal size too";
    EXPECT_DOUBLE_EQ(robot_icon->image_angle, 0);

    PlayRoom u("", 60, false, 3000, 3000);
    Instance& ufo = u.still_body(k::O_PLAYER_03, 1500);
    u.s.step(5);
    const Instance* ufo_icon = u.s.first(k::O_UFO_PRIMARIO);
    EXPECT_DOUBLE_EQ(ufo_icon->y, ufo.yprevious) << "the UFO's icon is drawn one step of motion behind";
    // The UFO is falling, so its y grows with each step. Without this check a body at rest would
    // satisfy the line above even if the icon followed the current y.
    EXPECT_LT(ufo_icon->y, ufo.y);
    EXPECT_DOUBLE_EQ(ufo_icon->image_angle, 0);
}

TEST(VehicleIcons, TheShipTiltsAndTheSwingSwapsItsPictureWithGravity) {
    PlayRoom p("", 60, false, 3000, 3000);
    p.still_body(k::O_PLAYER_02, 1500);
    p.s.step(10);
    // The icon takes its angle from the shared xang[0], so the two must be equal after the same
    // step.
    EXPECT_DOUBLE_EQ(p.s.first(k::O_NAVE_PRIMARIO)->image_angle, p.s.g().xang[0]);
    EXPECT_LT(p.s.g().xang[0], 0) << "falling running right: nose down";

    PlayRoom q("", 60, false, 3000, 3000);
    // Choice 3 has frames 5 and 6, the first for gravity 1 and the second for gravity -1.
    q.s.g().swingnew[0] = 3;
    q.still_body(k::O_PLAYER_06, 1500);
    q.s.step();
    const Instance* icon = q.s.first(k::O_SWING_PRIMARIO);
    EXPECT_DOUBLE_EQ(icon->image_index, 5);
    q.press_next_step();
    q.s.step();
    // The press turns the gravity within this one step, and the icon must already show the new
    // frame when the step ends.
    EXPECT_DOUBLE_EQ(q.s.g().gravedad[0], -1);
    EXPECT_DOUBLE_EQ(icon->image_index, 6) << "the pair's second frame at the end of the turn's step";
    EXPECT_GT(icon->image_yscale, 0) << "never flipped";
}

// At 30 a step covers twice the degrees, so the ball turns equally fast in time at both rates: at
// factor 1 that is 10 degrees at 60 and 20 at 30.
TEST(BallRoll, DegreesAStepBySpeedAndRate) {
    const double factors[] = {0, 0.25, 0.5, 1, 2, 3, 4, 5};
    const double at_60[] = {0, 8, 9, 10, 11, 12, 13, 14};
    for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(ball_roll(factors[n], 60), at_60[n]) << factors[n];
        EXPECT_EQ(ball_roll(factors[n], 30), 2 * at_60[n]) << factors[n];
    }
    // This asks whether there is a value at all. A factor missing from the lookup gives none,
    // unlike factor 0, which gives a real roll of 0 degrees.
    EXPECT_FALSE(ball_roll(1.5, 60));
    // The sense is -1 when the direction is 0 under gravity 1. Reversing either one flips it and
    // reversing both restores it; a direction other than 0 or 1 gives 0, no roll.
    EXPECT_EQ(roll_sense(0, 1), -1);
    EXPECT_EQ(roll_sense(1, -1), -1);
    EXPECT_EQ(roll_sense(0, -1), 1);
    EXPECT_EQ(roll_sense(1, 1), 1);
    EXPECT_EQ(roll_sense(2, 1), 0);
}

TEST(BallRoll, TheIconTurnsEveryStepAndTheSpiderEvenAtRest) {
    for (int fps : {60, 30}) {
        PlayRoom p("", fps);
        p.land();
        // Made 10 above its resting place, so the ball first has to fall. The wait below asks for
        // a speed of 0 and for the height too, since the speed alone could be 0 before the fall.
        Instance& ball = p.still_body(k::O_PLAYER_04, testing::standing_y - 10);
        ASSERT_TRUE(p.s.step_until([&] { return real_eq(ball.vspeed, 0) && ball.y > testing::standing_y - 2; }, 30));
        // The runner stays where it stopped: the factor is not taken up without a recomputation.
        p.s.g().velocidad[0] = 0.25;
        p.s.step();
        const Instance* icon = p.s.first(k::O_GRAVITY_PRIMARIO);
        // Read after one step at the new factor, so the next step measures a full turn at 0.25: 8
        // degrees at 60 or 16 at 30.
        const double a = icon->image_angle;
        p.s.step();
        EXPECT_DOUBLE_EQ(icon->image_angle, a - (fps == 60 ? 8 : 16)) << fps;
        p.s.g().velocidad[0] = 0;
        // Made 200 away from the runner, so that following is visible, and with the speed already
        // at 0.
        Instance* spider = p.s.world().create_instance(k::O_ARANA_PRIMARIO, p.runner()->x + 200, 100);
        const double b = icon->image_angle;
        p.s.step();
        EXPECT_DOUBLE_EQ(icon->image_angle, b) << fps << ": the ball does not turn at speed 0";
        // The spider turns from 0 by the amount the ball has at factor 0.25, although the lookup
        // gives the ball nothing at speed 0.
        EXPECT_DOUBLE_EQ(spider->image_angle, fps == 60 ? -8 : -16) << fps;
        EXPECT_DOUBLE_EQ(spider->x, p.runner()->x) << "it follows the ball";
    }
}

TEST(RobotIcon, WalksWhileTheLevelMovesAndShowsItsFlight) {
    for (int fps : {60, 30}) {
        PlayRoom p("", fps);
        p.land();
        p.still_body(k::O_PLAYER_07, testing::standing_y);
        p.s.step(2);
        const Instance* icon = p.s.first(k::O_ROBOT_PRIMARIO);
        EXPECT_DOUBLE_EQ(icon->image_index, 0) << fps << ": standing at speed 0";
        EXPECT_DOUBLE_EQ(icon->image_speed, 0);
        p.s.g().velocidad[0] = 1;
        p.s.step(3);
        // Half a frame a step at 60 and a whole one at 30 walk at the same pace in time.
        EXPECT_DOUBLE_EQ(icon->image_speed, fps == 60 ? 0.5 : 1) << fps;
        EXPECT_EQ(icon->sprite_index, spr::S_ROBOT_01);
        // The frame expected after the next step, worked out beforehand because that step changes
        // the icon. The count wraps at 4: from 3.5 at a speed of 0.5 it comes to 4 and so to 0.
        double frame = icon->image_index + icon->image_speed;
        if (frame >= 4) frame -= 4;
        // The flight flag changes the sprite but must not restart the animation, which the frame
        // check below would show.
        p.s.g().vuela[0] = 1;
        p.s.step();
        EXPECT_EQ(icon->sprite_index, spr::S_ROBOT_01_VUELA) << fps;
        EXPECT_DOUBLE_EQ(icon->image_index, frame) << "the frame runs on across the change";
        EXPECT_DOUBLE_EQ(icon->image_angle, 0);
    }
}

TEST(VehicleIcons, ThePauseKeepsEveryIconInPlace) {
    // The two arrays go together by index: each body has its icon at the same place in the second,
    // and the loop's 5 is the length of both.
    const int bodies[] = {k::O_PLAYER_02, k::O_PLAYER_03, k::O_PLAYER_04, k::O_PLAYER_06, k::O_PLAYER_07};
    const int icons[] = {k::O_NAVE_PRIMARIO, k::O_UFO_PRIMARIO, k::O_GRAVITY_PRIMARIO, k::O_SWING_PRIMARIO,
                         k::O_ROBOT_PRIMARIO};
    for (int n = 0; n < 5; ++n) {
        PlayRoom p("", 60, false, 3000, 3000);
        p.still_body(bodies[n], 1500);
        p.s.step(5);
        World& w = p.s.world();
        const Instance* icon = p.s.first(icons[n]);
        ASSERT_TRUE(icon);
        const double x = icon->x, y = icon->y;
        // As the pause does: the runner and the body asleep, the icons awake.
        p.s.g().pause = 1;
        w.deactivate_kind(k::object294);
        w.deactivate_kind(k::O_CONTROL_PLAYERS_ALV_XD);
        // The UFO's icon, a step of motion behind, catches up with its body in the first.
        p.s.step();
        // Taken after the first paused step and used as the reference from here on. The height
        // from before the pause would fail for the UFO, whose icon still moves in that step.
        const double paused_y = icon->y;
        EXPECT_NEAR(paused_y, y, 5);
        p.s.step(10);
        // The same instance must still be found. An icon that took its sleeping body for gone and
        // ended itself would fail here, before its position is read.
        ASSERT_EQ(p.s.first(icons[n]), icon) << icons[n] << ": a suspended body counts as there";
        EXPECT_DOUBLE_EQ(icon->x, x) << icons[n];
        EXPECT_DOUBLE_EQ(icon->y, paused_y) << icons[n];
        p.s.g().pause = 0;
        // The flag is cleared before the runner and body wake, so the three steps that follow are
        // ordinary play. The body was in mid-air, so its icon has to leave the paused height.
        w.activate_all();
        p.s.step(3);
        EXPECT_NE(icon->y, paused_y) << icons[n] << ": following again";
    }
}

}  // namespace
}  // namespace ritmo
