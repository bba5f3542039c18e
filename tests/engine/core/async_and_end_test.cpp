// The asynchronous notice phase and the end of the game.
#include <gtest/gtest.h>

#include "engine/services/adverts.h"
#include "tests/engine/core/actor_kind.h"

namespace ritmo {
namespace {

using testing::actor_log;
using testing::only;

// Room R with two actors one step in, the log of their start cleared.
World& two_actors_a_step_in(testing::ActorWorld& aw) {
    aw.ew.room("R");
    World& w = aw.ew.start("R");
    aw.actor();
    aw.actor();
    w.step();
    actor_log.clear();
    return w;
}

TEST(AsyncNotices, ArriveAfterEndStepAndBeforeDrawingForEveryInstance) {
    testing::ActorWorld aw;
    World& w = two_actors_a_step_in(aw);

    // One notice from the advertising service, one queued by the game itself.
    aw.ew.services.null_adverts()->queue_loaded_notice();
    w.queue_notice(AsyncNotice{"dialog", "3", "yes", ""});
    w.step();
    const auto log = only(actor_log, {"end_step", "async", "draw"});
    // Notices queued in the world come first, then those the services hand over.
    const std::vector<std::string> expected = {
        "1:end_step", "2:end_step",
        "1:async dialog yes", "2:async dialog yes",
        "1:async interstitial_load loaded", "2:async interstitial_load loaded",
        "1:draw", "2:draw"};
    EXPECT_EQ(log, expected);

    actor_log.clear();
    w.step();
    EXPECT_TRUE(only(actor_log, {"async"}).empty()) << "a notice is delivered once";
}

TEST(GameEnd, EveryInstanceHearsItAtTheEndOfTheStepAndNothingRunsAfter) {
    testing::ActorWorld aw;
    aw.ew.room("R");
    aw.ew.room("R2");
    World& w = aw.ew.start("R");
    auto* a = aw.actor();
    aw.actor();
    a->hooks["step"] = [](testing::Actor& self) {
        self.world().end_game();
        self.world().goto_room("R2");   // the end wins over anything else asked for
    };
    w.step();
    EXPECT_TRUE(w.game_ended());
    EXPECT_EQ(w.room().name, "R");
    EXPECT_EQ(only(actor_log, {"game_end"}), (std::vector<std::string>{"1:game_end", "2:game_end"}));
    const auto steps = w.step_count();
    actor_log.clear();
    w.step();
    EXPECT_EQ(w.step_count(), steps);
    EXPECT_TRUE(actor_log.empty());
}

TEST(GameEnd, ClosingBetweenStepsEndsTheGameOnceForEveryInstance) {
    testing::ActorWorld aw;
    World& w = two_actors_a_step_in(aw);
    w.close();
    EXPECT_TRUE(w.game_ended());
    EXPECT_EQ(only(actor_log, {"game_end"}), (std::vector<std::string>{"1:game_end", "2:game_end"}));
    actor_log.clear();
    w.close();
    w.step();
    EXPECT_TRUE(actor_log.empty()) << "an ended game hears nothing more";
}

}  // namespace
}  // namespace ritmo
