// The new bodies' smaller rows of the frame: the trail squares each sprays under the
// graphics settings, the practice checkpoint of timer 10, the free-view trigger, and the
// jump zone's releases for the UFO and the ball.
#include <gtest/gtest.h>

#include "engine/base/real.h"
#include "game/runner/o_player_04.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/play_objects.h"
#include "tests/game/play_room.h"

namespace ritmo {
namespace {

using testing::PlayRoom;

TEST(VehicleDecoration, TrailSquaresByBodyAndSetting) {
    struct Case {
        int body;
        double particles, low_detail;
        bool white, tinted;
        int at_most;   // squares of one kind at once, at most
    };
    // The tinted square shows only with particles off, the white one only with them on;
    // the swing and the robot ask low detail instead of the particles.
    const Case cases[] = {
        {k::O_PLAYER_02, 1, 0, true, false, 60},    {k::O_PLAYER_02, 0, 0, false, false, 0},
        {k::O_PLAYER_03, 1, 0, true, false, 600},   {k::O_PLAYER_04, 1, 0, true, false, 600},
        {k::O_PLAYER_06, 0, 0, false, true, 600},   {k::O_PLAYER_06, 0, 1, false, false, 0},
        {k::O_PLAYER_07, 0, 0, false, true, 6},     {k::O_PLAYER_07, 0, 1, false, false, 0},
    };
    for (const Case& c : cases) {
        PlayRoom p("", 60, false, 3000, 3000);
        Globals& g = p.s.g();
        g.particulitas[0] = c.particles;
        g.pobre[0] = c.low_detail;
        g.contapart = 600;
        p.still_body(c.body, 1500);
        int most = 0;
        for (int n = 0; n < 20; ++n) {
            p.s.step();
            most = std::max({most, p.s.world().count(k::o_cuadrado_blanco_2), p.s.world().count(k::o_cuadrado_blanco_xddd)});
        }
        EXPECT_EQ(p.s.world().exists(k::o_cuadrado_blanco_2), c.white) << c.body << " particles " << c.particles;
        EXPECT_EQ(p.s.world().exists(k::o_cuadrado_blanco_xddd), c.tinted) << c.body << " low detail " << c.low_detail;
        EXPECT_LE(most, c.at_most) << c.body;
    }
}

TEST(VehicleHandlers, TimerTenSavesAPracticeCheckpointForTheShipUfoAndBallOnly) {
    for (auto [body, saves] : {std::pair{k::O_PLAYER_02, true}, {k::O_PLAYER_03, true}, {k::O_PLAYER_04, true},
                               {k::O_PLAYER_06, false}, {k::O_PLAYER_07, false}}) {
        PlayRoom p("", 60, false, 3000, 3000);
        Instance& b = p.still_body(body, 1500);
        b.alarm[10] = 1;
        p.s.step();
        EXPECT_EQ(p.s.world().has_state("practica"), saves) << body;
        EXPECT_EQ(p.s.world().exists(k::O_BANDERITA_XD), saves) << body;
    }
}

TEST(VehicleHandlers, TheFreeViewTriggerActsForEveryBody) {
    for (int body : {k::O_PLAYER_02, k::O_PLAYER_03, k::O_PLAYER_04}) {
        PlayRoom p("", 60, false, 3000, 3000);
        Instance& b = p.still_body(body, 1500);
        p.s.g().libreview[0] = 1;
        p.s.world().create_instance(k::OBJ_58_FREE_VIEW_OFF, b.x - 25, b.y - 25);
        p.s.step();
        EXPECT_DOUBLE_EQ(p.s.g().libreview[0], 0) << body;
        EXPECT_FALSE(p.s.world().exists(k::OBJ_58_FREE_VIEW_OFF)) << body;
        EXPECT_TRUE(p.s.world().exists(body)) << body;
    }
}

TEST(VehicleHandlers, AReleaseOverTheZoneEndsARiseAndLetsTheBallFlipAgain) {
    PlayRoom p;
    p.land();
    Instance& ball = p.still_body(k::O_PLAYER_04, testing::standing_y - 10);
    ASSERT_TRUE(p.s.step_until([&] { return real_eq(ball.vspeed, 0) && ball.y > testing::standing_y - 2; }, 30));
    p.press_next_step();
    p.s.step();
    EXPECT_DOUBLE_EQ(dynamic_cast<O_PLAYER_04&>(ball).salto, 1);
    p.s.g().modo[0] = 1;
    p.release_next_step();
    p.s.step();
    EXPECT_DOUBLE_EQ(dynamic_cast<O_PLAYER_04&>(ball).salto, 0);
    EXPECT_DOUBLE_EQ(p.s.g().modo[0], 0);

    PlayRoom q("", 60, false, 3000, 3000);
    q.still_body(k::O_PLAYER_03, 1500);
    q.s.step();
    q.press_next_step();
    q.s.step();
    q.s.g().modo[0] = 2;
    q.release_next_step();
    q.s.step();
    EXPECT_DOUBLE_EQ(q.s.g().modo[0], 0) << "the UFO's release ends a dash an orb began";
}

}  // namespace
}  // namespace ritmo
