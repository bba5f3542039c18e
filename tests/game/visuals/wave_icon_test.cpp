// The wave's icon: made at the normal size, then the body's; never mirrored; turned by
// the published angle; the chosen picture, a choice it lacks keeping the frame; gone by
// itself once no wave is left, but not while a pause holds the wave asleep.
#include <gtest/gtest.h>

#include "game/runner/o_player_05.h"
#include "game/state/assets.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/runner.h"
#include "game/state/kinds/vehicle_icons.h"
#include "game/state/sprites/play.h"
#include "tests/game/runner/wave_room.h"

namespace ritmo {
namespace {

using testing::WaveRoom;
using testing::WaveSetting;

TEST(WaveIcon, MadeAtTheNormalSizeThenTheBodysUnmirroredAndTurned) {
    WaveRoom r({60, -1, 1});
    Instance* icon = r.p.s.first(k::O_WAVE_PRIMARIO);
    ASSERT_TRUE(icon);
    EXPECT_EQ(r.w().count(k::O_WAVE_PRIMARIO), 1);
    EXPECT_DOUBLE_EQ(icon->image_xscale, 0.5);
    EXPECT_EQ(icon->sprite_index, spr::S_PLAYER_05);
    EXPECT_DOUBLE_EQ(icon->x, r.wave()->x) << "where the body made it";
    static_cast<O_PLAYER_05*>(r.wave())->tamano = 0.75;
    r.p.s.step();
    EXPECT_DOUBLE_EQ(icon->image_xscale, 0.75) << "running left";
    EXPECT_DOUBLE_EQ(icon->image_yscale, 0.75) << "under reversed gravity";
    EXPECT_DOUBLE_EQ(icon->image_angle, r.g().xang[0]);
    EXPECT_DOUBLE_EQ(icon->image_angle, -215);
    EXPECT_DOUBLE_EQ(icon->y, r.wave()->y) << "following its body";
}

TEST(WaveIcon, TheChoiceGivesTheFrameAndAChoiceItLacksKeepsIt) {
    struct Case {
        double choice;
        double frame;
    };
    for (const Case& c : {Case{1, 1}, {7, 7}, {15, 15}, {16, 0}, {0, 0}, {2.5, 0}}) {
        WaveRoom r;
        r.g().wavesnew[0] = c.choice;
        // A new wave, as a wave portal makes one: a new icon with it.
        Instance* old = r.wave();
        r.w().create_instance(k::O_PLAYER_05, old->x, old->y);
        old->destroy();
        r.p.s.step();
        const Instance* icon = r.p.s.first(k::O_WAVE_PRIMARIO);
        ASSERT_TRUE(icon) << c.choice;
        EXPECT_DOUBLE_EQ(icon->image_index, c.frame) << c.choice;
        EXPECT_DOUBLE_EQ(icon->image_speed, 0) << c.choice;
    }
    WaveRoom r;
    r.g().wavesnew[0] = 3;
    r.p.s.step();
    r.g().wavesnew[0] = 16;
    r.p.s.step(3);
    EXPECT_DOUBLE_EQ(r.p.s.first(k::O_WAVE_PRIMARIO)->image_index, 3);
}

TEST(WaveIcon, GoesOnceNoWaveIsLeftButNotWhileAPauseHoldsItAsleep) {
    WaveRoom r;
    r.p.s.step(2);
    const Handle icon = r.p.s.first(k::O_WAVE_PRIMARIO)->handle();
    const double x = r.w().get(icon)->x, y = r.w().get(icon)->y;
    r.g().pause = 1;
    r.w().deactivate_kind(k::O_PLAYER_05);
    r.w().deactivate_kind(k::object294);
    r.p.s.step(5);
    ASSERT_TRUE(r.w().get(icon)) << "a sleeping wave counts";
    EXPECT_DOUBLE_EQ(r.w().get(icon)->x, x);
    EXPECT_DOUBLE_EQ(r.w().get(icon)->y, y);
    r.g().pause = 0;
    r.w().activate_all();
    r.p.s.step();
    EXPECT_TRUE(r.w().get(icon));
    r.wave()->destroy();
    r.p.s.step();
    EXPECT_FALSE(r.w().exists(k::O_WAVE_PRIMARIO));
}

}  // namespace
}  // namespace ritmo
