/*
 * Sets the script, enters the first room and runs a Scenario one step at a time, looking for a
 * death after each step and before the watcher sees it.
 */
#include "tests/support/level_run.h"

#include <gtest/gtest.h>

#include "game/game.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"

namespace ritmo::testing {

bool play_to_level_end(Scenario& s, const ReplayInput& input, const std::string& room,
                       const std::function<void(Scenario&)>& watch) {
    s.script(input.script);
    s.start(first_game_room());
    for (int n = 0; n < input.steps; ++n) {
        s.step();
        if (s.world().exists(k::O_MUERTE_01)) {
            ADD_FAILURE() << "a death at step " << s.world().step_count();
            return false;
        }
        if (watch) watch(s);
    }
    EXPECT_EQ(s.room(), room);
    EXPECT_TRUE(s.world().exists(k::O_GG)) << "the level end was reached";
    // Tested again because a failed EXPECT does not return: the caller gets the verdict as a value
    // too.
    return s.room() == room && s.world().exists(k::O_GG);
}

}  // namespace ritmo::testing
