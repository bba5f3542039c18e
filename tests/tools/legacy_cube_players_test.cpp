// Both automatic players steer the legacy cube: a cube runs into the legacy cube's
// portal, which must jump a spike by its own jump and take a jump orb over a run of
// spikes longer than its jump, then a cube portal and the level end.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/room_assets.h"
#include "tools/autoplay.h"
#include "tools/rule_player.h"
#include "tools/sections.h"

namespace ritmo {
namespace {

using testing::assets_with_room;

constexpr const char* room = "R_TEST_LEGACY";

SectionLevel legacy_stretch() {
    SectionLevel l(room, 4000, {"The legacy cube: a spike, then an orb over a long run of spikes."});
    runner_start(l, 100);
    l.corridor(0, l.width());
    // Standing on the floor, from its top to 200 px up: the running cube meets it.
    l.put("OBJ_OLD_CUBE_PORTAL", 500, 300);
    l.floor_spikes(1200, 1250);
    // A jump covers some 270 px at 60 steps per second: the orb, met as it comes down,
    // carries it over the rest.
    l.floor_spikes(2000, 2300);
    l.put("OBJ_99_ORB_JUMP", 2160, 300);
    l.put("OBJ_73_CUBE_PORTAL", 3100, 300);
    l.put("OBJ_300_LEVEL_END", 3600, 300);
    return l;
}

TEST(LegacyCubePlayers, BothPlayersCompleteAStretchOfTheLegacyCubeAtBothRates) {
    const auto assets = assets_with_room(legacy_stretch().text(), "R_DEV_CUBE");
    EXPECT_FALSE(replay_completes(*assets, room, 60, "", 1000)) << "idle, it dies";
    for (int fps : {60, 30}) {
        SCOPED_TRACE(fps);
        const RulePlay r = rule_play(*assets, room, fps, 2000);
        ASSERT_TRUE(r.completed) << r.why << "\n" << r.script;
        EXPECT_TRUE(replay_completes(*assets, room, fps, r.script, r.completed_at + 5)) << r.script;
        const AutoplayResult a = autoplay(*assets, room, fps);
        ASSERT_TRUE(a.completed) << a.why;
        EXPECT_TRUE(replay_completes(*assets, room, fps, a.script, a.steps)) << a.script;
    }
}

}  // namespace
}  // namespace ritmo
