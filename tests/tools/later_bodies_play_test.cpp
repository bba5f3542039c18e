// The automatic player and the rule player steer the spider and the voider, each by the
// steering of its vehicle row: a spider corridor with spikes on the floor and under the
// ceiling in turn, and a voider floor one block deep with spikes on it and hanging under
// it in turn. Idle, either body dies on the first spikes.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/room_assets.h"
#include "tools/autoplay.h"
#include "tools/rule_player.h"
#include "tools/sections.h"

namespace ritmo {
namespace {

using testing::assets_with_room;

constexpr const char* setup_of = "R_DEV_CUBE";
constexpr int width = 4000;

// A portal standing from the ceiling to the floor, so that the cube running on the floor
// passes it; and the level end across the whole height at x.
void portal_column(SectionLevel& l, const char* kind, int x) {
    l.put(kind, x, 300);
    l.put(kind, x, 100);
}
void end_column(SectionLevel& l, int x) {
    for (int y = 0; y <= 400; y += 100) l.put("OBJ_300_LEVEL_END", x, y);
}

// Floor, ceiling, floor: the spider changes sides three times.
SectionLevel spider_corridor() {
    SectionLevel l("R_TEST_SPIDER", width, {"A spider between spikes on the floor and under the ceiling."});
    runner_start(l, 100);
    l.corridor(0, width);
    portal_column(l, "OBJ_SPIDER_PORTAL", 500);
    l.floor_spikes(1100, 1500);
    l.ceiling_spikes(1900, 2300);
    l.floor_spikes(2700, 3100);
    end_column(l, 3500);
    return l;
}

// On the floor, under it, on it: the voider passes through three times. Under the floor
// the room's edge is 50 px below, where it runs upside down.
SectionLevel voider_floor() {
    SectionLevel l("R_TEST_VOIDER", width, {"A voider through a floor one block deep."});
    runner_start(l, 100);
    l.floor_row(0, width);
    portal_column(l, "OBJ_VOIDER_PORTAL", 500);
    l.floor_spikes(1100, 1400);
    for (int x = 1800; x < 2100; x += 50) l.put("OBJ_25_HAZARD", x, 450);
    l.floor_spikes(2500, 2800);
    end_column(l, 3300);
    return l;
}

TEST(LaterBodiesPlay, BothPlayersTakeTheSpiderAndTheVoiderThrough) {
    struct Case { const char* room; SectionLevel level; };
    for (const Case& c : {Case{"R_TEST_SPIDER", spider_corridor()}, Case{"R_TEST_VOIDER", voider_floor()}}) {
        const std::string room = c.room;
        const SectionLevel& level = c.level;
        const auto assets = assets_with_room(level.text(), setup_of);
        EXPECT_FALSE(replay_completes(*assets, room, 60, "", 800)) << room << ": idle, it dies";
        for (int fps : {60, 30}) {
            const AutoplayResult r = autoplay(*assets, room, fps);
            ASSERT_TRUE(r.completed) << room << " " << fps << ": " << r.why;
            EXPECT_TRUE(replay_completes(*assets, room, fps, r.script, r.steps)) << room << " " << fps << "\n" << r.script;
            EXPECT_GE(r.choices.size(), 3u) << room << " " << fps << ": a change of side for each stretch\n" << r.script;
            const RulePlay rules = rule_play(*assets, room, fps, 2000);
            EXPECT_TRUE(rules.completed) << room << " " << fps << ": " << rules.why << "\n" << rules.script;
        }
    }
}

}  // namespace
}  // namespace ritmo
