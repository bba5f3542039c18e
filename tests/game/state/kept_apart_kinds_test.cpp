// The kinds a game world keeps apart from its broad phase: no collision rule of the game
// meets any of them, so the world takes every one (it refuses a kind a rule could meet).
#include <gtest/gtest.h>

#include "engine/services/services.h"
#include "game/game.h"

namespace ritmo {
namespace {

TEST(KeptApartKinds, NoCollisionRuleOfTheGameMeetsOne) {
    Services services = Services::null();
    std::unique_ptr<World> w = make_game_world(services, 1);
    ASSERT_FALSE(kinds_kept_apart().empty());
    for (int kind : kinds_kept_apart()) EXPECT_TRUE(w->keep_apart(kind)) << w->kinds().name_of(kind);
}

}  // namespace
}  // namespace ritmo
