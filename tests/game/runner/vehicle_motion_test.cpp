// The vertical motion of the ship, UFO, ball, swing and robot: their pulls, inputs and
// caps at both rates and under both gravities, with the edge cases their rules name.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/real.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/run_state.h"
#include "tests/game/play_room.h"

namespace ritmo {
namespace {

using testing::floor_top;
using testing::PlayRoom;

const char* rate_name(int fps) { return fps == 60 ? "60" : "30"; }

// A room with nothing to land on, tall enough for a long fall either way.
constexpr double open_height = 3000;
constexpr double open_middle = 1500;

// A pointer held over the jump zone from the next step for `steps` steps.
void hold(PlayRoom& p, int steps) {
    const View& v = p.s.world().room().view;
    const int from = p.s.world().step_count() + 1;
    p.s.backend().script().add(from, ScriptEvent{ScriptEvent::Type::press, 0, 0, v.x + 400, v.y + 250, Key::none, {}});
    p.s.backend().script().add(from + steps,
                               ScriptEvent{ScriptEvent::Type::release, 0, 0, v.x + 400, v.y + 250, Key::none, {}});
}

void press_button(PlayRoom& p, int button) {
    const View& v = p.s.world().room().view;
    p.s.backend().script().add(p.s.world().step_count() + 1,
                               ScriptEvent{ScriptEvent::Type::press, 0, button, v.x + 400, v.y + 250, Key::none, {}});
}

TEST(ShipMotion, PullCapAndTiltAtBothRatesAndGravities) {
    struct Case {
        int fps;
        double gravity, dimension;
        bool held;
        // The step whose begin first clamps the speed to the cap. Held, the first step
        // falls: the zone's step comes before the new ship's first one, which names the
        // ship as the vehicle in play.
        int first_at_cap;
        double tilt, move;  // then every step: the icon's angle, px moved
    };
    const Case cases[] = {
        {60, 1, 0, false, 36, -42, 14.4},  {60, 1, 0, true, 31, 42, -14.5},  {30, 1, 0, false, 20, -42, 29.51},
        {30, 1, 0, true, 22, 42, -29.51},  {60, -1, 0, false, 36, 42, -14.4}, {60, -1, 0, true, 31, -42, 14.5},
        {60, 1, 1, false, 36, 42, 14.4},   {30, -1, 1, true, 22, 42, 29.51},
    };
    for (const Case& c : cases) {
        PlayRoom p("", c.fps, false, 3000, open_height);
        p.s.g().gravedad[0] = c.gravity;
        p.s.g().dimension[0] = c.dimension;
        Instance& ship = p.still_body(k::O_PLAYER_02, open_middle);
        if (c.held) hold(p, 100);
        int first = 0;
        for (int n = 1; n <= 50; ++n) {
            p.s.step();
            if (!first && std::fabs(p.s.g().xang[0] - c.tilt) < 1e-6) first = n;
        }
        const char* what = c.held ? "held" : "released";
        EXPECT_EQ(first, c.first_at_cap) << rate_name(c.fps) << " " << what << " gravity " << c.gravity;
        EXPECT_NEAR(p.s.g().xang[0], c.tilt, 1e-9) << rate_name(c.fps) << " " << what;
        EXPECT_NEAR(ship.y - ship.yprevious, c.move, 1e-9)
            << rate_name(c.fps) << " " << what << ": the cap, and one pull beyond it until the next clamp";
    }
}

TEST(ShipMotion, RestingOnTheFloorItSlidesUnturned) {
    PlayRoom p;
    p.land();
    Instance& ship = p.still_body(k::O_PLAYER_02, testing::standing_y);
    p.s.step(10);
    EXPECT_DOUBLE_EQ(p.s.g().xang[0], 0) << "the landing zeroes the speed before the tilt is taken";
    EXPECT_NEAR(ship.y, testing::standing_y, 1);
    EXPECT_DOUBLE_EQ(p.s.g().playtes, 2);
}

TEST(UfoMotion, FallCapAndPress) {
    struct Case {
        int fps;
        double gravity;
        double fastest_fall;   // px a step toward the floor side, the cap plus one pull
        double after_press;    // px moved in the press's step, away from the floor side
    };
    const Case cases[] = {{60, 1, 8.8, -11.2}, {30, 1, 19, -19}, {60, -1, -8.8, 11.2}, {30, -1, -19, 19}};
    for (const Case& c : cases) {
        PlayRoom p("", c.fps, false, 3000, open_height);
        p.s.g().gravedad[0] = c.gravity;
        Instance& ufo = p.still_body(k::O_PLAYER_03, open_middle);
        p.s.step(40);
        EXPECT_NEAR(ufo.y - ufo.yprevious, c.fastest_fall, 1e-9) << rate_name(c.fps) << " gravity " << c.gravity;
        p.press_next_step();
        p.s.step();
        // A press under reversed gravity throws it down, which the cap does not limit.
        EXPECT_NEAR(ufo.y - ufo.yprevious, c.after_press, 1e-9) << rate_name(c.fps) << " gravity " << c.gravity;
        p.release_next_step();
        p.s.step();
        p.press_next_step();
        p.s.step();
        EXPECT_NEAR(ufo.y - ufo.yprevious, c.after_press, 1e-9) << "in the air as at rest";
    }
}

TEST(UfoMotion, UnderReversedGravityOnTheFloorBelowItKeepsToIt) {
    PlayRoom p;
    p.land();
    Instance& ufo = p.still_body(k::O_PLAYER_03, testing::standing_y - 30);
    p.s.step(20);
    const double resting = ufo.y;
    EXPECT_NEAR(resting, floor_top - 22.5, 1);
    p.s.g().gravedad[0] = -1;
    p.s.step(10);
    EXPECT_DOUBLE_EQ(ufo.y, resting) << "not free below: the downward pull stays";
    p.press_next_step();
    p.s.step(3);
    EXPECT_NEAR(ufo.y, resting, 1) << "a press under reversed gravity pushes it onto that floor again";
}

// A floor at 400 and a ceiling whose underside is at 200.
std::string ceiling_row() {
    std::string rows;
    for (int x = 0; x < 3000; x += 50) rows += "instance OBJ_0_SOLID " + std::to_string(x) + " 150\n";
    return rows;
}

TEST(BallMotion, AFlipFromTheFloorMovesLessThanOneFromTheCeilingByTwoPulls) {
    struct Case {
        int fps;
        double from_floor, from_ceiling;   // px moved in the first step after the flip
    };
    for (const Case& c : {Case{60, -4.6, 7.4}, Case{30, -6.75, 17.25}}) {
        PlayRoom p(ceiling_row(), c.fps);
        p.land();
        Instance& ball = p.still_body(k::O_PLAYER_04, testing::standing_y - 40);
        // An ordinary fall sets the pull.
        ASSERT_TRUE(p.s.step_until([&] { return real_eq(ball.vspeed, 0) && ball.y > testing::standing_y - 1; }, 60));
        p.press_next_step();
        p.s.step();
        EXPECT_DOUBLE_EQ(p.s.g().gravedad[0], -1) << rate_name(c.fps);
        EXPECT_NEAR(ball.y - ball.yprevious, c.from_floor, 1e-9) << rate_name(c.fps) << ": the old pull stays a step";
        p.release_next_step();
        ASSERT_TRUE(p.s.step_until([&] { return real_eq(ball.vspeed, 0) && ball.y < 230; }, 60)) << "on the ceiling";
        p.press_next_step();
        p.s.step();
        EXPECT_DOUBLE_EQ(p.s.g().gravedad[0], 1);
        EXPECT_NEAR(ball.y - ball.yprevious, c.from_ceiling, 1e-9) << rate_name(c.fps) << ": free below at once";
        EXPECT_NEAR((c.from_ceiling + c.from_floor), c.fps == 60 ? 2.8 : 10.5, 1e-9);
    }
}

TEST(BallMotion, OneFlipATouchAndAFallWithoutACap) {
    PlayRoom p(ceiling_row());
    p.land();
    Instance& ball = p.still_body(k::O_PLAYER_04, testing::standing_y - 40);
    ASSERT_TRUE(p.s.step_until([&] { return real_eq(ball.vspeed, 0) && ball.y > testing::standing_y - 1; }, 60));
    hold(p, 100);
    p.s.step(90);
    EXPECT_DOUBLE_EQ(p.s.g().gravedad[0], -1) << "held through its landing on the ceiling: one flip";
    EXPECT_LT(ball.y, 230);
    EXPECT_DOUBLE_EQ(p.s.g().xang[0], 0) << "the body's own angle, never turned";

    PlayRoom q("", 60, false, 3000, open_height);
    Instance& falling = q.still_body(k::O_PLAYER_04, 200);
    q.s.step(30);
    EXPECT_NEAR(falling.vspeed, 30 * 1.4, 1e-6) << "1.4 a step, no cap";
}

TEST(SwingMotion, PullCapAwayFromTheFloorAndTheTilt) {
    struct Case {
        int fps;
        double falling;         // its speed as the press turns gravity over
        double after;           // its speed one step later: cut to the cap, then slowed by the pull
    };
    for (const Case& c : {Case{60, 20, 15 - 0.45}, Case{30, 40, 30 - 1.68}}) {
        PlayRoom p("", c.fps, false, 3000, open_height);
        Instance& swing = p.still_body(k::O_PLAYER_06, open_middle);
        p.s.step();
        swing.vspeed = c.falling;
        press_button(p, 0);
        press_button(p, 1);
        p.s.step();
        EXPECT_DOUBLE_EQ(p.s.g().gravedad[0], -1) << rate_name(c.fps) << ": two buttons in a step turn it once";
        p.s.step();
        EXPECT_NEAR(swing.vspeed, c.after, 1e-9) << rate_name(c.fps);
        EXPECT_NEAR(p.s.g().xang[0], -1.1 * (c.after + at_rate_fps(c.fps, 0.45, 1.68)), 1e-9)
            << "the tilt of the cut speed, before the motion";
    }
    PlayRoom q("", 60, false, 3000, open_height);
    Instance& swing = q.still_body(k::O_PLAYER_06, 200);
    q.s.step(40);
    EXPECT_NEAR(swing.vspeed, 40 * 0.45, 1e-6) << "toward the floor side nothing caps it";
    q.s.g().dimension[0] = 1;
    q.s.step();
    EXPECT_NEAR(q.s.g().xang[0], 1.1 * 40 * 0.45, 1e-6) << "running left the tilt turns";
}

TEST(SwingMotion, HoldingTurnsOnceAndEveryEndGoesBackToNormalGravity) {
    PlayRoom p("", 60, false, 3000, open_height);
    Instance& swing = p.still_body(k::O_PLAYER_06, open_middle);
    hold(p, 20);
    p.s.step(10);
    EXPECT_DOUBLE_EQ(p.s.g().gravedad[0], -1);
    EXPECT_DOUBLE_EQ(swing.image_xscale, 0.45);
    swing.destroy();
    EXPECT_DOUBLE_EQ(p.s.g().gravedad[0], 1) << "its destruction puts gravity back";
}

// The robot stands on the floor after a fall, or under reversed gravity on its
// underside, which is then its ceiling.
Instance& fallen_robot(PlayRoom& p, double gravity) {
    p.land();
    p.s.g().gravedad[0] = gravity;
    Instance& robot = p.still_body(k::O_PLAYER_07, gravity == 1 ? testing::standing_y - 40 : floor_top + 90);
    // Landed: its landing has started the boost's limit.
    EXPECT_TRUE(p.s.step_until([&] { return robot.alarm[0] > 0 && real_eq(robot.vspeed, 0); }, 60));
    return robot;
}

TEST(RobotMotion, ABoostFromTheFloorLastsAtMostNineteenStepsAtBothRates) {
    struct Case {
        int fps;
        double gravity, boosted_move;   // px a boosted step moves: the boost less the pull
    };
    for (const Case& c : {Case{60, 1, -9.6}, Case{30, 1, -9.6}, Case{60, -1, 8.6}, Case{30, -1, 8.6}}) {
        PlayRoom p("", c.fps, true, 3000, open_height);
        Instance& robot = fallen_robot(p, c.gravity);
        hold(p, 30);
        int boosted = 0;
        for (int n = 0; n < 40; ++n) {
            p.s.step();
            if (std::fabs(robot.y - robot.yprevious - c.boosted_move) < 1e-9) ++boosted;
        }
        EXPECT_EQ(boosted, 19) << rate_name(c.fps) << " gravity " << c.gravity;
        EXPECT_DOUBLE_EQ(p.s.g().vuela[0], 0);
    }
}

TEST(RobotMotion, TheReleaseEndsTheBoostAfterItsStepsSpeed) {
    PlayRoom p;
    Instance& robot = fallen_robot(p, 1);
    hold(p, 5);
    p.s.step(5);
    EXPECT_DOUBLE_EQ(p.s.g().vuela[0], 1);
    p.s.step();
    EXPECT_DOUBLE_EQ(p.s.g().vuela[0], 0);
    EXPECT_NEAR(robot.y - robot.yprevious, -9.6, 1e-9) << "the release's step still boosts";
    p.s.step();
    EXPECT_NEAR(robot.y - robot.yprevious, -8.2, 1e-9) << "then it slows under the pull";
    EXPECT_DOUBLE_EQ(p.s.g().playtes, 1) << "every landing writes the cube's number";
}

TEST(RobotMotion, AGravityPortalMidBoostTurnsTheBoost) {
    PlayRoom p;
    Instance& robot = fallen_robot(p, 1);
    hold(p, 30);
    p.s.step(4);
    ASSERT_DOUBLE_EQ(p.s.g().vuela[0], 1);
    p.s.world().create_instance(k::OBJ_39_GRAVITY_REVERSED, robot.x, robot.y);
    p.s.step();
    EXPECT_DOUBLE_EQ(p.s.g().gravedad[0], -1);
    p.s.step();
    EXPECT_NEAR(robot.vspeed, 10 + 1.4, 1e-9) << "down at the reversed boost, the old pull still added";
}

}  // namespace
}  // namespace ritmo
