// The vehicle icon frame and the cube's icon: the scales and mirroring by size, direction
// and gravity, the picture of every cube choice, the angle brought into one turn, and the
// icon following the runner.
#include <gtest/gtest.h>

#include "engine/base/real.h"
#include "game/state/assets.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/sprites/play.h"
#include "game/visuals/icon_frame.h"
#include "tests/game/play_room.h"

namespace ritmo {
namespace {

using testing::PlayRoom;

// The x scale turns negative for dimension 1 in the both and horizontal modes, while the y scale
// turns negative for gravity -1 in the both mode alone. With size 0.75, dimension 1 and gravity
// -1, both gives (-0.75, -0.75), horizontal gives (-0.75, 0.75) and none gives (0.75, 0.75).
TEST(IconFrame, ScalesByMirrorMode) {
    struct Case {
        double dimension, gravity;
        IconScales both, horizontal, none;
    };
    const double s = 0.75;
    const Case cases[] = {
        {0, 1, {s, s}, {s, s}, {s, s}},
        {0, -1, {s, -s}, {s, s}, {s, s}},
        {1, 1, {-s, s}, {-s, s}, {s, s}},
        {1, -1, {-s, -s}, {-s, s}, {s, s}},
    };
    for (const Case& c : cases) {
        const auto b = icon_scales(s, IconMirror::both, c.dimension, c.gravity);
        const auto h = icon_scales(s, IconMirror::horizontal, c.dimension, c.gravity);
        const auto n = icon_scales(s, IconMirror::none, c.dimension, c.gravity);
        // The result is an optional, empty when no scale applies, so the test has to stop here
        // before the lines below dereference it.
        ASSERT_TRUE(b && h && n);
        EXPECT_EQ(std::pair(b->x, b->y), std::pair(c.both.x, c.both.y)) << c.dimension << " " << c.gravity;
        EXPECT_EQ(std::pair(h->x, h->y), std::pair(c.horizontal.x, c.horizontal.y));
        EXPECT_EQ(std::pair(n->x, n->y), std::pair(c.none.x, c.none.y));
    }
    EXPECT_FALSE(icon_scales(0.3, IconMirror::none, 0, 1)) << "a size off the four keeps the scales";
    EXPECT_FALSE(icon_scales(0.2, IconMirror::both, 0, 1)) << "a new icon's own size";
    EXPECT_FALSE(icon_scales(0.5, IconMirror::both, 2, 1)) << "no direction of the two";
    EXPECT_TRUE(icon_scales(0.5, IconMirror::none, 2, 0)) << "mode none asks neither";
}

// Choices 1 to 150 share one sprite and use the choice itself as a still frame at speed 0. The
// specials are whole thousands, each with its own sprite, and run at speed 1.
TEST(IconFrame, TheCubePictureOfEveryChoice) {
    struct Case {
        double choice;
        int sprite, frame;   // frame -1: the animation runs on
        double speed;
    };
    const Case cases[] = {
        {1, spr::S_PLAYER_01, 1, 0},           {125, spr::S_PLAYER_01, 125, 0},
        {140, spr::S_PLAYER_01, 140, 0},       {150, spr::S_PLAYER_01, 150, 0},
        {1000, spr::S_CUBO_ESPECIAL_01, -1, 1}, {4000, spr::S_CUBO_ESPECIAL_04, -1, 1},
        {5000, spr::S_CUBO_ESPECIAL_05, -1, 1},
    };
    for (const Case& c : cases) {
        const auto p = cube_picture(c.choice);
        ASSERT_TRUE(p) << c.choice;
        EXPECT_EQ(p->sprite, c.sprite) << c.choice;
        // A special leaves the frame empty so that the running animation is not reset; value_or
        // turns that into the table's -1.
        EXPECT_EQ(p->frame.value_or(-1), c.frame) << c.choice;
        EXPECT_EQ(p->speed, c.speed) << c.choice;
    }
    // These probe the edges: 0 and 151 lie just outside the plain range, 2.5 is not whole, and 999
    // and 6000 fall on either side of the specials.
    for (double none : {0.0, 151.0, 2.5, 999.0, 6000.0, -1.0}) EXPECT_FALSE(cube_picture(none)) << none;
}

TEST(CubeIcon, FollowsTheRunnerAtTheCubesSizeWithTheAngleInOneTurn) {
    PlayRoom p;
    p.land();
    const Instance& icon = *p.s.first(k::O_CUBE_PRIMARIO);
    EXPECT_DOUBLE_EQ(icon.x, p.runner()->x);
    EXPECT_DOUBLE_EQ(icon.y, p.runner()->y);
    EXPECT_DOUBLE_EQ(icon.image_xscale, 0.5) << "the body's size from its first end of step";
    struct Case {
        double xang, stored;
    };
    // All four rows fit adding 360 once to an angle of zero or less: -90 becomes 270, 0 becomes
    // 360 and not 0, -360 stops at 0, and 90 stays.
    for (auto [xang, stored] : {Case{-90, 270}, Case{0, 360}, Case{90, 90}, Case{-360, 0}}) {
        p.s.g().xang[0] = xang;
        // The standing cube snaps its own angle in the step; the icon takes it at the end.
        p.s.world().with(k::O_CUBE_PRIMARIO, [&](Instance& i) { i.on_end_step(); });
        EXPECT_DOUBLE_EQ(p.s.first(k::O_CUBE_PRIMARIO)->image_angle, stored) << xang;
    }
    // With both values flipped the icon mirrors on both axes, so 0.5 becomes -0.5 twice.
    p.s.g().dimension[0] = 1;
    p.s.g().gravedad[0] = -1;
    p.s.world().with(k::O_CUBE_PRIMARIO, [&](Instance& i) { i.on_end_step(); });
    EXPECT_DOUBLE_EQ(p.s.first(k::O_CUBE_PRIMARIO)->image_xscale, -0.5);
    EXPECT_DOUBLE_EQ(p.s.first(k::O_CUBE_PRIMARIO)->image_yscale, -0.5);
}

TEST(CubeIcon, TheChoiceShowsAtTheNextStepAndAReleaseRestartsASpecial) {
    PlayRoom p;
    p.land();
    p.s.g().cubosnew[0] = 37;
    p.s.step();
    const Instance* icon = p.s.first(k::O_CUBE_PRIMARIO);
    EXPECT_EQ(icon->sprite_index, spr::S_PLAYER_01);
    EXPECT_DOUBLE_EQ(icon->image_index, 37);
    EXPECT_DOUBLE_EQ(icon->image_speed, 0);

    // The icon leaves the still frame 37 at speed 0 for a running special, so the speed has to be
    // set back to 1 along with the sprite.
    p.s.g().cubosnew[0] = 2000;
    p.s.step(10);
    EXPECT_EQ(icon->sprite_index, spr::S_CUBO_ESPECIAL_02);
    EXPECT_DOUBLE_EQ(icon->image_speed, 1);
    // Press and release each act on the step that follows, so each needs its own step; queuing
    // both before one step would not give a separate release.
    p.press_next_step();
    p.s.step();
    p.release_next_step();
    p.s.step();
    // Frame 1 at the release's begin step, then one frame on by the step's animation.
    EXPECT_DOUBLE_EQ(icon->image_index, 2);
    EXPECT_EQ(icon->sprite_index, spr::S_CUBO_ESPECIAL_02);
}

TEST(CubeIcon, TheFourthSpecialAnimatesOnlyInNormalMotion) {
    PlayRoom p;
    // The choice is set before landing here, so the icon already shows the special when it is
    // first looked at.
    p.s.g().cubosnew[0] = 4000;
    p.land();
    const Instance* icon = p.s.first(k::O_CUBE_PRIMARIO);
    EXPECT_EQ(icon->sprite_index, spr::S_CUBO_ESPECIAL_04);
    EXPECT_DOUBLE_EQ(icon->image_speed, 1);
    // The button is not released afterwards, since a release restarts a special's animation and
    // would blur what the mode change does.
    p.press_next_step();
    p.s.step(4);
    // The mode is written straight into the state, and one step lets the icon react to it.
    p.s.g().modo[0] = 2;
    p.s.step();
    EXPECT_DOUBLE_EQ(icon->image_speed, 0) << "held while it dashes";
}

}  // namespace
}  // namespace ritmo
